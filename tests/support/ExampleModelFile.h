#pragma once
// The shipped example models (examples/), as the tests find and open them.
#include <string>

#include "app/clsModel.h"
#include "app/modFileIO.h"

// The path of a shipped example model, by its file name.
inline std::string ExampleModelPath(const std::string& name) { return std::string(KINEVRA_EXAMPLES_DIR) + "/" + name; }

// Makes that example the current model and reads it as the Open command does; returns its path.
inline std::string OpenExampleModel(const std::string& name) {
    const std::string file = ExampleModelPath(name);
    CurrentModel.SetModelFile(file);
    modFileIO::OpenModelFile();
    return file;
}
