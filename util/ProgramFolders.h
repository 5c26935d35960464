#pragma once
// The six working folders: initial folders of the file dialogs, kept in settings section
// "General" between sessions.
#include <string>

namespace ProgramFolders {
extern std::string ExportDirectory;
extern std::string SDFExportDirectory;
extern std::string PlotDirectory;
extern std::string ModelDirectory;
extern std::string PictureDirectory;
extern std::string VantiroExportDirectory;

// Reads the six keys of section "General", each defaulting to the program directory.
void Read();
// Writes them back in the same order.
void Write();

// The folder of a chosen file as the folders keep it: the path up to and including its last
// separator; "" for a bare file name.
std::string FolderOf(const std::string& path);
}  // namespace ProgramFolders
