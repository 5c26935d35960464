#pragma once
// The program's own per-user settings (window positions, the translator's paths): text values
// under the application title and a section, kept in the per-user registry at
// HKEY_CURRENT_USER "Software\<application>\<section>".
#include <string>

namespace UserSettings {

// The stored text, or defaultValue when the section or the key is missing.
std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue = "");
// Stores the text; false when the store cannot be written.
bool SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value);

// The place a window of the program opens at: "MainLeft" and "MainTop" of the program's
// section "Settings", which the main window writes when it closes and the translator's windows
// read (and the translator's wizard writes too). Both writers store twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;
struct WindowPlace {
    int Left = 0, Top = 0;  // pixels
};
// Stores a window's left and top, given in pixels.
bool StoreWindowPlace(int leftPixels, int topPixels);
// The stored left and top in pixels. A key that is missing, or holds no position a screen can
// have (not a number as a whole, beyond a million pixels from the origin, "1e309"), counts as
// the default 100 twips.
WindowPlace StoredWindowPlace();

// Reads the store once, so that a store that cannot be read is said at start-up, not first when
// the program closes. False when it cannot be read.
bool CheckStore();

}  // namespace UserSettings
