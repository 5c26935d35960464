#pragma once
// Registry keys and values under one root key: test, create and delete keys, list sub-keys and
// value names, read a value converted by its type, write text, binary and 32-bit values. The
// registry is this platform's per-user store (util/RegistryStore.h).
//
// Errors raised carry the source "Kinevra.CRegistry": kRegInvalidKeyName when a member that
// needs a key name gets an empty one, kRegFailure for anything unexpected. What the store
// refuses (a missing key or value, a file it cannot write) shows in the result instead.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "util/Table.h"

inline constexpr int kRegInvalidKeyName = static_cast<int>(0x80044651u);  // -2147203503
inline constexpr int kRegFailure = static_cast<int>(0x80044653u);         // -2147203501

// Predefined root keys.
inline constexpr int32_t HKEY_CLASSES_ROOT = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u);
inline constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);
inline constexpr int32_t HKEY_USERS = static_cast<int32_t>(0x80000003u);

// Value type codes.
inline constexpr int32_t REG_NONE = 0;
inline constexpr int32_t REG_SZ = 1;
inline constexpr int32_t REG_EXPAND_SZ = 2;
inline constexpr int32_t REG_BINARY = 3;
inline constexpr int32_t REG_DWORD = 4;
inline constexpr int32_t REG_DWORD_BIG_ENDIAN = 5;
inline constexpr int32_t REG_LINK = 6;
inline constexpr int32_t REG_MULTI_SZ = 7;

// A value read or written: nothing, a number, a text or bytes.
using RegistryValue = std::variant<std::monostate, bool, int16_t, int32_t, double, std::string, std::vector<uint8_t>>;

class clsRegistry {
public:
    void Init(int32_t RootKey) { root_ = RootKey; }
    int32_t RootKey() const { return root_; }
    void SetRootKey(int32_t eKey) { root_ = eKey; }

    // Creates the key and any missing keys above it (an existing key is just opened).
    bool CreateKey(const std::string& KeyName);
    // Deletes a key that has no sub-keys.
    bool DeleteKey(const std::string& KeyName);
    // False when the key or the value is missing.
    bool DeleteValue(const std::string& KeyName, const std::string& ValueName);
    // Names of the direct sub-keys (SubKeys emptied first, positions 1..count); an empty
    // KeyName lists the root's own. 0 for a missing key.
    int32_t GetAllSubKeys(const std::string& KeyName, Table<std::string>& SubKeys);
    // Names of the key's values; the unnamed default value is listed as "" when it is set.
    int32_t GetAllValueNames(const std::string& KeyName, Table<std::string>& ValueNames);
    // The value converted by its type: texts (1, 7) without their final NUL, 2 with the
    // environment references expanded, 4 as stored, 5 with its bytes reversed, anything else
    // as its bytes. Default, unchanged, when the key or the value is missing. A text value
    // stored without any bytes reads as "".
    RegistryValue GetValue(const std::string& KeyName, const std::string& ValueName, const RegistryValue& Default);
    bool KeyExists(const std::string& KeyName);
    // Texts (1, 2) are stored as type 2 when they hold "%", something, "%", else as type 1;
    // bytes (3) as given; 16- and 32-bit integers (4, 5) as four little-endian bytes of type 4.
    // False for any other type code (the key is created all the same) and for a value that
    // does not fit the type.
    bool SetValue(const std::string& KeyName, const std::string& ValueName, const RegistryValue& Value,
                  int32_t ValueType);
    // The type code; 0 when the key or the value is missing.
    int32_t ValueType(const std::string& KeyName, const std::string& ValueName);

private:
    static void RequireKeyName(const std::string& KeyName);
    template <class F>
    static auto Guard(F&& f) -> decltype(f());

    int32_t root_ = HKEY_CLASSES_ROOT;
};

// The environment references (%NAME%) of a text replaced by their values; unknown names and a
// lone "%" stay as they are.
std::string ExpandEnvironment(const std::string& text);
// The four bytes of v in reverse order.
int32_t SwapByteOrder(int32_t v);
