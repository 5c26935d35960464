/*
 * Reads and writes settings as "key=value" lines under "[section]" headers. A read parses the file
 * into a ParsedFile, whose maps lead from folded names to their first occurrence, and the lookups
 * copy the answer into a buffer sized by the caller. An INI object keeps its ParsedFile while the
 * file's identity stays the same; behind it, the last parse is shared by objects that read the
 * same text. A write goes another way: it reads the file afresh, edits its lines and writes them
 * all back.
 */
#include "util/INI.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

std::string SettingsFilePath() { return modSafeFunctions::AppDirectory() + SettingsFileName(); }
std::string SettingsFileName() { return std::string(kAppTitle) + ".ini"; }

std::string SettingsProblemsText(const std::string& heading, const std::vector<std::string>& problems) {
    constexpr size_t kShown = 8;
    std::string text = heading;
    // At most eight problems are listed and the rest counted: ten give eight lines and "(and 2
    // more)".
    for (size_t i = 0; i < problems.size() && i < kShown; ++i) text += "\r\n" + problems[i];
    if (problems.size() > kShown) text += "\r\n(and " + std::to_string(problems.size() - kShown) + " more)";
    return text;
}

namespace {

// "NA" (exactly) keeps the field.
void Assign(std::string& field, const std::string& arg) {
    if (arg != "NA") field = arg;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Only ASCII letters are folded; bytes from 128 up must match exactly, so accented letters
        // in different case make different names.
        if (x < 128) x = static_cast<unsigned char>(std::tolower(x));
        if (y < 128) y = static_cast<unsigned char>(std::tolower(y));
        if (x != y) return false;
    }
    return true;
}

using modSafeFunctions::SplitLines;
const auto Trim = &modSafeFunctions::TrimBlanksAndTabs;

// A "[name]" line gives the name; anything else is no header.
bool Header(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    size_t close = t.find(']');
    // Text after the bracket is ignored, and a missing bracket is forgiven: "[ Main ] x" and
    // "[Main" both give "Main".
    name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// A "key=value" line, blanks around both dropped; comments and lines without "=" are none.
bool Entry(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') return false;
    // The first "=" splits the line, so a value may hold more of them: "a=b=c" is key "a" with
    // value "b=c".
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// First line and end (one past the last line) of the first section named section, or false.
bool FindSection(const std::vector<std::string>& lines, const std::string& section, size_t& first,
                 size_t& end) {
    std::string name;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Header(lines[i], name) && SameName(name, section)) {
            first = i + 1;
            end = first;
            while (end < lines.size() && !Header(lines[end], name)) ++end;
            return true;
        }
    }
    return false;
}

// A value enclosed in one pair of matching quotes comes back without them.
std::string Unquote(const std::string& v) {
    // The length test keeps a lone quote from being taken as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Copies text into buffer as the profile functions do: at most size - 1 characters and a NUL.
int CopyOut(const std::string& text, std::string& buffer) {
    if (buffer.empty()) return 0;
    // One place is kept for the NUL, so a buffer of 255 carries at most 254 characters. The buffer
    // keeps its length; the returned count tells how much of it is text.
    size_t n = std::min(text.size(), buffer.size() - 1);
    buffer.replace(0, n, text, 0, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Names as the file compares them: letter case of plain ASCII letters does not count.
std::string Folded(const std::string& name) {
    // Must fold exactly as SameName does: reads look names up by this form while WriteString
    // compares with SameName, and a difference would let a write change another entry than the one
    // a read returns.
    std::string out = name;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 128) c = static_cast<char>(std::tolower(u));
    }
    return out;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    // Size and times catch a file edited in place; device and inode catch one replaced by another
    // under the same path.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A missing file, or one that is a folder, has no identity.
bool Identify(const std::string& file, struct stat& st) { return stat(file.c_str(), &st) == 0 && !S_ISDIR(st.st_mode); }

}  // namespace

namespace PrivateProfile {

// One parse of a file, shared as const once ReadFile returns it. The maps hold positions rather
// than pointers, so they stay right when the whole structure is copied.
struct ParsedFile {
    struct Section {
        std::vector<std::pair<std::string, std::string>> entries;  // in file order
        std::unordered_map<std::string, size_t> firstKey;          // folded key -> first entry
    };
    std::string path;
    bool readable = false;
    struct stat id {};
    std::string text;  // as read
    std::vector<Section> sections;
    std::unordered_map<std::string, size_t> firstSection;  // folded name -> first section

    // The pointer leads into this object's own sections and lasts only as long as the object does.
    const Section* Find(const std::string& name) const {
        auto it = firstSection.find(Folded(name));
        return it == firstSection.end() ? nullptr : &sections[it->second];
    }
};

namespace {
// The last file parsed, which a read of the same text takes over instead of parsing it again: a
// run or a start-up makes many INI objects, and each reads the file.
std::mutex lastParsedLock;
std::shared_ptr<const ParsedFile> lastParsed;
}  // namespace

std::shared_ptr<const ParsedFile> ReadFile(const std::string& file) {
    auto f = std::make_shared<ParsedFile>();
    f->path = file;
    std::string text;
    // The identity is taken before the text. If the file changes in between, the older identity
    // goes with the newer text, and StillCurrent then asks for another read. A file that cannot be
    // read comes back with readable false and does not replace the last parse.
    if (!Identify(file, f->id) || !modSafeFunctions::ReadWholeFile(file, text)) return f;
    f->readable = true;
    std::lock_guard<std::mutex> hold(lastParsedLock);
    // The text is compared as well as the path, so the file is read each time and only the parsing
    // is saved.
    if (lastParsed && lastParsed->path == file && lastParsed->text == text) {
        if (SameFile(lastParsed->id, f->id)) return lastParsed;
        // Others may still hold the old parse, so the new identity goes into a copy instead of
        // changing the shared one.
        auto same = std::make_shared<ParsedFile>(*lastParsed);
        same->id = f->id;
        lastParsed = same;
        return same;
    }
    std::string name, k, v;
    ParsedFile::Section* current = nullptr;
    for (const std::string& line : SplitLines(text)) {
        if (Header(line, name)) {
            f->sections.emplace_back();
            // Set again after each new section, because growing the vector can move its elements
            // and leave the earlier pointer dangling.
            current = &f->sections.back();
            // emplace leaves an existing name alone, so of two sections with the same name the
            // lookups see only the first. The keys below follow the same rule.
            f->firstSection.emplace(Folded(name), f->sections.size() - 1);
            continue;
        }
        // Entries before the first header belong to no section and are dropped.
        if (current && Entry(line, k, v)) {
            current->entries.emplace_back(k, v);
            current->firstKey.emplace(Folded(k), current->entries.size() - 1);
        }
    }
    f->text = std::move(text);
    lastParsed = f;
    return f;
}

bool StillCurrent(const ParsedFile& parsed, const std::string& file) {
    struct stat st {};
    const bool there = Identify(file, st);
    // A file that was missing and still is counts as current, so it is not looked for again by a
    // full read. One that exists but could not be read never does, so each use tries it again.
    return parsed.path == file && parsed.readable == there && (!there || SameFile(parsed.id, st));
}

int GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
              std::string& buffer, const ParsedFile& parsed) {
    if (const ParsedFile::Section* s = parsed.Find(section)) {
        auto it = s->firstKey.find(Folded(key));
        // A key that is there with an empty value gives an empty text, not the default; the
        // default is for a missing section or key.
        if (it != s->firstKey.end()) return CopyOut(Unquote(s->entries[it->second].second), buffer);
    }
    return CopyOut(defaultValue, buffer);
}

int GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
              std::string& buffer, const std::string& file) {
    return GetString(section, key, defaultValue, buffer, *ReadFile(file));
}

int GetSection(const std::string& section, std::string& buffer, const ParsedFile& parsed) {
    if (buffer.empty() || !parsed.readable) return 0;
    const ParsedFile::Section* s = parsed.Find(section);
    if (!s) {
        if (buffer.size() >= 2) buffer[0] = buffer[1] = '\0';
        return 0;
    }
    std::string data;
    // Each entry ends in its own NUL and one more closes the list. "a=1" and "b=2" make eight
    // characters, and 8 is returned, without the closing NUL. Quotes around values stay here,
    // unlike in GetString.
    for (const auto& [k, v] : s->entries) data += k + "=" + v + '\0';
    if (buffer.size() < 2) return 0;
    if (data.size() + 1 <= buffer.size()) {
        buffer.replace(0, data.size(), data);
        buffer[data.size()] = '\0';
        if (data.empty() && buffer.size() >= 2) buffer[1] = '\0';
        return static_cast<int>(data.size());
    }
    // What does not fit is cut, even in the middle of an entry, and closed with two NULs: a buffer
    // of 2048 returns 2046.
    size_t n = buffer.size() - 2;
    buffer.replace(0, n, data, 0, n);
    buffer[n] = '\0';
    buffer[n + 1] = '\0';
    return static_cast<int>(n);
}

int GetSection(const std::string& section, std::string& buffer, const std::string& file) {
    return GetSection(section, buffer, *ReadFile(file));
}

bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& file, int* errorCode, std::string* errorText) {
    auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    // Refuses names and values that would read back as something else: a line break would start a
    // new line, "]" would end the section name early, "=" would split the key too soon, and a key
    // starting with "[" or ";" would be taken for a header or a comment.
    if (breaks(section) || breaks(key) || breaks(value) || section.find(']') != std::string::npos ||
        key.find('=') != std::string::npos || Trim(key).empty() || Trim(key)[0] == '[' ||
        Trim(key)[0] == ';') {
        if (errorCode) *errorCode = EINVAL;
        if (errorText) *errorText = std::strerror(EINVAL);
        return false;
    }
    std::string text;
    std::vector<std::string> lines;
    if (modSafeFunctions::ReadWholeFile(file, text)) {
        lines = SplitLines(text);
    } else if (struct stat st {}; stat(file.c_str(), &st) == 0) {
        // A file that is there but cannot be read must not be replaced by this one key.
        int err = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EACCES);
        if (errorCode) *errorCode = err;
        if (errorText) *errorText = std::strerror(err);
        return false;
    }

    std::string entry = key + "=" + value;
    size_t first = 0, end = 0;
    if (FindSection(lines, section, first, end)) {
        bool replaced = false;
        std::string k, v;
        // Stops at the first entry with this key, the one a read returns; later duplicates stay as
        // they are.
        for (size_t i = first; i < end && !replaced; ++i) {
            if (Entry(lines[i], k, v) && SameName(k, key)) {
                lines[i] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            // After the section's last non-blank line, so blank lines between sections stay.
            size_t at = end;
            while (at > first && Trim(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<long>(at), entry);
        }
    } else {
        // Also the way a new file starts: with no file there, lines is empty and the section and
        // its entry become the whole content.
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    }
    std::string out;
    // The whole file is written again, with CR LF after each line.
    for (const std::string& l : lines) out += l + "\r\n";
    return modSafeFunctions::TrySafeWriteFile(file, out, errorCode, errorText);
}

}  // namespace PrivateProfile

INI::INI() : configName_(SettingsFilePath()) {}

// Checks the file's identity at each call, so changes made by others are seen without parsing
// again each time. The reference is good only until the next call or KeySave, which may release
// the parse.
const PrivateProfile::ParsedFile& INI::Parsed() {
    if (!parsed_ || !PrivateProfile::StillCurrent(*parsed_, configName_)) parsed_ = PrivateProfile::ReadFile(configName_);
    return *parsed_;
}

std::string INI::KeyGet(const std::string& strSection, const std::string& strKeyName,
                        const std::string& strDefault) {
    // "NA" keeps the section or key of an earlier call; the default is taken afresh each time.
    Assign(section_, strSection);
    Assign(keyName_, strKeyName);
    default_ = strDefault;
    keyValue_.assign(255, ' ');
    int n = PrivateProfile::GetString(section_, keyName_, default_, keyValue_, Parsed());
    keyValue_ = n <= 0 ? std::string() : keyValue_.substr(0, static_cast<size_t>(n));
    return keyValue_;
}

void INI::KeySave(const std::string& strKeyValue, const std::string& strSection,
                  const std::string& strKeyName) {
    Assign(keyValue_, strKeyValue);
    Assign(section_, strSection);
    Assign(keyName_, strKeyName);
    PrivateProfile::WriteString(section_, keyName_, keyValue_, configName_);
    // Drops the parse so that the next read looks at the file again, whether or not the write
    // succeeded.
    parsed_.reset();
}

bool INI::Exists(const std::string& strConfigName, const std::string& strSection) {
    // The file named here stays the object's file for later reads and saves.
    Assign(configName_, strConfigName);
    Assign(section_, strSection);
    keyValue_.assign(255, ' ');
    // A section without entries counts as absent, since its length is 0. keyValue_ is left holding
    // the raw section text, not a value.
    return PrivateProfile::GetSection(section_, keyValue_, Parsed()) > 0;
}

std::vector<std::string> INI::SectionGet(const std::string& strSection) {
    // Here an empty name, not "NA", keeps the current section.
    if (!strSection.empty()) section_ = strSection;
    std::vector<std::string> out;
    if (section_.empty()) return out;
    std::string buffer(2048, ' ');
    int n = PrivateProfile::GetSection(section_, buffer, Parsed());
    if (n <= 0) return out;
    std::string copied = buffer.substr(0, static_cast<size_t>(n));
    size_t start = 0;
    while (start < copied.size()) {
        size_t nul = copied.find('\0', start);
        // The last entry normally ends in a NUL, so no empty item follows it; only a list cut to
        // fit the buffer ends without one.
        if (nul == std::string::npos) nul = copied.size();
        out.push_back(copied.substr(start, nul - start));
        start = nul + 1;
    }
    return out;
}

// Reads from the settings file without an INI object. At most 255 characters come back, and a
// missing key and an empty value both give an empty text.
std::string strFromIni(const std::string& strSection, const std::string& strParameter) {
    std::string buffer(256, '\0');
    int n = PrivateProfile::GetString(strSection, strParameter, "", buffer, SettingsFilePath());
    return n <= 0 ? std::string() : buffer.substr(0, static_cast<size_t>(n));
}

// Writes to the settings file and is silent on success. The caller gets no result; a failure is
// told only to the user, with the error number and its text.
void SaveToIni(const std::string& strSection, const std::string& strParameter,
               const std::string& strValue) {
    int code = 0;
    std::string reason;
    std::string file = SettingsFilePath();
    if (PrivateProfile::WriteString(strSection, strParameter, strValue, file, &code, &reason)) return;
    MsgBox("There was a problem writing to the INI_File:\r" + file + "\rCould not put the value '" +
               strValue + "'\rinto the parameter '" + strParameter + "'\rin section [" + strSection +
               "]\rError # " + std::to_string(code) + " occurred.\r" + reason,
           MsgButtons::OK, MsgIcon::Critical, "Error");
}
