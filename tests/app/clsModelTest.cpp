/*
 * Checks how clsModel splits a model path into folder and name, joins it again when one part is
 * set alone, and derives the template flags from it. Only the default folder, the caption callback
 * and the read-only query reach beyond the object itself. The callback is static and so shared by
 * all objects, which is why the test that sets it also removes it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "util/KvError.h"
#include "app/clsModel.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(clsModelTest, NewObjectNamesTheDefaultTemplate) {
    // Has to exist before the model, because a new object takes this folder as its directory.
    TempFolder t;
    clsModel m;
    EXPECT_EQ(m.ModelFileName(), "Model_Template.kvx");
    EXPECT_EQ(m.ModelDirectory(), t.Dir());
    EXPECT_EQ(m.ModelFile(), t.Path("Model_Template.kvx"));
    EXPECT_TRUE(m.TemplateFile());
    EXPECT_TRUE(m.ModelTemplate());
    EXPECT_EQ(m.ModelFileNameNoExt(), "Model_Template");
}

TEST(clsModelTest, SettingThePathSplitsItAtTheLastSeparator) {
    // The template flag needs only "kvx" in the name, in any case and not just as extension, so
    // my_kvx_notes.kvm counts. The default template is matched with its exact case, so
    // model_template.kvx does not.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        bool templateFile;
        bool defaultTemplate;
    } cases[] = {
        {"C:\\Models\\Front.kvm", "C:\\Models\\", "Front.kvm", false, false},
        {"/home/eng/models/Front.kvm", "/home/eng/models/", "Front.kvm", false, false},
        {"Front.kvm", "", "Front.kvm", false, false},
        {"/m/my_kvx_notes.kvm", "/m/", "my_kvx_notes.kvm", true, false},
        {"/m/model_template.kvx", "/m/", "model_template.kvx", true, false},
        {"/m/Model_Template.kvx", "/m/", "Model_Template.kvx", true, true},
        {"/m/rear.KvX", "/m/", "rear.KvX", true, false},
    };
    for (const auto& c : cases) {
        clsModel m;
        m.SetModelFile(c.path);
        EXPECT_EQ(m.ModelFile(), c.path);
        EXPECT_EQ(m.ModelDirectory(), c.folder) << c.path;
        EXPECT_EQ(m.ModelFileName(), c.name) << c.path;
        EXPECT_EQ(m.TemplateFile(), c.templateFile) << c.path;
        EXPECT_EQ(m.ModelTemplate(), c.defaultTemplate) << c.path;
    }
    clsModel m;
    m.SetModelFile("C:\\Models\\Front.kvm");
    EXPECT_EQ(m.ModelFileNameNoExt(), "Front");
}

TEST(clsModelTest, FolderAndNameAloneRebuildThePathByPlainJoining) {
    clsModel m;
    m.SetModelFile("/a/Front.kvm");
    m.SetModelDirectory("D:\\Work");
    // No separator is added: "D:\Work" and "Front.kvm" become "D:\WorkFront.kvm". A caller has to
    // pass the folder with its trailing separator.
    EXPECT_EQ(m.ModelFile(), "D:\\WorkFront.kvm");
    EXPECT_FALSE(m.TemplateFile());
    m.SetModelFileName("Base.kvx");
    EXPECT_EQ(m.ModelFile(), "D:\\WorkBase.kvx");
    EXPECT_TRUE(m.TemplateFile());
    // Setting the folder keeps the template flag as it was.
    m.SetModelDirectory("/b/");
    EXPECT_TRUE(m.TemplateFile());
}

TEST(clsModelTest, OnlySettingThePathChangesTheCaption) {
    std::vector<std::string> captions;
    clsModel::SetCaptionSink([&](const std::string& c) { captions.push_back(c); });
    clsModel m;
    m.SetModelFile("/a/Front.kvm");
    m.SetModelDirectory("/b/");
    m.SetModelFileName("x.kvm");
    // The callback holds a reference to the local vector, so it must be removed before the test
    // ends. The path set afterwards is therefore not recorded.
    clsModel::SetCaptionSink(nullptr);
    m.SetModelFile("/c/y.kvm");
    EXPECT_EQ(captions, std::vector<std::string>{"/a/Front.kvm"});
}

TEST(clsModelTest, ShortNameAndMissingFileRaise) {
    TempFolder t;
    clsModel m;
    // Three characters are too few to hold an extension such as ".kvm", and no file of this name
    // exists, so both calls throw.
    m.SetModelFile(t.Path("abc"));
    EXPECT_THROW(m.ModelFileNameNoExt(), KvError);
    EXPECT_THROW(m.ReadOnly(), KvError);
    m.SetModelFile(t.Write("Front.kvm", "x"));
    EXPECT_FALSE(m.ReadOnly());
    // The path is not set again, so ReadOnly has to look at the file at each call rather than
    // remember its first answer.
    chmod(t.Path("Front.kvm").c_str(), 0444);
    EXPECT_TRUE(m.ReadOnly());
}

}  // namespace
