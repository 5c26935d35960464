#pragma once
// The settings file "Kinevra.ini" beside the program and the small class through which its
// readers and writers go. The file has the Windows private-profile layout ("[Section]" lines,
// then "Key=Value" lines; names compared without regard to case) and is read and written
// through our own profile functions below, which behave like the Windows ones: bounded
// buffers, counts of characters copied, file, section and key created on the first write.
#include <memory>
#include <string>
#include <vector>

// Full path of the settings file: the program directory, the program name, ".ini".
std::string SettingsFilePath();
// Its name alone ("Kinevra.ini"), as messages name it.
std::string SettingsFileName();
// One message for the problems found in the file, however many: the heading, then the first few
// problems a line each and how many more there are.
std::string SettingsProblemsText(const std::string& heading, const std::vector<std::string>& problems);

namespace PrivateProfile {

// The file read and split into sections and keys once, so that many lookups cost one read (an
// INI object keeps one for its task). A missing or unreadable file reads as no sections.
struct ParsedFile;
std::shared_ptr<const ParsedFile> ReadFile(const std::string& file);
// Whether the file is still the one that was read: the same file, size and times.
bool StillCurrent(const ParsedFile& parsed, const std::string& file);

// Reads key of section from file into buffer, whose size() is the buffer length. Copies the
// value (or defaultValue when the file, section or key is missing), cut to size() - 1
// characters and followed by a NUL, and returns the number of characters copied without the
// NUL. The rest of buffer keeps what it held. A buffer of size 0 gets nothing (0).
int GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
              std::string& buffer, const std::string& file);
int GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
              std::string& buffer, const ParsedFile& parsed);

// Reads the entry lines of section ("key=value", blanks around both dropped, comments and
// blank lines skipped) into buffer, each followed by a NUL and the whole by one more NUL.
// Returns the number of characters copied without that last NUL; when the entries do not fit
// they are cut, the buffer ends in two NULs and the result is size() - 2. 0 for a missing
// file or section.
int GetSection(const std::string& section, std::string& buffer, const std::string& file);
int GetSection(const std::string& section, std::string& buffer, const ParsedFile& parsed);

// Writes value under key in section of file, creating file, section and key as needed and
// replacing an existing value in place; every other line is kept. The file is replaced through
// a temporary file, never written in place. False, with the system's error number and text,
// when it cannot be written or when a name or the value would break the layout (a line break,
// a "]" in the section name, a "=" in the key name, a key that is empty or starts with "[" or
// ";"; error number EINVAL).
bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& file, int* errorCode = nullptr, std::string* errorText = nullptr);

}  // namespace PrivateProfile

// One task's access to the settings file. An argument that is exactly "NA" keeps the current
// section, key or value; any other text (the empty one too) replaces it for later calls. The
// file is read once for the object and its keys looked up in memory; it is read again when it
// has changed on disk or after the object's own KeySave.
class INI {
public:
    INI();  // ConfigName = SettingsFilePath(), the other fields empty

    std::string ConfigName() const { return configName_; }
    void SetConfigName(const std::string& strConfigName) { configName_ = strConfigName; }
    std::string Section() const { return section_; }
    void SetSection(const std::string& strSection) { section_ = strSection; }
    std::string KeyName() const { return keyName_; }
    void SetKeyName(const std::string& strKeyName) { keyName_ = strKeyName; }
    std::string KeyValue() const { return keyValue_; }
    void SetKeyValue(const std::string& strKeyValue) { keyValue_ = strKeyValue; }

    // Value of one key through a 255-character buffer: the stored value or the default, each
    // cut to 254 characters; "" for a key stored with nothing after "=". Also left in KeyValue.
    std::string KeyGet(const std::string& strSection, const std::string& strKeyName,
                       const std::string& strDefault);
    // Writes KeyValue under KeyName in Section (note the value comes first). A failed write is
    // ignored.
    void KeySave(const std::string& strKeyValue, const std::string& strSection,
                 const std::string& strKeyName);
    // Whether the section holds at least one entry (255-character buffer); leaves that buffer,
    // the entries separated by NULs, in KeyValue.
    bool Exists(const std::string& strConfigName, const std::string& strSection);
    // The entry lines ("key=value") of a section in file order (2048-character buffer). A
    // non-empty argument becomes Section ("NA" included); "" reads the current one.
    std::vector<std::string> SectionGet(const std::string& strSection);

private:
    // The file as last read for this object.
    const PrivateProfile::ParsedFile& Parsed();

    std::shared_ptr<const PrivateProfile::ParsedFile> parsed_;
    std::string configName_;
    std::string section_;
    std::string keyName_;
    std::string keyValue_;
    std::string default_;
};

// The main window's recent-file access, addressing the settings file directly.
// strFromIni: the value of one key through a 256-character buffer (at most 255 characters), ""
// when missing. SaveToIni: writes one key; a failed write shows the "Error" message box with
// the file, value, key, section and the system's error number and text.
std::string strFromIni(const std::string& strSection, const std::string& strParameter);
void SaveToIni(const std::string& strSection, const std::string& strParameter,
               const std::string& strValue);
