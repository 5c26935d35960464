// solve_model: opens a model file through the program's reader, solves it through the solve
// window's run and prints the solved point positions (and design factors) as comma-separated
// text on standard output. Messages the program would show go to standard error.
//
//   solve_model [--run TYPE] [--export DIR] MODEL
//
// --run TYPE first writes the standard load cases of that run type (Ride, Roll, Steering,
// LatForcePar, LatForceOpp, Longitudinal, AlignTorquePar, AlignTorqueOpp, Custom) from the
// load-case dialog's stored inputs or their defaults; without it the model's own cases are
// solved. --export DIR also writes, after the run, the SDF export of all SDFs ("SDF.csv", with
// the export kind the export dialog proposes for the model), "Displacement.csv" and "Load.csv"
// into DIR through the program's own writers. Exit status: 0 solved, 1 the run was refused, stopped or failed, 2 bad arguments or a
// model file that cannot be read.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/ModelTables.h"
#include "app/Module1.h"
#include "app/ProgramState.h"
#include "app/SdfTables.h"
#include "util/UserPrompt.h"
#include "app/ViewDefaults.h"
#include "app/clsModel.h"
#include "app/clsUnitConvertion.h"
#include "app/modFileIO.h"
#include "results/ResultExports.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "translator/ExportCodes.h"
#include "util/modSafeFunctions.h"

namespace {

// Every message box becomes a line on standard error, answered with its default button.
class StderrPrompt : public UserPrompt {
public:
    MsgResult Message(const std::string& text, MsgButtons buttons, MsgIcon, const std::string&) override {
        std::string line = text;
        for (char& c : line)
            if (c == '\r') c = ' ';
        std::cerr << line << "\n";
        switch (buttons) {
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel: return MsgResult::Yes;
            case MsgButtons::RetryCancel: return MsgResult::Cancel;
            case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
            default: return MsgResult::OK;
        }
    }
    void Status(const std::string&) override {}
    void DoEvents() override {}
};

int Usage() {
    std::cerr << "usage: solve_model [--run TYPE] [--export DIR] MODEL\n";
    return 2;
}

// What the program's start-up does before it opens a model, without the windows.
void StartUp() {
    CurrentModel = clsModel();
    ForceUnits.UnitType("Force");
    DistanceUnits.UnitType("Distance");
    CurrentRunType = "Ride";
    ModelSolved = false;
    DegToRad = static_cast<float>(1.0 / 57.29578);
    SetViewSettingsDefaults();
    BuildSdfDefinitionTables();
    BuildSdfUnitTables();
    CreateBuiltInRelationships();
    StabarEffectiveness = 100.0f;
    SubFrameBushingScale = 1.0;
    SubFrameGrounded = false;
}

// The three result exports into dir; false when one of them could not be written (the writer
// has said why).
bool WriteExports(const std::string& dir) {
    std::string folder = dir;
    if (!modSafeFunctions::IsPathSeparator(folder.back())) folder += modSafeFunctions::kPathSeparator;
    const ExportKind::Proposal kind = ExportKind::Propose();
    ExportKind::Store(kind.StabilizerBar, kind.Front, kind.AxleType);
    std::vector<int> all;
    for (int sdf = 1; sdf <= kSdfDisplayRowCount; ++sdf) all.push_back(sdf);
    return modFileIO::WriteSDFData(folder + modFileIO::kSdfExportFileName, all) &&
           modFileIO::WriteDisplacement(folder + modFileIO::kDisplacementFileName) &&
           modFileIO::WriteLoadData(folder + modFileIO::kLoadFileName);
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string runType, model, exportDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--run" && i + 1 < argc) {
            runType = argv[++i];
        } else if (a == "--export" && i + 1 < argc) {
            exportDir = argv[++i];
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else if (model.empty()) {
            model = a;
        } else {
            return Usage();
        }
    }
    if (model.empty()) return Usage();

    StderrPrompt prompt;
    InstallPrompt(&prompt);
    try {
        StartUp();
        const std::string path = std::filesystem::absolute(model).string();
        CurrentModel.SetModelFile(path);
        modFileIO::OpenModelFile();
        // The reader falls back on the default template when it cannot read the file.
        if (CurrentModel.ModelFile() != path) {
            std::cerr << "solve_model: cannot read " << model << "\n";
            return 2;
        }
        if (!runType.empty() && !modRun::WriteStandardLoadCases(runType)) return 1;

        modRun::RunHooks hooks;
        const modRun::RunOutcome outcome = modRun::SolveModelReporting(hooks, "solve_model");
        if (outcome != modRun::RunOutcome::Completed) {
            std::cerr << "solve_model: the run did not complete\n";
            return 1;
        }
        modRun::WriteResultsCsv(std::cout);
        std::cout.flush();
        if (!exportDir.empty() && !WriteExports(exportDir)) return 1;
        return std::cout ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
