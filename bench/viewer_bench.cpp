// Frame time and memory of the model viewer animating each example's solved ride run in the real
// viewer window (an X display is needed: run it under xvfb-run). Every frame is the animation
// timer's step (placement of the scene) and the paint of the ports it marked, the window shown
// once; with --each-port, a synchronous repaint of each shown port, each shown on its own.
//   viewer_bench [--frames N] [--warmup N] [--ports 1,4] [--example NAME] [--slow-coils]
//                [--each-port] [--size WxH] [--cycles N]
// prints one line per example and port count: median and 90th percentile frame time, resident
// memory after the warm-up and after the last frame, the peak, and the meshes the engine holds
// (live and in all) and, where the renderer counts them, its GPU meshes, then the threads (those of
// the software renderer, and how many took any time in the timed frames).
// With --cycles N, the viewer's life over a working day instead: N times Draw, in each --ports
// count of ports in turn --frames frames of the animation after --warmup, Close Viewer; one line
// per cycle with the resident memory after the close and the threads while the viewer was open
// (in the last count), those of the software renderer apart from the program's own.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/ModelTables.h"
#include "app/clsModel.h"
#include "app/gui/WindowRegistry.h"
#include "app/gui/frmMain.h"
#include "bench/CountingPrompt.h"
#include "solver/Run.h"
#include "solver/RunCsv.h"
#include "tests/support/ExampleModelFile.h"
#include "tests/support/TempFolder.h"
#include "tools/ExampleModels.h"
#include "ui_frmViewer.h"
#include "util/RegistryStore.h"
#include "view3d/control/gui/VelkControl.h"
#include "view3d/viewer/gui/frmViewer.h"

namespace {

// kB of a line of /proc/self/status ("VmRSS", "VmHWM").
long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size() + 1);
    return -1;
}

// The process's threads by id, with their names ("comm") and the time they ran, from /proc.
struct Task {
    std::string name;
    long long ranNs = 0;
};
std::map<int, Task> Tasks() {
    std::map<int, Task> tasks;
    DIR* d = opendir("/proc/self/task");
    if (!d) return tasks;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const std::string dir = std::string("/proc/self/task/") + e->d_name;
        Task t;
        std::ifstream comm(dir + "/comm");
        std::getline(comm, t.name);
        std::ifstream sched(dir + "/schedstat");
        sched >> t.ranNs;
        tasks[std::atoi(e->d_name)] = t;
    }
    closedir(d);
    return tasks;
}

// The threads, told apart: Mesa's software renderer names its rasterizer threads "llvmpipe-N"
// and its shader-cache threads "<program>:disk$N"; its compute threads keep the name of the thread
// that made the renderer, the program's (the control names its ports' threads only after), so
// they are the threads of that name the program did not have before the viewer. Those that ran
// are the ones that took any time since the look "since".
struct Threads {
    int all = 0, rasterizer = 0, compute = 0, cache = 0, ports = 0;
    int ran = 0, ranRenderer = 0, ranPorts = 0;
    int Renderer() const { return rasterizer + compute + cache; }
    int Program() const { return all - Renderer(); }
};

Threads CountThreads(const std::map<int, Task>& before, const std::map<int, Task>& since = {}) {
    std::ifstream in("/proc/self/comm");
    std::string program;
    std::getline(in, program);
    Threads t;
    for (const auto& [tid, task] : Tasks()) {
        const std::string& name = task.name;
        ++t.all;
        bool renderer = true, port = false;
        if (name.rfind("llvmpipe-", 0) == 0) ++t.rasterizer;
        else if (name.find(":disk$") != std::string::npos) ++t.cache;
        else if (name == program && !before.count(tid)) ++t.compute;
        else renderer = false;
        if (name == "kinevra-port") {
            ++t.ports;
            port = true;
        }
        auto was = since.find(tid);
        if (!since.empty() && task.ranNs > (was == since.end() ? 0 : was->second.ranNs)) {
            ++t.ran;
            t.ranRenderer += renderer;
            t.ranPorts += port;
        }
    }
    return t;
}

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

struct Options {
    int frames = 300, warmup = 20, width = 1300, height = 909;
    std::vector<int> ports{1, 4};
    std::string example;
    bool slowCoils = false;
    bool eachPort = false;  // a repaint of its own for each port, each shown on its own
    int cycles = 0;         // opens and closes of the viewer instead of one long animation
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

int LiveMeshes(VelkControl& c) {
    int n = 0;
    for (auto& m : c.Engine().meshes) n += m->alive;
    return n;
}

// The renderer's own count where it keeps one.
template <class C>
long GpuMeshes(C& c) {
    if constexpr (requires { c.GpuMeshCount(); })
        return long(c.GpuMeshCount());
    else
        return -1;
}

// A synchronous repaint of the port, however the control offers one.
template <class P>
void RenderNow(P& port) {
    if constexpr (requires { port.Render(); })
        port.Render();
    else
        port.repaint();
}

// The renderers made at the program's start, where the control makes them.
template <class C = VelkControl>
void PrepareRenderers(int argc, char** argv) {
    if constexpr (requires { C::PrepareRenderers(argc, argv); }) C::PrepareRenderers(argc, argv);
}

// Draw, as the toolbar's button does: the viewer at its size with Fast Coils as asked.
frmViewer* OpenViewer(frmMain& win, const Options& o) {
    win.tbToolBar_ButtonClick("Draw");
    Settle();
    auto* v = qobject_cast<frmViewer*>(WindowRegistry::Find("frmViewer"));
    if (!v) return nullptr;
    v->showNormal();
    v->resize(o.width, o.height);
    Settle();
    v->ui()->chkFastCoils->setChecked(!o.slowCoils);
    v->chkFastCoils_Click();
    return v;
}

// Frames of the animation in n ports, after the warm-up; their times in ms. The threads as they
// were when the timed frames began go to *threads.
std::vector<double> Animate(frmViewer& v, const Options& o, int n, long* rssStart = nullptr,
                            std::map<int, Task>* threads = nullptr) {
    VelkControl& qel = *v.QEL();
    ViewerScene& s = v.Scene();
    qel.Logic().QEL_port_Shown(n);
    Settle();
    std::vector<double> ms;
    for (int f = 0; f < o.warmup + o.frames; ++f) {
        if (f == o.warmup && rssStart) *rssStart = StatusKb("VmRSS");
        if (f == o.warmup && threads) *threads = Tasks();
        QElapsedTimer t;
        t.start();
        s.NextFrame();
        if (o.eachPort)
            for (int p = 1; p <= n; ++p) RenderNow(*qel.Picture(p));
        // The ports the frame marked are painted and the window shown once, as the animation
        // timer's event loop does.
        QCoreApplication::processEvents();
        if (f >= o.warmup) ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

// The viewer opened, animated in the last of --ports and closed, --cycles times.
bool Cycles(frmMain& win, const Options& o, const std::string& example) {
    const int cores = QThread::idealThreadCount();
    const std::map<int, Task> before = Tasks();
    std::string counts;
    for (int n : o.ports) counts += (counts.empty() ? "" : ", ") + std::to_string(n);
    std::printf("%s: %d cycles in %s ports; %d cores; %zu threads before the first open\n", example.c_str(), o.cycles,
                counts.c_str(), cores, before.size());
    long firstRss = 0, lastRss = 0;
    int mostRenderer = 0, mostAll = 0, mostRan = 0;
    for (int c = 1; c <= o.cycles; ++c) {
        frmViewer* v = OpenViewer(win, o);
        if (!v) {
            std::printf("cycle %d: no viewer\n", c);
            return false;
        }
        v->Scene().StartAnimation();
        std::map<int, Task> framesBegan;
        std::vector<double> ms;
        for (int n : o.ports) ms = Animate(*v, o, n, nullptr, &framesBegan);
        const Threads open = CountThreads(before, framesBegan);
        v->ui()->cmdCloseViewer->click();
        Settle();
        for (int i = 0; i < 100 && WindowRegistry::Find("frmViewer"); ++i) Settle();
        const Threads closed = CountThreads(before);
        lastRss = StatusKb("VmRSS");
        if (c == 1) firstRss = lastRss;
        mostRenderer = std::max(mostRenderer, open.Renderer());
        mostAll = std::max(mostAll, open.all);
        mostRan = std::max(mostRan, open.ran);
        std::printf("cycle %3d  rss %ld kB (%+.1f MB)  threads open %d (renderer %d: rasterizer %d, compute %d, "
                    "cache %d; program %d, of them ports %d), ran in the frames %d (renderer %d, ports %d)  "
                    "closed %d  median %.2f ms\n",
                    c, lastRss, double(lastRss - firstRss) / 1024, open.all, open.Renderer(), open.rasterizer,
                    open.compute, open.cache, open.Program(), open.ports, open.ran, open.ranRenderer, open.ranPorts,
                    closed.all, Percentile(ms, 0.5));
        std::fflush(stdout);
    }
    std::printf("%s: %d cycles: rss after the first %ld kB, after the last %ld kB (%+.1f MB); threads open at most "
                "%d, of them the renderer's %d; at most %d ran in the frames (cores %d)\n",
                example.c_str(), o.cycles, firstRss, lastRss, double(lastRss - firstRss) / 1024, mostAll,
                mostRenderer, mostRan, cores);
    return true;
}

bool Run(const Options& o, const std::string& example) {
    TempFolder dir;
    OpenExampleInProgramFolder(dir, example);
    if (!modRun::WriteStandardLoadCases("Ride")) return false;
    modRun::RunHooks hooks;
    modRun::SolveModel(hooks);
    if (!ModelSolved) {
        std::printf("%s: the ride run did not solve\n", example.c_str());
        return false;
    }
    auto* win = new frmMain();
    MainWindow = win;
    win->MDIForm_Load();
    win->show();
    bool ok = true;
    if (o.cycles > 0) {
        ok = Cycles(*win, o, example);
    } else if (const std::map<int, Task> before = Tasks(); frmViewer* v = OpenViewer(*win, o)) {
        VelkControl& qel = *v->QEL();
        v->Scene().StartAnimation();
        for (int n : o.ports) {
            long rssStart = 0;
            std::map<int, Task> framesBegan;
            const std::vector<double> ms = Animate(*v, o, n, &rssStart, &framesBegan);
            const Threads threads = CountThreads(before, framesBegan);
            const QWidget* p1 = qel.Picture(1);
            std::printf("%-40s ports %d (%dx%d each)  median %7.2f ms  p90 %7.2f ms  rss %ld -> %ld kB  peak %ld kB  "
                        "meshes live %d held %zu gpu %ld  frames %d  threads %d (renderer %d), ran in the frames %d\n",
                        example.c_str(), n, p1->width(), p1->height(), Percentile(ms, 0.5), Percentile(ms, 0.9),
                        rssStart, StatusKb("VmRSS"), StatusKb("VmHWM"), LiveMeshes(qel), qel.Engine().meshes.size(),
                        GpuMeshes(qel), o.frames, threads.all, threads.Renderer(), threads.ran);
            std::fflush(stdout);
        }
    } else {
        ok = false;
    }
    WindowRegistry::CloseAll();
    Settle();
    MainWindow = nullptr;
    delete win;
    Settle();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--frames") o.frames = std::atoi(next().c_str());
        else if (a == "--warmup") o.warmup = std::atoi(next().c_str());
        else if (a == "--example") o.example = next();
        else if (a == "--slow-coils") o.slowCoils = true;
        else if (a == "--each-port") o.eachPort = true;
        else if (a == "--size") std::sscanf(next().c_str(), "%dx%d", &o.width, &o.height);
        else if (a == "--cycles") o.cycles = std::atoi(next().c_str());
        else if (a == "--ports") {
            o.ports.clear();
            std::string list = next();
            for (size_t k = 0; k < list.size();) {
                o.ports.push_back(std::atoi(list.c_str() + k));
                size_t c = list.find(',', k);
                k = c == std::string::npos ? list.size() : c + 1;
            }
        } else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    PrepareRenderers(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kinevra");
    QApplication::setOrganizationName("KinevraBench");
    QTemporaryDir settings;
    RegistryStore::SetFile(settings.filePath("Registry.dat").toStdString());
    CountingPrompt prompt;
    InstallPrompt(&prompt);
    bool ok = true;
    for (const char* e : ExampleModels::kAll)
        if (o.example.empty() || o.example == e) ok = Run(o, e) && ok;
    if (prompt.messages) std::printf("messages shown: %d, last: %s\n", prompt.messages, prompt.last.c_str());
    return ok ? 0 : 1;
}
