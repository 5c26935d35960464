/*
 * Reads and changes keys and values by loading a fresh hive for each operation and, after a
 * change, saving it whole. Only the root key is kept between calls, so nothing read earlier can go
 * stale here. Changing members give up when loading fails, before anything is saved, while reading
 * members go on with whatever the hive then holds and usually end in a default, 0 or false. Key
 * names are checked before the work starts, and Guard turns other exceptions into one general
 * failure.
 */
#include "util/clsRegistry.h"

#include <cstdlib>
#include <cstring>

#include "util/KvError.h"
#include "util/RegistryStore.h"

namespace {

constexpr const char* kSource = "Kinevra.CRegistry";

// A type of its own, so that Guard can tell it from unexpected failures and let it through with
// its number.
class InvalidKeyName : public KvError {
public:
    InvalidKeyName() : KvError("Invalid KeyName value", kRegInvalidKeyName, kSource) {}
};

uint32_t U(int32_t root) { return static_cast<uint32_t>(root); }

// Lowest byte first whatever the machine's own order: 258 becomes the bytes 2, 1, 0, 0.
std::string Le32(uint32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

// Missing high bytes count as 0 and bytes after the fourth are ignored. The cast to unsigned char
// keeps a byte of 0x80 or more from spreading its sign into the higher bytes.
int32_t FromLe32(const std::string& b) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && i < b.size(); ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// A text with "%", at least one character, then another "%".
bool HoldsReference(const std::string& s) {
    size_t first = s.find('%');
    return first != std::string::npos && s.find('%', first + 2) != std::string::npos;
}

}  // namespace

// Scans left to right and never rescans an inserted value. With HOME set to /h, "50% of %HOME%"
// first tries the name " of ", which is normally unknown, keeps that "%" and goes on right behind
// it, so the next "%" can open HOME and the result is "50% of /h".
std::string ExpandEnvironment(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('%', i);
        if (open == std::string::npos) break;
        size_t close = text.find('%', open + 1);
        if (close == std::string::npos) break;
        std::string name = text.substr(open + 1, close - open - 1);
        // An empty name, from "%%", is not looked up and counts as unknown.
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        out += text.substr(i, open - i);
        if (value) {
            out += value;
            i = close + 1;
        } else {
            // Not a known name: the first "%" stays, and the second may open a reference.
            out += '%';
            i = open + 1;
        }
    }
    return out + text.substr(std::min(i, text.size()));
}

// 0x01020304 becomes 0x04030201. The work is done unsigned so that the right shifts bring in zeros
// and not copies of the sign bit.
int32_t SwapByteOrder(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    return static_cast<int32_t>(((u & 0xFF) << 24) | ((u & 0xFF00) << 8) | ((u >> 8) & 0xFF00) | (u >> 24));
}

void clsRegistry::RequireKeyName(const std::string& KeyName) {
    if (KeyName.empty()) throw InvalidKeyName();
}

// Runs one operation and hands back its result. Callers see either the key-name error or
// kRegFailure, and the text of the first exception is dropped.
template <class F>
auto clsRegistry::Guard(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const InvalidKeyName&) {
        throw;
    } catch (const std::exception&) {
        throw KvError("CRegistry component failure", kRegFailure, kSource);
    }
}

bool clsRegistry::CreateKey(const std::string& KeyName) {
    RequireKeyName(KeyName);
    return Guard([&] {
        RegistryStore::Hive hive;
        if (!hive.Load()) return false;
        hive.Create(U(root_), KeyName);
        return hive.Save();
    });
}

bool clsRegistry::DeleteKey(const std::string& KeyName) {
    RequireKeyName(KeyName);
    return Guard([&] {
        RegistryStore::Hive hive;
        // A refused removal returns before Save, so the stored file is left as it was.
        if (!hive.Load() || !hive.Remove(U(root_), KeyName)) return false;
        return hive.Save();
    });
}

bool clsRegistry::DeleteValue(const std::string& KeyName, const std::string& ValueName) {
    RequireKeyName(KeyName);
    return Guard([&] {
        RegistryStore::Hive hive;
        if (!hive.Load()) return false;
        RegistryStore::Key* key = hive.Find(U(root_), KeyName);
        if (!key) return false;
        RegistryStore::Value* v = RegistryStore::Hive::FindValue(*key, ValueName);
        if (!v) return false;
        // FindValue points into the key's own vector, so the distance from its start is the index
        // to erase. The pointer must not be used afterwards.
        key->Values.erase(key->Values.begin() + (v - key->Values.data()));
        return hive.Save();
    });
}

int32_t clsRegistry::GetAllSubKeys(const std::string& KeyName, Table<std::string>& SubKeys) {
    // Emptied before the guarded part, so a failure does not leave names from an earlier call in
    // the table.
    SubKeys.Reset();
    return Guard([&] {
        RegistryStore::Hive hive;
        hive.Load();
        if (!hive.Find(U(root_), KeyName)) return 0;
        for (const std::string& name : hive.SubKeys(U(root_), KeyName)) SubKeys.Append(name);
        return SubKeys.Count();
    });
}

int32_t clsRegistry::GetAllValueNames(const std::string& KeyName, Table<std::string>& ValueNames) {
    ValueNames.Reset();
    return Guard([&] {
        RegistryStore::Hive hive;
        hive.Load();
        RegistryStore::Key* key = hive.Find(U(root_), KeyName);
        if (!key) return 0;
        for (const RegistryStore::Value& v : key->Values) ValueNames.Append(v.Name);
        return ValueNames.Count();
    });
}

RegistryValue clsRegistry::GetValue(const std::string& KeyName, const std::string& ValueName,
                                    const RegistryValue& Default) {
    // The return type is spelled out because the branches return different types, which the
    // variant has to take in.
    return Guard([&]() -> RegistryValue {
        RegistryStore::Hive hive;
        hive.Load();
        RegistryStore::Key* key = hive.Find(U(root_), KeyName);
        if (!key) return Default;
        const RegistryStore::Value* v = RegistryStore::Hive::FindValue(*key, ValueName);
        if (!v) return Default;
        const std::string& d = v->Data;
        // The stored type alone decides which alternative the caller gets; the type of Default
        // plays no part.
        switch (v->Type) {
        case REG_SZ:
        case REG_MULTI_SZ:
        case REG_EXPAND_SZ: {
            // The stored text ends with one NUL, which is not part of the value; a value stored
            // without any bytes is the empty text.
            std::string text = d.empty() ? std::string() : d.substr(0, d.size() - 1);
            return v->Type == REG_EXPAND_SZ ? ExpandEnvironment(text) : text;
        }
        case REG_DWORD: return FromLe32(d);
        // Bytes 0, 0, 1, 0 are first read as 0x00010000 and then swapped to 256.
        case REG_DWORD_BIG_ENDIAN: return SwapByteOrder(FromLe32(d));
        default: return std::vector<uint8_t>(d.begin(), d.end());
        }
    });
}

bool clsRegistry::KeyExists(const std::string& KeyName) {
    RequireKeyName(KeyName);
    return Guard([&] {
        RegistryStore::Hive hive;
        hive.Load();
        return hive.Find(U(root_), KeyName) != nullptr;
    });
}

// ValueType chooses the conversion, but the type stored may differ. Text asked for as type 1
// becomes type 2 if it holds a reference, and type 2 without one becomes type 1. A double or an
// empty variant fits none of the types.
bool clsRegistry::SetValue(const std::string& KeyName, const std::string& ValueName, const RegistryValue& Value,
                           int32_t ValueType) {
    RequireKeyName(KeyName);
    return Guard([&] {
        RegistryStore::Hive hive;
        if (!hive.Load()) return false;
        RegistryStore::Key& key = hive.Create(U(root_), KeyName);
        RegistryStore::Value v{ValueName, 0, {}};
        bool fits = true;
        switch (ValueType) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            std::string text;
            if (auto* s = std::get_if<std::string>(&Value)) text = *s;
            else if (auto* i = std::get_if<int32_t>(&Value)) text = std::to_string(*i);
            else if (auto* h = std::get_if<int16_t>(&Value)) text = std::to_string(*h);
            else if (auto* b = std::get_if<bool>(&Value)) text = *b ? "True" : "False";
            else fits = false;
            v.Type = HoldsReference(text) ? REG_EXPAND_SZ : REG_SZ;
            // The closing NUL is part of the data, and GetValue cuts it off again. Even an empty
            // text is therefore stored as one byte.
            v.Data = text + '\0';
            break;
        }
        case REG_BINARY:
            if (auto* b = std::get_if<std::vector<uint8_t>>(&Value)) {
                v.Type = REG_BINARY;
                v.Data.assign(b->begin(), b->end());
            } else {
                fits = false;
            }
            break;
        case REG_DWORD:
        case REG_DWORD_BIG_ENDIAN:
            // Both number codes are stored as type 4, so a value written as big-endian reads back
            // unswapped and unchanged.
            v.Type = REG_DWORD;
            if (auto* i = std::get_if<int32_t>(&Value)) v.Data = Le32(static_cast<uint32_t>(*i));
            else if (auto* h = std::get_if<int16_t>(&Value)) v.Data = Le32(static_cast<uint32_t>(static_cast<int32_t>(*h)));
            else fits = false;
            break;
        default: fits = false;
        }
        if (!fits) {
            // The key is created all the same.
            hive.Save();
            return false;
        }
        RegistryStore::Hive::Put(key, v);
        return hive.Save();
    });
}

// A result of 0 equals REG_NONE, so it cannot tell a missing value from one stored with that type.
int32_t clsRegistry::ValueType(const std::string& KeyName, const std::string& ValueName) {
    RequireKeyName(KeyName);
    return Guard([&] {
        RegistryStore::Hive hive;
        hive.Load();
        RegistryStore::Key* key = hive.Find(U(root_), KeyName);
        if (!key) return 0;
        const RegistryStore::Value* v = RegistryStore::Hive::FindValue(*key, ValueName);
        return v ? v->Type : 0;
    });
}
