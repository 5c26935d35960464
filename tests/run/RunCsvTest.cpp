// What the headless solve driver does: the standard load cases of a run type written from the
// stored inputs, both example models solved through the run, and the results as CSV.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/clsModel.h"
#include "app/modFileIO.h"
#include "solver/RunCsv.h"
#include "tests/run/RunFixture.h"
#include "tests/support/ExampleModelFile.h"

namespace {

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> f;
    std::string cur;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cur += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    f.push_back(cur);
    return f;
}

class RunCsvTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        folder.ProvideResources({"Material.Mat", "Model_Template.kvx"});
    }
    void Open(const std::string& name) {
        const std::string file = OpenExampleModel(name);
        ASSERT_EQ(CurrentModel.ModelFile(), file);
        ASSERT_TRUE(prompt.messages.empty()) << prompt.All();
    }
    static std::vector<std::vector<std::string>> Csv() {
        std::ostringstream out;
        modRun::WriteResultsCsv(out);
        std::vector<std::vector<std::string>> rows;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) rows.push_back(SplitCsv(line));
        return rows;
    }
};

TEST_F(RunCsvTest, BothExamplesSolveTheirRunsAndPrintEveryPointAndDesignFactor) {
    struct Run {
        const char* model;
        const char* runType;  // "" for the cases the file holds
    };
    const Run runs[] = {{"Front Double Wishbone.kvm", ""},  {"Front Double Wishbone.kvm", "Ride"},
                        {"Front Double Wishbone.kvm", "Steering"}, {"Rear Solid Axle.kvm", ""},
                        {"Rear Solid Axle.kvm", "Roll"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(std::string(r.model) + " / " + r.runType);
        Restart();
        Open(r.model);
        if (*r.runType) {
            ASSERT_TRUE(modRun::WriteStandardLoadCases(r.runType)) << prompt.All();
            EXPECT_EQ(CurrentRunType, r.runType);
        }
        ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
        EXPECT_TRUE(prompt.messages.empty()) << prompt.All();

        const auto rows = Csv();
        std::map<std::string, int> points, sdfs;
        for (const auto& f : rows) {
            ASSERT_EQ(f.size(), 6u);
            int c = 0;
            for (int j = 1; j <= LoadCases.Count(); ++j)
                if (LoadCases[j] == f[1]) c = j;
            ASSERT_GT(c, 0) << f[1];
            if (f[0] == "point") {
                ++points[f[1]];
                const int p = Module1::FindPnt(std::atoi(f[2].c_str()));
                ASSERT_GT(p, 0);
                // Full precision: the printed number reads back as the filed one.
                for (int k = 1; k <= 3; ++k) EXPECT_EQ(std::strtod(f[2 + k].c_str(), nullptr), CasePointPositions(c, p, k));
            } else {
                ASSERT_EQ(f[0], "sdf");
                ++sdfs[f[1]];
                const int n = std::atoi(f[2].c_str());
                for (int k = 1; k <= 3; ++k) EXPECT_EQ(std::strtod(f[2 + k].c_str(), nullptr), SdfValues(c, n, k));
            }
        }
        EXPECT_EQ(static_cast<int>(points.size()), LoadCases.Count());
        for (const auto& [name, n] : points) EXPECT_EQ(n, Points.Count()) << name;
        for (const auto& [name, n] : sdfs) EXPECT_EQ(n, 93) << name;
        EXPECT_EQ(sdfs.size(), points.size());
    }
}

TEST_F(RunCsvTest, IntermediateStepsAreLeftOutAndNamesWithCommasQuoted) {
    Open("Rear Solid Axle.kvm");
    ASSERT_EQ(Solve(), modRun::RunOutcome::Completed) << prompt.All();
    LoadCases[1] = " ";
    LoadCases[2] = "Z \"1,250.00\"";
    std::ostringstream out;
    modRun::WriteResultsCsv(out);
    const std::string text = out.str();
    EXPECT_EQ(text.find("point, ,"), std::string::npos);
    EXPECT_EQ(text.find("point,\"Z \"\"1,250.00\"\"\"," + std::to_string(Points[1].PointNumber) + ","), 0u);
    for (const auto& f : Csv()) EXPECT_NE(f[1], " ");
}

TEST_F(RunCsvTest, UnknownRunTypeIsRefusedAndTheCasesKept) {
    Open("Rear Solid Axle.kvm");
    const int cases = LoadCases.Count();
    EXPECT_FALSE(modRun::WriteStandardLoadCases("Sideways"));
    EXPECT_EQ(prompt.Last(), "Unknown run type: Sideways");
    EXPECT_EQ(LoadCases.Count(), cases);
}

}  // namespace
