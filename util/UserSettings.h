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

}  // namespace UserSettings
