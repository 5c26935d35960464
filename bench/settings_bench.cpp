// Cost of reading the settings file at start-up: a unit section of 32767 units, and the unit
// sections of a settings file of 4 MiB; and of loading a plot-data file of 32767 cases.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/clsUnitConvertion.h"
#include "results/PlotDataStore.h"
#include "util/UserPrompt.h"
#include "util/modSafeFunctions.h"

namespace {

// A program folder of its own, with the settings file given.
class Folder {
public:
    Folder() {
        // mkdtemp overwrites the X characters in place, so it needs a writable string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "kvbench.XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
        modSafeFunctions::SetAppDirectory(path_);
    }
    ~Folder() {
        modSafeFunctions::SetAppDirectory("");
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string p = path_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned. Binary mode keeps CR LF as given.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::string path_;
};

// Units count from 0 and factors from 1: a count of 2 gives Unit0=u0, Conv0=1, Unit1=u1, Conv1=2.
std::string UnitSection(const std::string& kind, int count) {
    std::string s = "[" + kind + "]\r\nCount=" + std::to_string(count) + "\r\n";
    for (int i = 0; i < count; ++i)
        s += "Unit" + std::to_string(i) + "=u" + std::to_string(i) + "\r\nConv" + std::to_string(i) + "=" +
             std::to_string(i + 1) + "\r\n";
    return s;
}

void BM_UnitSectionOf32767Units(benchmark::State& state) {
    Folder f;
    f.Write("Kinevra.ini", UnitSection("Distance", 32767));
    for (auto _ : state) {
        // A new object in each pass makes every iteration start without units; the file is written
        // once, outside the timed loop.
        clsUnitConvertion units;
        units.UnitType("Distance");
        if (units.Count() != 32767) state.SkipWithError("units missing");
    }
}
BENCHMARK(BM_UnitSectionOf32767Units)->Unit(benchmark::kMillisecond);

void BM_UnitsOfA4MiBSettingsFile(benchmark::State& state) {
    Folder f;
    std::string text = UnitSection("Force", 4) + UnitSection("Distance", 5);
    // The wanted sections stand first and filler of a little over 200 bytes a section follows,
    // until the text reaches 4194304 bytes.
    for (int i = 0; text.size() < (4u << 20); ++i) text += "[Filler" + std::to_string(i) + "]\r\nKey=" + std::string(200, 'x') + "\r\n";
    f.Write("Kinevra.ini", text);
    for (auto _ : state) {
        clsUnitConvertion force, distance;
        force.UnitType("Force");
        distance.UnitType("Distance");
        if (force.Count() != 4 || distance.Count() != 5) state.SkipWithError("units missing");
    }
}
BENCHMARK(BM_UnitsOfA4MiBSettingsFile)->Unit(benchmark::kMillisecond);

void BM_PlotFileOf32767Cases(benchmark::State& state) {
    Folder f;
    std::string text = "32767\r\n";
    // 85 lines for each case make 2785195 lines of 13 bytes, about 36 MB.
    for (int k = 0; k < 32767 * 85; ++k) text += "1.5,-2.25,3\r\n";
    const std::string path = f.Write("large.plt", text);
    for (auto _ : state) {
        if (!modSDFIO::LoadPlotData(2, path)) state.SkipWithError("not loaded");
        // Empties the global store so that the next load does not start from a filled one; this
        // reset is inside the timed loop and counts in the result.
        PlotDataStore = PlotDataStoreType();
    }
}
BENCHMARK(BM_PlotFileOf32767Cases)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
