/*
 * Holds the settings store in memory as one sorted map and turns it into a text file and back. A
 * caller loads a hive, finds or changes keys, then saves; each hive is a separate copy of the
 * file, so a change is lost without Save, and a later Save overwrites what another hive wrote in
 * between. The map is keyed by the root in hex and the upper-cased path, while each key keeps its
 * name and path as first written. A damaged file empties the hive and blocks Save.
 */
#include "util/RegistryStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace RegistryStore {

namespace {

constexpr const char* kMagic = "KINEVRA REGISTRY 1";
constexpr const char* kDamageConsequence =
    "Kinevra leaves the file as it is and does not write it: window places and the translator's folders are "
    "not kept until the file is repaired or removed (removed, the settings start afresh).";

// A static inside the function is built on first use, so SetFile works even during the start-up of
// other globals.
std::string& Override() {
    static std::string path;
    return path;
}

// Empty parts are dropped, so "\A\\B\" and "A\B" name the same key.
std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// Changes only a to z, whatever the locale; the bytes of accented letters stay as they are, so two
// spellings that differ in the case of such a letter are two keys.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Fixed at eight digits, so that ids of different roots never differ in length: 0x1F gives
// "0000001F".
std::string RootText(uint32_t root) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", root);
    return buf;
}

// Bytes as hexadecimal digits; "-" for none, so that every field of a line is present.
std::string Hex(const std::string& bytes) {
    if (bytes.empty()) return "-";
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Undoes Hex: "4B" gives 4 * 16 + 11 = 75, the letter K. On false, bytes may hold the part decoded
// so far.
bool Unhex(const std::string& text, std::string& bytes) {
    bytes.clear();
    if (text == "-") return true;
    if (text.size() % 2 != 0) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// Said once for each store file in a run: every later read and write meets the same file.
void ReportDamage(const std::string& path, const std::string& why) {
    static std::set<std::string> reported;
    if (!reported.insert(path).second) return;
    MsgBox("The stored settings cannot be read: " + path + "\r\n" + why + ".\r\n" + kDamageConsequence,
           MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace

std::string FilePath() {
    if (!Override().empty()) return Override();
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/Kinevra/Registry.dat";
}

void SetFile(const std::string& path) { Override() = path; }

std::string Hive::Id(uint32_t root, const std::string& path) {
    std::string id = RootText(root);
    for (const std::string& p : Parts(path)) id += "\\" + Upper(p);
    return id;
}

bool Hive::Load() {
    keys_.clear();
    damaged_ = false;
    const std::string path = FilePath();
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(st)) return true;
    auto fail = [&](const std::string& why) {
        keys_.clear();
        damaged_ = true;
        ReportDamage(path, why);
        return false;
    };
    // A pipe or a device would hold the program up for ever.
    if (!std::filesystem::is_regular_file(st)) return fail("it is not a file");
    std::string text;
    // Cleared first so that an older error code is not given as the reason; EIO stands in when the
    // read sets none.
    errno = 0;
    if (!modSafeFunctions::ReadWholeFile(path, text))
        return fail(std::string("it cannot be read (") + std::strerror(errno ? errno : EIO) + ")");
    std::vector<std::string> lines = modSafeFunctions::SplitLines(text);
    if (lines.empty() || lines[0] != kMagic)
        return fail(std::string("its first line is not \"") + kMagic + "\"");
    // Values belong to the last key line above them, so a value line before the first key is
    // damage. The pointer survives later Create calls, because a map does not move its entries.
    Key* current = nullptr;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::string bad = "line " + std::to_string(i + 1) + " is not a key or a value";
        std::istringstream in(lines[i]);
        std::string tag;
        in >> tag;
        if (tag == "K") {
            std::string root, hex, name;
            if (!(in >> root >> hex) || !Unhex(hex, name)) return fail(bad);
            char* end = nullptr;
            // The end pointer must reach the end of the word, so "8000x" is refused and not read
            // as 8000.
            unsigned long r = std::strtoul(root.c_str(), &end, 16);
            if (!end || *end) return fail(bad);
            current = &Create(static_cast<uint32_t>(r), name);
        } else if (tag == "V") {
            Value v;
            std::string name, data;
            if (!current || !(in >> v.Type >> name >> data) || !Unhex(name, v.Name) || !Unhex(data, v.Data))
                return fail(bad);
            Put(*current, v);
        } else {
            return fail(bad);
        }
    }
    return true;
}

bool Hive::Save() const {
    // The hive is empty after a failed Load; writing it out would wipe the file the user may still
    // repair.
    if (damaged_) return false;
    std::string out = std::string(kMagic) + "\r\n";
    // A parent's id is the beginning of its children's ids and so sorts first. Load therefore
    // meets the parent's own line before it creates any child.
    for (const auto& [id, key] : keys_) {
        // The id up to its first backslash is the root. A root's own id has none, so find gives
        // npos and substr takes it whole; its empty path is written as "-".
        out += "K " + id.substr(0, id.find('\\')) + " " + Hex(key.Path) + "\r\n";
        for (const Value& v : key.Values)
            out += "V " + std::to_string(v.Type) + " " + Hex(v.Name) + " " + Hex(v.Data) + "\r\n";
    }
    const std::string path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return modSafeFunctions::TrySafeWriteFile(path, out);
}

// Adds the entry of a root that is not there yet, which is why it cannot be const. The pointer
// holds until the key is removed or the hive is loaded again.
Key* Hive::Find(uint32_t root, const std::string& path) {
    std::string id = Id(root, path);
    auto it = keys_.find(id);
    if (it != keys_.end()) return &it->second;
    if (id.find('\\') == std::string::npos) return &keys_[id];  // a root always exists
    return nullptr;
}

Key& Hive::Create(uint32_t root, const std::string& path) {
    std::string id = RootText(root);
    Key* key = &keys_[id];
    // Walks down one name at a time and adds what is missing. An existing key keeps its spelling,
    // and its children build on it: with "Software" present, "SOFTWARE\Abc" is stored with the
    // path "Software\Abc".
    for (const std::string& p : Parts(path)) {
        id += "\\" + Upper(p);
        const std::string parent = key->Path;
        auto [it, added] = keys_.try_emplace(id);
        if (added) {
            it->second.Name = p;
            it->second.Path = parent.empty() ? p : parent + "\\" + p;
        }
        key = &it->second;
    }
    return *key;
}

bool Hive::Remove(uint32_t root, const std::string& path) {
    std::string id = Id(root, path);
    auto it = keys_.find(id);
    if (it == keys_.end() || id.find('\\') == std::string::npos) return false;
    // The backslash at the end keeps a neighbour apart from a child: "AB" does not count as being
    // below "A". The first id not less than this text is a child if there is one at all.
    const std::string below = id + "\\";
    auto child = keys_.lower_bound(below);
    if (child != keys_.end() && child->first.compare(0, below.size(), below) == 0) return false;
    keys_.erase(it);
    return true;
}

std::vector<std::string> Hive::SubKeys(uint32_t root, const std::string& path) const {
    std::string prefix = Id(root, path) + "\\";
    std::vector<std::string> names;
    // Ids with the same prefix stand together in the map, so the loop can stop at the first that
    // differs. A further backslash after the prefix marks a deeper key: below "A", "A\B" is listed
    // and "A\B\C" is not.
    for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        if (it->first.find('\\', prefix.size()) == std::string::npos) names.push_back(it->second.Name);
    return names;
}

// The pointer goes into the key's vector, so a Put that adds a value may make it invalid.
Value* Hive::FindValue(Key& key, const std::string& name) {
    const std::string want = Upper(name);
    for (Value& v : key.Values)
        if (Upper(v.Name) == want) return &v;
    return nullptr;
}

void Hive::Put(Key& key, const Value& value) {
    // The new value takes the old one's position, but its type and the spelling of its name
    // replace the old ones.
    if (Value* old = FindValue(key, value.Name)) *old = value;
    else key.Values.push_back(value);
}

}  // namespace RegistryStore
