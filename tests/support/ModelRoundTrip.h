#pragma once
// Saves the model tables to a file and reads that file back into them, as Save and a later
// Open do, for tests that what an editor stored comes back digit for digit.
#include <string>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "app/modMCS.h"

// False when Save refused (the tables are then left as they were); otherwise the tables hold
// what the file read back.
inline bool SaveAndReopen(const std::string& path) {
    CurrentModel.SetModelFile(path);
    if (!modFileIO::WriteModelFile()) return false;
    modMCS::ClearModel();
    modFileIO::OpenModelFile();
    return true;
}
