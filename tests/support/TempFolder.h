#pragma once
// A fresh folder for one test, made the program directory while the test runs and removed
// afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "util/modSafeFunctions.h"

class TempFolder {
public:
    explicit TempFolder(bool asProgramDirectory = true) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kvtest.XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
        dir_ = path_ + "/";
        if (asProgramDirectory) modSafeFunctions::SetAppDirectory(path_);
    }
    ~TempFolder() {
        modSafeFunctions::SetAppDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with its trailing separator.
    const std::string& Dir() const { return dir_; }
    std::string Path(const std::string& name) const { return dir_ + name; }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    // Copies files of the shipped resources (settings, template, material library, ...) in.
    void ProvideResources(std::initializer_list<std::string> names) const {
        for (const std::string& name : names)
            std::filesystem::copy_file(std::string(KINEVRA_RESOURCE_DIR) + "/" + name, Path(name));
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Number of entries in the folder (to see that no temporary file was left behind).
    int Entries() const {
        int n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path_)) ++n;
        return n;
    }

private:
    std::string path_, dir_;
};
