// Speed of the solve run on the example front double wishbone: one ride case from the design
// position, and whole ride runs of 10 to 40 cases with the compliance matrix and the design
// factors, to show the cost per case and that it grows linearly with the number of cases. And
// what a case that cannot be solved costs, beside the ride run of its example: a load far beyond
// what the suspension carries, and a point typed far away.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ProgramState.h"
#include "app/SdfTables.h"
#include "util/INI.h"
#include "util/UserPrompt.h"
#include "app/ViewDefaults.h"
#include "app/clsModel.h"
#include "app/clsUnitConvertion.h"
#include "app/modFileIO.h"
#include "sdf/modNewSdfs.h"
#include "solver/CaseDriver.h"
#include "sdf/Module2Sdf.h"
#include "solver/Module2Iteration.h"
#include "solver/PrepState.h"
#include "solver/ResultTables.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "solver/SolverState.h"
#include "util/modSafeFunctions.h"

// Allocations of this program, to see what a case allocates once the first case has run.
#include "tests/support/CountingAllocator.h"

#include "bench/CountingPrompt.h"

namespace {

CountingPrompt Prompt_;

// The allocation count and the additional design factors' record at the start of case 2.
struct CountingHooks : modRun::RunHooks {
    void MarkCase(int line, const std::string&) override {
        if (line != 2) return;
        atCase2 = AllocationCount;
        sdfAtCase2 = modNewSdfs::SdfInitialValues;
    }
    void DoEvents() override {}
    long long atCase2 = 0;
    modNewSdfs::SdfInitialValuesType sdfAtCase2;
};

// A program folder with the files the program keeps beside itself, and the start-up state.
void StartUp() {
    static bool done = false;
    if (done) return;
    done = true;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kinevra-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* f : {"Kinevra.ini", "Material.Mat", "Model_Template.kvx"})
        fs::copy_file(fs::path(KINEVRA_RESOURCE_DIR) / f, dir / f, fs::copy_options::overwrite_existing);
    modSafeFunctions::SetAppDirectory(dir.string());
    InstallPrompt(&Prompt_);
    CurrentModel = clsModel();
    ForceUnits.UnitType("Force");
    DistanceUnits.UnitType("Distance");
    DegToRad = static_cast<float>(1.0 / 57.29578);
    SetViewSettingsDefaults();
    BuildSdfDefinitionTables();
    BuildSdfUnitTables();
    CreateBuiltInRelationships();
}

// The example with a ride run of n cases: both wheel centres held at heights from 90 below to
// 90 above the design height.
bool OpenWithRideRun(int n) {
    StartUp();
    CurrentModel.SetModelFile(std::string(KINEVRA_EXAMPLES_DIR) + "/Front Double Wishbone.kvm");
    modFileIO::OpenModelFile();
    if (Prompt_.messages != 0) return false;
    const int wc = Module1::FindPnt(VehicleKeyPoints[1]), twin = Module1::FindPnt(VehicleKeyPoints[3]);
    if (wc < 1 || twin < 1) return false;
    const double design = Points[wc].Z;
    LoadCases.Reset();
    LoadStatements.Reset();
    CurrentRunType = "Ride";
    for (int c = 1; c <= n; ++c) {
        const double z = design - 90 + 180.0 * (c - 1) / (n - 1);
        LoadCases.Append("Z " + std::to_string(z));
        for (int p : {wc, twin}) {
            LoadStatementRecord s;
            s.CaseNumber = static_cast<int16_t>(c);
            s.ElementNumber = Points[p].PointNumber;
            s.Axis = 3;
            s.Value = z;
            s.Kind = kLoadDisplacement;
            LoadStatements.Append(s);
        }
    }
    return true;
}

void BM_RideRun(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (!OpenWithRideRun(n)) {
        state.SkipWithError(("the example does not open: " + Prompt_.last).c_str());
        return;
    }
    long long perCase = 0;
    for (auto _ : state) {
        CountingHooks hooks;
        const modRun::RunOutcome r = modRun::SolveModel(hooks);
        if (r != modRun::RunOutcome::Completed || Prompt_.messages != 0) {
            state.SkipWithError(("the run did not complete: " + Prompt_.last).c_str());
            return;
        }
        perCase = (AllocationCount - hooks.atCase2) / (n - 1);
    }
    state.SetComplexityN(n);
    state.counters["cases"] = n;
    state.counters["time_per_case"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_later_case"] = static_cast<double>(perCase);
}
BENCHMARK(BM_RideRun)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Puts the solver back at the state the run's case 1 started from, with case 1's statements
// bound for a wheel-centre height z.
void BackToDesign(double z) {
    for (int p = 1; p <= Points.Count(); ++p)
        for (int k = 1; k <= 3; ++k) Points[p].Coord(k) = DesignPointPositions[p][k];
    for (int b = 3; b <= Bodies.Count(); ++b) {
        const int r = BodyReferencePoints[b];
        for (int k = 1; k <= 3; ++k) BodyPositions[b][k] = DesignPointPositions[r][k];
        for (int k = 4; k <= 6; ++k) BodyPositions[b][k] = 0;
    }
    for (int a = 1; a <= Assemblies.Count(); ++a) AssemblyForcesLocal[a].Fill(0);
    for (int i = 1; i <= CaseLoads.Count; ++i) {
        CaseLoads.Targets[i] = z;
        CaseLoads.Forces[i] = 0;
    }
}

// One case of a run, 40 below the design height, solved from the design position as the run's
// second case: the iteration, the compliance matrix and the design factors. The preparation was
// done by a run beforehand, as a run does it on its first case.
void BM_OneCase(benchmark::State& state) {
    if (!OpenWithRideRun(2)) {
        state.SkipWithError(("the example does not open: " + Prompt_.last).c_str());
        return;
    }
    CountingHooks hooks;
    if (modRun::SolveModel(hooks) != modRun::RunOutcome::Completed) {
        state.SkipWithError(("the run did not complete: " + Prompt_.last).c_str());
        return;
    }
    const double z = DesignPointPositions[Module1::FindPnt(VehicleKeyPoints[1])][3] - 40;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BackToDesign(z);
        modNewSdfs::SdfInitialValues = hooks.sdfAtCase2;
        CurrentLoadCase = 2;
        state.ResumeTiming();
        const long long before = AllocationCount;
        const bool ok = Module2::cansgo();
        allocations = AllocationCount - before;
        if (!ok || SolveAbortCode != 0 || Prompt_.messages != 0) {
            state.SkipWithError(("the case did not solve: " + Prompt_.last).c_str());
            return;
        }
    }
    state.counters["iterations"] = IterationCount;
    state.counters["allocs"] = static_cast<double>(allocations);

    // The Newton loop alone, from the same start.
    BackToDesign(z);
    ResetSolverSettings();
    SolveAbortCode = 0;
    int16_t flag = 0;
    const long long before = AllocationCount;
    Module2::GETIT(flag);
    state.counters["newton_allocs"] = static_cast<double>(AllocationCount - before);
    const long long beforeCompliance = AllocationCount;
    Module2::Sdf();
    state.counters["compliance_allocs"] = static_cast<double>(AllocationCount - beforeCompliance);
    BackToDesign(z);
}
BENCHMARK(BM_OneCase)->Unit(benchmark::kMillisecond);

// The leaf-spring example with the standard ride run (0), or with a case it cannot solve: a load
// beyond what it carries (1), a point typed far away (2).
enum class LeafRun { Ride, LoadBeyondReach, PointFarAway };

bool OpenLeafExample(LeafRun run) {
    StartUp();
    Prompt_.messages = 0;
    CurrentModel.SetModelFile(std::string(KINEVRA_EXAMPLES_DIR) + "/Rear Leaf Spring Axle.kvm");
    modFileIO::OpenModelFile();
    if (Prompt_.messages != 0) return false;
    if (run == LeafRun::LoadBeyondReach) {
        // A custom run of one step, a million newtons down at the wheel centres.
        INI ini;
        ini.KeySave("1", "Custom", "NumSteps");
        ini.KeySave("-1000000", "Custom", "Fz");
        return modRun::WriteStandardLoadCases("Custom");
    }
    if (run == LeafRun::PointFarAway) {
        // The shackle's frame point typed at X 32767; the example's own cases.
        const int p = Module1::FindPnt(-103);
        if (p < 1 || Points[p].Name != "SHACKLE AT FRAME") return false;
        Points[p].X = 32767;
        return true;
    }
    return modRun::WriteStandardLoadCases("Ride");
}

void BM_LeafExample(benchmark::State& state) {
    const auto run = static_cast<LeafRun>(state.range(0));
    if (!OpenLeafExample(run)) {
        state.SkipWithError(("the example does not open: " + Prompt_.last).c_str());
        return;
    }
    const modRun::RunOutcome expected = run == LeafRun::Ride ? modRun::RunOutcome::Completed : modRun::RunOutcome::Failed;
    for (auto _ : state) {
        CountingHooks hooks;
        if (modRun::SolveModel(hooks) != expected) {
            state.SkipWithError(("the run did not end as expected: " + Prompt_.last).c_str());
            return;
        }
    }
    state.counters["evaluations"] = IterationCount;
}
BENCHMARK(BM_LeafExample)
    ->ArgName("run")
    ->Arg(static_cast<int>(LeafRun::Ride))
    ->Arg(static_cast<int>(LeafRun::LoadBeyondReach))
    ->Arg(static_cast<int>(LeafRun::PointFarAway))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
