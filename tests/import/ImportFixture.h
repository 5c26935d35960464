#pragma once
// A program folder for the main program and a library folder of the plug-in's own (its settings
// file and template copied in), an .orl text written to a file, and the headless conversion the
// import dialog runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plugins/import/OstrelObjects.h"
#include "plugins/import/TemplateModel.h"
#include "plugins/import/clsImportOstrel.h"
#include "tests/support/FileIoFixture.h"

inline const std::string kPluginResources = std::string(KINEVRA_RESOURCE_DIR) + "/plugins";
inline const std::string kOstrelData = std::string(KINEVRA_TEST_DATA_DIR) + "/ostrel";

class ImportTest : public FileIoTest {
protected:
    void SetUp() override {
        FileIoTest::SetUp();
        std::filesystem::create_directories(dir.Path("plugins"));
        for (const char* name : {"OstrelImport.ini", "Model_Template.wqz"})
            if (std::filesystem::exists(kPluginResources + "/" + name))
                std::filesystem::copy_file(kPluginResources + "/" + name, dir.Path("plugins/") + name);
        OstrelImport::SetLibraryFolder(dir.Path("plugins"));
        OstrelImport::Template = OstrelImport::TemplateTables();
    }
    void TearDown() override {
        OstrelImport::SetLibraryFolder("");
        FileIoTest::TearDown();
    }

    // Writes an .orl text (lines joined by CR LF) and returns its path.
    std::string Orl(const std::string& name, const std::string& text) {
        std::string crlf;
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        return dir.Write(name, crlf);
    }

    // The converter after the readers and every conversion step have run on the file.
    std::unique_ptr<OstrelImport::clsImportOstrel> Converted(const std::string& path, int failedSteps = 0) {
        auto c = std::make_unique<OstrelImport::clsImportOstrel>();
        c->SetPathFileName(path);
        int failed = 0;
        for (const OstrelImport::ConversionStep& step : OstrelImport::ConversionSteps()) {
            try {
                step.run(*c);
            } catch (const KvError& e) {
                ++failed;
                prompt.messages.push_back({std::string(e.what()) + " at line " + std::to_string(step.line) + " (" +
                                               e.Source() + ")",
                                           MsgButtons::OK, MsgIcon::None, ""});
            }
        }
        EXPECT_EQ(failed, failedSteps) << prompt.All();
        return c;
    }

    // A point of the converted model by its number; nullptr when there is none.
    static std::shared_ptr<OstrelImport::clsPoint> Point(const OstrelImport::clsImportOstrel& c, int number) {
        for (const auto& body : *c.ConvertedBodies)
            for (const auto& p : *body.second->Points)
                if (p.second->PointNumber() == number) return p.second;
        return nullptr;
    }
};
