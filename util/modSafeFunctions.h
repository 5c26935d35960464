#pragma once
// The program directory and the safe way to replace a file.
#include <string>
#include <vector>

namespace modSafeFunctions {

// Separator the program directory ends with (and that is appended to it).
inline constexpr char kPathSeparator = '/';

// The folder of the running program with exactly one trailing separator; worked out at every
// call. Never fails.
std::string AppDirectory();

// Makes AppDirectory answer dir (a separator is appended when missing); an empty text goes back
// to the folder of the running program. Tests point it at a temporary folder.
void SetAppDirectory(const std::string& dir);

// True for '/' and '\\': paths written on either platform are split at both.
inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// Replaces the file at path by contents (bytes as given) without ever leaving a half-written
// file: the text goes to a temporary file in the same folder (".<name>.kvsave-XXXXXX"), which
// is then renamed over path. A symbolic link is written through: the temporary file goes beside
// the link's final target and replaces it, and the link stays. Temporary files of that naming
// in the folder that are older than the program's start (left by a save that was killed) are
// removed first. Raises KvError with the path and the system's reason when it cannot be done;
// the old file is then untouched.
void SafeWriteFile(const std::string& path, const std::string& contents);

// The same, answering false and the system's error number and text instead of raising.
bool TrySafeWriteFile(const std::string& path, const std::string& contents, int* errorCode = nullptr,
                      std::string* errorText = nullptr);

// Reads the whole file as bytes; false when it cannot be opened or read (or is a folder).
bool ReadWholeFile(const std::string& path, std::string& contents);

// The same for a regular file only: a named pipe, a device or a socket is refused (errno
// EINVAL) without waiting on it, and with noFollow a symbolic link too (ELOOP).
bool ReadRegularFile(const std::string& path, std::string& contents, bool noFollow = false);

// Removes the temporary files a save of path left (".<name>.kvsave-XXXXXX" beside it), whatever
// their age: for a caller that knows no save of that file is under way.
void RemoveTemporariesOf(const std::string& path);

// The lines of a text without their ends; CR LF, LF and a lone CR each end a line, and a
// break after the last line opens no further one.
std::vector<std::string> SplitLines(const std::string& text);

// The text without the blanks and tabs at either end.
std::string TrimBlanksAndTabs(const std::string& text);

// An item of a file as a message quotes it: in double quotes, cut to its first 40 characters
// and "..." when longer, so that a damaged file cannot make a message taller than the screen.
std::string QuoteItem(const std::string& item);

}  // namespace modSafeFunctions
