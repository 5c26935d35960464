// No damaged file crashes the reader: every truncation of the full fixture model and a few
// thousand byte mutations of it end either in a model read from the file or in a reported
// failure with the default template in the file's place. A model the reader takes must also
// write and read back, so that nothing it accepts turns into a file it refuses.
#include <random>

#include "app/ModelTables.h"
#include "app/modFileIO.h"
#include "tests/support/FileIoFixture.h"

namespace {

class DamagedFile : public FileIoTest {
protected:
    void SetUp() override {
        FileIoTest::SetUp();
        full = ReadBytes(kModelData + "/full.kvm");
        ASSERT_GT(full.size(), 1000u);
    }

    // Reads bytes as a model file and checks how it ended; returns true when it was taken.
    bool Check(const std::string& bytes, const std::string& what) {
        prompt.Clear();
        const std::string path = dir.Write("damaged.kvm", bytes);
        Open(path);
        if (CurrentModel.ModelFile() == path) {
            // Taken: it writes and reads back without a word from the reader.
            if (!Save(dir.Path("rewritten.kvm"))) {
                ADD_FAILURE() << what << ": an accepted model could not be written: " << prompt.All();
                return true;
            }
            prompt.Clear();
            Open(dir.Path("rewritten.kvm"));
            EXPECT_EQ(CurrentModel.ModelFile(), dir.Path("rewritten.kvm")) << what << ": " << prompt.All();
            return true;
        }
        EXPECT_EQ(CurrentModel.ModelFile(), TemplatePath()) << what;
        EXPECT_GE(prompt.messages.size(), 1u) << what << ": a failure without a message";
        EXPECT_EQ(Bodies.Count(), 2) << what << ": the template did not replace the damaged model";
        EXPECT_EQ(Points.Count(), 0) << what;
        return false;
    }

    std::string full;
};

}  // namespace

TEST_F(DamagedFile, EveryTruncationEndsInAModelOrAReportedFailure) {
    int taken = 0;
    for (size_t n = 0; n < full.size(); ++n)
        if (Check(full.substr(0, n), "cut at " + std::to_string(n))) ++taken;
    // Only cuts inside the trailing blocks leave a readable file.
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, static_cast<int>(full.size()) / 4);
}

TEST_F(DamagedFile, ByteMutationsEndInAModelOrAReportedFailure) {
    std::mt19937 rng(20240314);
    const char special[] = {',', '"', '\r', '\n', '-', '.', 'E', '9', ' ', '\0', '\xff', 'x'};
    for (int i = 0; i < 1200; ++i) {
        std::string bytes = full;
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            size_t at = rng() % bytes.size();
            switch (rng() % 4) {
            case 0: bytes[at] = special[rng() % sizeof special]; break;
            case 1: bytes[at] = static_cast<char>(rng() % 256); break;
            case 2: bytes.erase(at, 1 + rng() % 8); break;
            default: bytes.insert(at, 1, special[rng() % sizeof special]); break;
            }
            if (bytes.empty()) bytes = ",";
        }
        Check(bytes, "mutation " + std::to_string(i));
        if (HasFailure()) break;
    }
}
