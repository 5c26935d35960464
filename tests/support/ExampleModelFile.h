#pragma once
// The shipped example models (examples/), as the tests find and open them.
#include <string>

#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"

// The path of a shipped example model, by its file name.
inline std::string ExampleModelPath(const std::string& name) { return std::string(KINEVRA_EXAMPLES_DIR) + "/" + name; }

// Makes that example the current model and reads it as the Open command does; returns its path.
inline std::string OpenExampleModel(const std::string& name) {
    const std::string file = ExampleModelPath(name);
    CurrentModel.SetModelFile(file);
    modFileIO::OpenModelFile();
    return file;
}

// The shipped settings file, template and material library in the test's program folder, the
// start-up state, and the example opened as the Open command does; returns its path.
inline std::string OpenExampleInProgramFolder(const TempFolder& dir, const std::string& name) {
    dir.ProvideResources({"Kinevra.ini", kDefaultTemplateName, kMaterialLibraryFileName});
    ExampleModels::PrepareProgramState();
    return OpenExampleModel(name);
}
