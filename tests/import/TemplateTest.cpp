// The plug-in's template: the shipped file is what the program's writer makes of its tables, and
// the plug-in's own reader takes it, the older layouts, and damaged files with one message each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/ModelTables.h"
#include "tests/import/ImportFixture.h"

using namespace OstrelImport;

namespace {

const std::string kTemplateName = "Model_Template.wqz";

// The template's tables: the default template's, with the older product's axes (the identity)
// and a picture file that names no folder.
void BuildPlugInTemplate() {
    BuildDefaultTemplate();
    AxisMatrix = AxisMatrixType();
    AxisLabels = {"", "X", "Y", "Z"};
    ProjectHeader.PictureFile = "Suspension.bmp";
}

class TemplateTest : public ImportTest {
protected:
    std::string Shipped() { return ReadBytes(kPluginResources + "/" + kTemplateName); }
    // Reads a file through the plug-in's reader.
    bool Read(const std::string& path) {
        ModelFile = path;
        return OstrelImport::modFileIO::OpenModelFile();
    }
    bool ReadTemplate(const std::string& bytes) {
        dir.Write("plugins/" + kTemplateName, bytes);
        return Read(TemplateFilePath());
    }
    // The shipped template with one text replaced.
    std::string Edited(const std::string& from, const std::string& to) {
        std::string t = Shipped();
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    }
};

TEST_F(TemplateTest, TheShippedTemplateIsWhatTheWriterMakes) {
    BuildPlugInTemplate();
    ASSERT_TRUE(Save(dir.Path("made.wqz"))) << prompt.All();
    const std::string shipped = kPluginResources + "/" + kTemplateName;
    if (std::getenv("KINEVRA_REGENERATE_FIXTURES")) std::ofstream(shipped, std::ios::binary) << dir.Read("made.wqz");
    EXPECT_EQ(ReadBytes(shipped), dir.Read("made.wqz")) << "regenerate with KINEVRA_REGENERATE_FIXTURES=1";

    ASSERT_TRUE(Read(TemplateFilePath())) << prompt.All();
    EXPECT_TRUE(prompt.messages.empty()) << prompt.All();
    EXPECT_EQ(Template.CurrentRunType, "Ride");
    EXPECT_TRUE(Template.LoadCases.empty());
    EXPECT_TRUE(Template.LogBook.empty());
    EXPECT_TRUE(Template.LeafSpringTables.empty());
    ASSERT_EQ(Template.Relationships.size(), 4u);
    EXPECT_EQ(Template.Relationships[1].Name, "Symmetric-1");
    EXPECT_EQ(Template.Relationships[1].At(1, 1), -1.0f);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(Template.AxisMatrix(r, c), r == c ? 1.0f : 0.0f);
    EXPECT_EQ(Template.CFactor, 10.0);
    EXPECT_EQ(Template.ProjectHeader.PictureFile.find('/'), std::string::npos);
}

// Each damage ends in one message of the reader's table; the template is not read again.
TEST_F(TemplateTest, ADamagedTemplateIsReportedOnce) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a word for the bodies count", Edited("\r\n2\r\n-1,\"Ground\"", "\r\n\"two\"\r\n-1,\"Ground\""),
         "Error loading Model File, File Formatted Incorrectly.\r\n\r\nProblem occurred reading the Cover section."},
        {"a bodies count of 40000", Edited("\r\n2\r\n-1,\"Ground\"", "\r\n40000\r\n-1,\"Ground\""),
         "Error in Model File, File isn't Format Correctly.\r\nStarting point to look for the problem in Cover or above that."},
        {"cut after the bodies", Shipped().substr(0, Shipped().find("-6,\"Ground(SYM)\",-1,\"\",0\r\n") + 25),
         "Model file is incomplete.\r\nLast Complete Section Read\r\nBodies"},
    };
    for (const Case& c : cases) {
        prompt.Clear();
        EXPECT_FALSE(ReadTemplate(c.bytes)) << c.what;
        ASSERT_EQ(prompt.messages.size(), 1u) << c.what << "\n" << prompt.All();
        EXPECT_EQ(prompt.Last(), c.message) << c.what;
    }

    prompt.Clear();
    std::filesystem::remove(TemplateFilePath());
    EXPECT_FALSE(Read(TemplateFilePath()));
    EXPECT_EQ(prompt.All(), "Template File Missing\n");
}

TEST_F(TemplateTest, AnotherFileThatCannotBeReadFallsBackOnTheTemplate) {
    prompt.Clear();
    EXPECT_FALSE(Read(dir.Path("missing.kvm")));
    EXPECT_EQ(prompt.Last(), "File Doesn't Exist\r\nCheck File Name.");
    EXPECT_EQ(ModelFile, TemplateFilePath());
    EXPECT_EQ(Template.CurrentRunType, "Ride");  // the template was read in its place

    prompt.Clear();
    EXPECT_FALSE(Read(dir.Path("no/such/folder/model.kvm")));
    EXPECT_EQ(prompt.Last(), "Path Not found\r\nFile didn't Load");
}

TEST_F(TemplateTest, OlderLayoutsAndOptionalItemsAreRead) {
    // No header flag: the tenth item is the note.
    ASSERT_TRUE(ReadTemplate(Edited("\"FALSE\"\r\n\"\"\r\n", "\"A note\"\r\n"))) << prompt.All();
    EXPECT_EQ(Template.ProjectHeader.HeaderFlag, "FALSE");
    EXPECT_EQ(Template.ProjectHeader.HeaderNote, "A note");

    // A run-type item that is a number is the load-case count.
    ASSERT_TRUE(ReadTemplate(Edited("\"Ride\"\r\n0\r\n", "2\r\n\"Z 1\"\r\n\"Z 2\"\r\n"))) << prompt.All();
    EXPECT_EQ(Template.CurrentRunType, "");
    ASSERT_EQ(Template.LoadCases.size(), 2u);
    EXPECT_EQ(Template.LoadCases[1], "Z 2");

    // A relationship count of 0 gives the four built-in relationships.
    std::string noRelationships = Shipped();
    const size_t rel = noRelationships.find("4\r\n\"Equal\"");
    ASSERT_NE(rel, std::string::npos);
    const size_t settings = noRelationships.find("\"SETTINGS\"");
    noRelationships.replace(rel, settings - rel, "0\r\n");
    ASSERT_TRUE(ReadTemplate(noRelationships)) << prompt.All();
    ASSERT_EQ(Template.Relationships.size(), 4u);
    EXPECT_EQ(Template.Relationships[3].Name, "Symmetric-3");
    EXPECT_EQ(Template.Relationships[3].At(3, 3), -1.0f);
    EXPECT_EQ(Template.Relationships[3].Number, 4);

    // A relationship record may start with its number.
    ASSERT_TRUE(ReadTemplate(Edited("\"Equal\",1,0,0,0,0,1,0,0,0,0,1,0,1", "1,\"Equal\",1,0,0,0,0,1,0,0,0,0,1,0")))
        << prompt.All();
    EXPECT_EQ(Template.Relationships[0].Name, "Equal");
    EXPECT_EQ(Template.Relationships[0].Number, 1);

    // The view's third record follows the distance unit of the older file.
    Template.ModelUnits.DistanceLabel = "in";
    ASSERT_TRUE(ReadTemplate(Shipped()));
    EXPECT_FLOAT_EQ(Template.ViewSettings.Record3, 78.74f);
    Template.ModelUnits.DistanceLabel = "mm";
    ASSERT_TRUE(ReadTemplate(Shipped()));
    EXPECT_FLOAT_EQ(Template.ViewSettings.Record3, 2000.0f);
}

TEST_F(TemplateTest, TrailingItemsAndLeafSprings) {
    // Everything after the vehicle values is optional.
    std::string bare = Shipped();
    const size_t cfactor = bare.rfind("10\r\n0\r\n0\r\n0\r\n0\r\n");
    ASSERT_NE(cfactor, std::string::npos);
    bare.erase(cfactor);
    ASSERT_TRUE(ReadTemplate(bare + "2.5\r\n")) << prompt.All();
    EXPECT_EQ(Template.CFactor, 10.0);
    EXPECT_EQ(Template.InitialCamber, 2.5);
    EXPECT_EQ(Template.InitialToe, 0.0);
    ASSERT_TRUE(ReadTemplate(bare + "10\r\n1.5\r\n0.2\r\n")) << prompt.All();
    EXPECT_EQ(Template.InitialCamber, 1.5);
    EXPECT_EQ(Template.InitialToe, 0.2);

    std::string leaf = bare + "10\r\n0\r\n0\r\n0\r\n1\r\n1\r\n16\r\n";
    for (int j = 1; j <= 17; ++j) leaf += "1,2,3,4,5\r\n";
    prompt.Clear();
    EXPECT_FALSE(ReadTemplate(leaf));
    EXPECT_EQ(prompt.All(), "Error in Loading Model\r\nError Number 9\n");
}

}  // namespace
