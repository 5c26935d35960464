#pragma once
// The model-file reader and writer: the whole model between the model tables and a model file
// or template (.kvm / .kvx), and the material library "Material.Mat" that every load reads.
#include <string>

inline constexpr const char* kMaterialLibraryFileName = "Material.Mat";

namespace modFileIO {

// Reads CurrentModel.ModelFile into the model tables. The file is read into a staging copy
// first and the tables are replaced only when the whole file was read, so a damaged file never
// leaves a half-loaded model behind its name: every failure is reported (information box) and
// the default template is loaded in its place, unless the failing file is the default template
// itself, which then stays as far as it was read. Always returns normally.
void OpenModelFile();

// Reads a whole model file's text with every check of OpenModelFile, leaving the model tables
// alone. True when the program takes it; otherwise false with the message the program would
// show in `message`.
bool CheckModelText(const std::string& bytes, std::string& message);

// A point coordinate as a model file holds it: rounded to two decimals, as a Single (what
// WriteModelFile writes). False when that is beyond a Single.
bool FileCoordinate(double value, float& stored);

// Writes the model to CurrentModel.ModelFile through a temporary file in the same folder that
// replaces the old file only when the whole file was written. A failure is reported ("Error in
// writing File", or which name holds a double quote) and leaves the old file as it was; the
// result then is false. Sets no flag: the callers clear ModelChanged only on true.
bool WriteModelFile();

// True when a name holds a double quote, which the model file cannot carry. The editors refuse
// such a name where it is entered; RefuseQuotedName shows why and answers true for such a name.
bool NameHasQuote(const std::string& name);
bool RefuseQuotedName(const std::string& name);
// The message RefuseQuotedName shows.
std::string QuotedNameMessage(const std::string& name);

// The suspension-picture window as the reader needs it. The windows layer installs the real
// window; without one the reader's picture steps do nothing.
class SuspensionPictureWindow {
public:
    virtual ~SuspensionPictureWindow() = default;
    virtual bool Visible() = 0;
    virtual void Unload() = 0;
    // Shows the window not modal and sends it behind the other windows.
    virtual void ShowBehind() = 0;
};
// Installs the window (nullptr: none); returns the one installed before.
SuspensionPictureWindow* InstallSuspensionPictureWindow(SuspensionPictureWindow* window);

}  // namespace modFileIO
