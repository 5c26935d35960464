/*
 * Reads and writes single text settings, and builds the stored window position on top of them.
 * Each call loads the whole store into its own hive, and a save writes it back before returning,
 * so no state is kept between calls. Positions are pixels for callers and twips in the store.
 */
#include "util/UserSettings.h"

#include <cmath>

#include "util/NumberFormat.h"
#include "util/RegistryStore.h"
#include "util/UserPrompt.h"
#include "util/clsRegistry.h"

namespace UserSettings {

namespace {
// Settings are stored as plain texts: a value that happens to hold "%...%" is not an
// environment reference and must read back as written.
std::string KeyOf(const std::string& appName, const std::string& section) {
    return "Software\\" + appName + "\\" + section;
}
}  // namespace

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    RegistryStore::Hive hive;
    // The result can be ignored: a store that cannot be read leaves the hive empty, and the
    // default is returned.
    hive.Load();
    RegistryStore::Key* k = hive.Find(static_cast<uint32_t>(HKEY_CURRENT_USER), KeyOf(appName, section));
    if (!k) return defaultValue;
    const RegistryStore::Value* v = RegistryStore::Hive::FindValue(*k, key);
    if (!v || (v->Type != REG_SZ && v->Type != REG_EXPAND_SZ)) return defaultValue;
    // Leaves off the last byte, the zero that SaveSetting adds: "abc" is stored as four bytes.
    // Empty data is handled apart, since its size less one would wrap around.
    return v->Data.empty() ? std::string() : v->Data.substr(0, v->Data.size() - 1);
}

bool SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value) {
    RegistryStore::Hive hive;
    if (!hive.Load()) return false;
    RegistryStore::Key& k = hive.Create(static_cast<uint32_t>(HKEY_CURRENT_USER), KeyOf(appName, section));
    RegistryStore::Hive::Put(k, {key, REG_SZ, value + '\0'});
    return hive.Save();
}

namespace {
const char* const kPlaceSection = "Settings";

// A stored coordinate in pixels; the default (100 twips) for anything that is no screen position.
int StoredCoordinate(const char* key) {
    const double kDefaultTwips = 100, kMostPixels = 1e6;
    double twips = 0;
    // The limit is 1e6 * 15 = 15,000,000 twips to either side. Written as a negated comparison, it
    // also turns away NaN, for which every comparison is false. The default of 100 twips gives 100
    // / 15 = 6.67, rounded to 7 pixels.
    if (!ParseNumber(GetSetting(kAppTitle, kPlaceSection, key, ""), twips) || !(std::fabs(twips) <= kMostPixels * kTwipsPerPixel))
        twips = kDefaultTwips;
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
}  // namespace

bool StoreWindowPlace(int leftPixels, int topPixels) {
    // Both are saved before either result is tested, so a failure with the left does not skip the
    // top. 40 pixels are stored as "600".
    const bool left = SaveSetting(kAppTitle, kPlaceSection, "MainLeft", std::to_string(static_cast<long>(leftPixels) * kTwipsPerPixel));
    const bool top = SaveSetting(kAppTitle, kPlaceSection, "MainTop", std::to_string(static_cast<long>(topPixels) * kTwipsPerPixel));
    return left && top;
}

WindowPlace StoredWindowPlace() { return {StoredCoordinate("MainLeft"), StoredCoordinate("MainTop")}; }

bool CheckStore() {
    RegistryStore::Hive hive;
    return hive.Load();
}

}  // namespace UserSettings
