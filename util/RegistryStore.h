#pragma once
// The per-user registry of this platform: a small store of keys and typed values kept in one
// file of the user's configuration folder. Keys are paths of names under a predefined root key,
// compared without regard to case; values keep their type code and their bytes as written.
//
// Every operation reads the file afresh, and every change writes it back through a temporary
// file, so nothing stays open between calls. A file that cannot be read as a store is never
// written over: reads then see no keys, and changes fail. The first time in a run that a store
// file is found so, a message says that the stored settings cannot be read, where the file is
// and why.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace RegistryStore {

// The store file: "$XDG_CONFIG_HOME/Kinevra/Registry.dat", else "$HOME/.config/Kinevra/
// Registry.dat". SetFile points it elsewhere (tests); an empty text restores the default.
std::string FilePath();
void SetFile(const std::string& path);

struct Value {
    std::string Name;  // as written; "" is the key's unnamed default value
    int32_t Type = 0;
    std::string Data;  // the bytes
};

struct Key {
    std::string Name;  // last part of the path as written
    std::string Path;  // the whole path as written
    std::vector<Value> Values;  // in the order they were first written
};

// The whole store in memory.
class Hive {
public:
    // Reads the store file; a missing file is an empty store. False when the file exists but
    // is not a store (or cannot be read, or is no regular file); the hive is then empty and
    // refuses Save.
    bool Load();
    // Writes the store file; false when it cannot be written or the loaded file was damaged.
    bool Save() const;

    // The key at path (names separated by backslashes) under root; "" is the root itself,
    // which always exists. nullptr when absent.
    Key* Find(uint32_t root, const std::string& path);
    // Creates the key and every missing key above it.
    Key& Create(uint32_t root, const std::string& path);
    // Removes a key that has no sub-keys; false when it is absent or has sub-keys.
    bool Remove(uint32_t root, const std::string& path);
    // Names of the direct sub-keys, in order of their upper-cased names.
    std::vector<std::string> SubKeys(uint32_t root, const std::string& path) const;

    static Value* FindValue(Key& key, const std::string& name);
    // Replaces the value of that name (any case) or adds it at the end.
    static void Put(Key& key, const Value& value);

private:
    static std::string Id(uint32_t root, const std::string& path);
    std::map<std::string, Key> keys_;  // by Id: root in hex, then the upper-cased path
    bool damaged_ = false;
};

}  // namespace RegistryStore
