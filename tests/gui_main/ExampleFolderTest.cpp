// "Choose File > Open and open Front Double Wishbone.kvm from the folder examples beside the
// program", as the manual's first chapter says: the program folder as the build makes it, File >
// Open's first folder, and the example opened from there.
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <filesystem>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "tests/gui_main/MainWindowFixture.h"
#include "ui_frmMain.h"

namespace {

namespace fs = std::filesystem;

class ExampleFolderTest : public FreshMainWindow {
protected:
    void SetUp() override {
        FreshMainWindow::SetUp();
        // The examples as the build put them beside the program.
        const fs::path built = fs::path(KINEVRA_BINARY_DIR) / "examples";
        ASSERT_TRUE(fs::is_directory(built)) << "the build made no folder " << built;
        fs::copy(built, dir.Path("examples"), fs::copy_options::recursive);
    }
};

TEST_F(ExampleFolderTest, FileOpenStartsBesideTheProgramWhereTheExamplesFolderHoldsTheExample) {
    // At start-up the model is the template beside the program.
    ASSERT_EQ(CurrentModel.ModelFile(), dir.Path(kDefaultTemplateName));
    std::string firstFolder;
    std::vector<std::string> listed;
    clsFileOpenSaveDialog::testAnswer = [&](const clsFileOpenSaveDialog& d, long) {
        firstFolder = d.InitialDir();
        // What the user sees in that folder, then in its examples folder.
        for (const auto& e : fs::directory_iterator(firstFolder)) listed.push_back(e.path().filename().string());
        const fs::path chosen = fs::path(firstFolder) / "examples" / "Front Double Wishbone.kvm";
        return std::optional<std::vector<std::string>>({chosen.string()});
    };
    win->ui()->mnuFileOpen->trigger();
    WindowTest::Settle();
    ASSERT_FALSE(firstFolder.empty()) << "File > Open showed no dialog";
    EXPECT_EQ(fs::canonical(firstFolder), fs::canonical(dir.Dir()));
    EXPECT_NE(std::find(listed.begin(), listed.end(), "examples"), listed.end());
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    const std::string example = (fs::path(dir.Dir()) / "examples" / "Front Double Wishbone.kvm").string();
    EXPECT_EQ(fs::canonical(CurrentModel.ModelFile()), fs::canonical(example));
    EXPECT_GT(Points.Count(), 20);
    EXPECT_GT(Assemblies.Count(), 10);
}

}  // namespace
