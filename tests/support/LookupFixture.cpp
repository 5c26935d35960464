/*
 * Writes the settings text to a randomly numbered temp folder, which stays the program directory
 * until the destructor resets it.
 */
#include "tests/support/LookupFixture.h"

#include <fstream>
#include <random>

#include "util/modSafeFunctions.h"

SettingsDir::SettingsDir(const std::string& ini) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("kinevra-lookup-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    std::string text;
    for (char c : ini) {
        if (c == '\n') text += '\r';
        text += c;
    }
    std::ofstream(dir_ / "Kinevra.ini", std::ios::binary) << text;
    modSafeFunctions::SetAppDirectory(dir_.string());
}

SettingsDir::~SettingsDir() {
    modSafeFunctions::SetAppDirectory("");
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}
