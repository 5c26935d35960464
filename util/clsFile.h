#pragma once
// One file path and the questions and whole-file operations on it. Created for one use; every
// query goes to the file system when it is asked. Failures raise KvError with the numbers
// below and the source "<project>.CFile".
#include <cstdint>
#include <string>

inline constexpr int kCFileNotInitialized = static_cast<int>(0x8004440Du);  // -2147204083
inline constexpr int kCFileInvalidName = static_cast<int>(0x8004440Eu);
inline constexpr int kCFileNotFound = static_cast<int>(0x8004440Fu);
inline constexpr int kCFileCopyFailed = static_cast<int>(0x80044410u);
inline constexpr int kCFileMoveFailed = static_cast<int>(0x80044411u);
inline constexpr int kCFileDeleteFailed = static_cast<int>(0x80044412u);
inline constexpr int kCFileFailure = static_cast<int>(0x80044413u);

// Windows-style attribute bits, as Attributes reports them.
inline constexpr int32_t kAttrReadOnly = 0x1;
inline constexpr int32_t kAttrHidden = 0x2;
inline constexpr int32_t kAttrDirectory = 0x10;
inline constexpr int32_t kAttrArchive = 0x20;

class clsFile {
public:
    // project names the error source: "Kinevra" in the program, "OstrelImport" in the plug-in.
    explicit clsFile(std::string project = "Kinevra");

    void Init(const std::string& PathFileName);  // empty: kCFileInvalidName, path kept
    std::string PathFileName() const { return path_; }
    void SetPathFileName(const std::string& Value) { Init(Value); }

    // Attribute bits of the first entry matching the path (wildcards allowed):
    // read-only when no write permission bit is set, hidden for a name starting with ".",
    // directory, archive for a regular file.
    int32_t Attributes() const;
    // Writes Value followed by CR LF as the whole file (through a temporary file and a rename).
    void SetContents(const std::string& Value) const;
    // The file's lines (LF or CR LF ends) joined by CR LF, no break after the last.
    std::string Contents() const;
    std::string FileName() const;  // after the last separator; the whole path without one
    std::string FileExt() const;   // after the last "." of the whole path; "" without one
    std::string FilePath() const;  // before the last separator; "" without one
    bool ReadOnly() const;
    std::string ShortFileName() const;  // this platform has no short form: the path itself
    int32_t Size() const;
    void Copy(const std::string& NewFileName) const;  // replaces an existing target
    void Delete() const;
    // True for an existing file or folder, or a wildcard pattern matching some entry.
    bool Exists() const;
    bool IdenticalWith(const std::string& ReferenceFileName) const;
    void Move(const std::string& NewFileName) const;  // PathFileName keeps the old path

private:
    [[noreturn]] void Raise(int number, const std::string& description) const;
    void RequirePath() const;
    void RequireExisting() const;
    static bool PathExists(const std::string& path);

    std::string project_;
    std::string path_;
};
