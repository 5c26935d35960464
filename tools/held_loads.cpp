// held_loads: writes model files for comparing a load solved in one step from a held state with
// the same load reached in steps. A held state is a wheel-travel case of an example (a Ride, Roll
// or Steering run's case) whose wheel-centre heights are replaced by the forces that hold them
// there (their reactions); each load then takes most of one wheel's vertical load off, some with a
// lateral or longitudinal force at that wheel centre too.
//
//   held_loads EXAMPLES_DIR OUTDIR [LOADS_PER_STATE [SEED [LEAST MOST [LATERAL LONGITUDINAL]]]]
//
// Runs from a program folder of its own (it writes the run inputs into Kinevra.ini there). For
// load n it writes OUTDIR/n.one.kvm (cases HELD, LOAD) and OUTDIR/n.steps.kvm (HELD, 19 steps,
// LOAD) and a line "n,example,run,state,wheel,share,fx,fy" of OUTDIR/index.csv.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/ProgramState.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "solver/LoadCases.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "solver/SolverState.h"
#include "tools/ExampleModels.h"
#include "util/INI.h"
#include "util/UserPrompt.h"

namespace {

class QuietPrompt : public UserPrompt {
public:
    MsgResult Message(const std::string& text, MsgButtons, MsgIcon, const std::string&) override {
        last = text;
        return MsgResult::OK;
    }
    void Status(const std::string&) override {}
    void DoEvents() override {}
    std::string last;
};

void StartUp() {
    CurrentModel = clsModel();
    ExampleModels::PrepareProgramState();
    CurrentRunType = "Ride";
    ModelSolved = false;
    StabarEffectiveness = 100.0f;
    SubFrameBushingScale = 1.0;
    SubFrameGrounded = false;
}

bool Open(const std::string& path) {
    CurrentModel.SetModelFile(path);
    modFileIO::OpenModelFile();
    return CurrentModel.ModelFile() == path;
}

using Case = std::vector<LoadStatementRecord>;

void SetCases(const std::vector<std::pair<std::string, Case>>& cases) {
    LoadCases.Reset();
    LoadStatements.Reset();
    for (const auto& [name, statements] : cases) {
        const int n = LoadCases.Append(name);
        for (LoadStatementRecord s : statements) {
            s.CaseNumber = static_cast<int16_t>(n);
            LoadStatements.Append(s);
        }
    }
}

bool Write(const std::string& path, const std::vector<std::pair<std::string, Case>>& cases) {
    SetCases(cases);
    CurrentRunType = modLoadCases::kRunUserDefined;
    CurrentModel.SetModelFile(path);
    return modFileIO::WriteModelFile();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: held_loads EXAMPLES_DIR OUTDIR [LOADS_PER_STATE [SEED]]\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path examples = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    const int perState = argc > 3 ? std::atoi(argv[3]) : 40;
    std::mt19937_64 random(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 47);
    // The share of the wheel's vertical load left, and the side forces as shares of it.
    const double least = argc > 5 ? std::atof(argv[5]) : 0.02, most = argc > 6 ? std::atof(argv[6]) : 0.7;
    const double lateral = argc > 7 ? std::atof(argv[7]) : 0.5, longitudinal = argc > 8 ? std::atof(argv[8]) : 0.3;
    fs::create_directories(out);
    QuietPrompt prompt;
    InstallPrompt(&prompt);
    StartUp();
    {
        INI ini;
        for (const char* run : {"Ride", "Roll", "Steering"}) ini.KeySave("5", run, "NumSteps");
    }
    std::ofstream index(out / "index.csv");
    int n = 0;
    for (const char* example : ExampleModels::kAll) {
        const std::string file = (examples / example).string();
        for (const char* run : {"Ride", "Roll", "Steering"}) {
            if (!Open(file) || !modRun::WriteStandardLoadCases(run)) continue;
            std::vector<std::pair<std::string, Case>> states;
            for (int c = 1; c <= LoadCases.Count(); ++c) {
                if (LoadCases[c] == " ") continue;
                Case statements;
                for (const LoadStatementRecord& s : LoadStatements)
                    if (s.CaseNumber == c) statements.push_back(s);
                states.emplace_back(LoadCases[c], statements);
            }
            for (const auto& [name, statements] : states) {
                if (!Open(file)) return 1;
                SetCases({{name, statements}});
                modRun::RunHooks hooks;
                if (modRun::SolveModel(hooks) != modRun::RunOutcome::Completed) {
                    std::cerr << example << " " << run << " " << name << ": " << prompt.last << "\n";
                    continue;
                }
                // The reactions, in the order the run binds the statements.
                Case held;
                std::vector<size_t> wheels;
                int k = 0;
                for (LoadStatementRecord s : statements) {
                    if (s.Kind != kLoadComponentInput) ++k;
                    if (s.Kind == kLoadDisplacement) {
                        s.Kind = kLoadForce;
                        s.Value = CaseLoads.Forces[k];
                        wheels.push_back(held.size());
                    }
                    held.push_back(s);
                }
                if (wheels.empty()) continue;
                std::uniform_real_distribution<double> share(least, most), unit(-1.0, 1.0), pick(0.0, 1.0);
                for (int i = 0; i < perState; ++i) {
                    const size_t w = wheels[static_cast<size_t>(pick(random) * static_cast<double>(wheels.size())) % wheels.size()];
                    const double f = share(random);
                    const double vertical = held[w].Value;
                    double fx = 0, fy = 0;
                    const double kind = pick(random);
                    if (kind > 0.5) fy = lateral * std::fabs(vertical) * unit(random);
                    if (kind > 0.75) fx = longitudinal * std::fabs(vertical) * unit(random);
                    auto at = [&](double t) {
                        Case c = held;
                        c[w].Value = vertical * (1 - t * (1 - f));
                        for (const auto& [axis, value] : {std::pair<int, double>{1, fx}, {2, fy}}) {
                            if (value == 0) continue;
                            LoadStatementRecord s = held[w];
                            s.Axis = static_cast<int16_t>(axis);
                            s.Value = t * value;
                            c.push_back(s);
                        }
                        return c;
                    };
                    ++n;
                    if (!Open(file)) return 1;
                    if (!Write((out / (std::to_string(n) + ".one.kvm")).string(), {{"HELD", held}, {"LOAD", at(1)}}))
                        return 1;
                    std::vector<std::pair<std::string, Case>> steps{{"HELD", held}};
                    for (int s = 1; s < 20; ++s) steps.emplace_back("STEP " + std::to_string(s), at(s / 20.0));
                    steps.emplace_back("LOAD", at(1));
                    if (!Open(file)) return 1;
                    if (!Write((out / (std::to_string(n) + ".steps.kvm")).string(), steps)) return 1;
                    index << n << ",\"" << example << "\"," << run << ",\"" << name << "\"," << w << "," << f << ","
                          << fx << "," << fy << "\n";
                }
            }
        }
    }
    std::cerr << n << " loads\n";
    return 0;
}
