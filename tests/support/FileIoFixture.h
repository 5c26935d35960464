#pragma once
// A program directory of its own for every test (settings file, template and material library
// copied in), the model state start-up leaves before the first load, a recording prompt, and a
// model that uses every part of the model file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolder.h"

inline const std::string kResources = KINEVRA_RESOURCE_DIR;
inline const std::string kModelData = std::string(KINEVRA_TEST_DATA_DIR) + "/models";

// Everything start-up sets before it opens the default template, and empty model tables.
void ResetToStartUp();

// The system's own axis convention: X rearward, Y toward the right side, Z up; letters X, Y, Z.
void SetSystemAxes();

// The settings-file position of a unit label: the number its "Unit<i>" key carries.
int UnitIndex(const std::string& kind, const std::string& label);

// The tables of the shipped default template: start-up's view values and built-in
// relationships, the two ground bodies, the system's own axes, millimetres, newtons and degrees,
// a front suspension, run type "Ride" and a CFactor of 10.
void BuildDefaultTemplate();

// The bytes of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

// Fills the tables with a model that exercises every record of the file: names with commas, a
// name beginning with a digit, an empty graphic name, relative points on built-in and offset
// relationships, load cases, a log book and two leaf springs. Some points have coordinates
// beyond two decimals (rounded on writing); the control point of the scaled and offset relative
// point has two, so the file written first is already the one every later write reproduces.
void BuildRichModel();

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a file of the shipped resources into the program directory.
    void Provide(const std::string& name);
    std::string TemplatePath() const { return dir.Path(kDefaultTemplateName); }

    // Sets CurrentModel to path and reads it.
    void Open(const std::string& path);
    // Sets CurrentModel to path and writes the model there.
    bool Save(const std::string& path);

    TempFolder dir;
    ScriptedPrompt prompt;
};
