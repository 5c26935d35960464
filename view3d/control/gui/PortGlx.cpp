#include "view3d/control/gui/PortGlx.h"

#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>
#include <sched.h>

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// The ports' own connections and what went wrong on each. Xlib has one error handler for the
// process, and Qt's (the one before ours) says nothing: errors on our connections are logged
// here, the others go on to Qt's.
struct OwnConnection {
    int glxOpcode = 0;
    unsigned errors = 0;
    std::string last;  // the last error, as the log has it
};
std::mutex ownMutex;
std::map<Display*, OwnConnection>& Own() {
    static std::map<Display*, OwnConnection> own;
    return own;
}
XErrorHandler previousHandler = nullptr;

std::string RequestName(Display* dpy, int glxOpcode, int major, int minor) {
    char key[32], name[128] = "";
    if (major == glxOpcode)
        std::snprintf(key, sizeof key, "GLX.%d", minor);
    else
        std::snprintf(key, sizeof key, "%d", major);
    XGetErrorDatabaseText(dpy, "XRequest", key, "", name, sizeof name);
    char text[192];
    if (name[0])
        std::snprintf(text, sizeof text, "%s (request %d.%d)", name, major, minor);
    else
        std::snprintf(text, sizeof text, "request %d.%d", major, minor);
    return text;
}

int LogXError(Display* dpy, XErrorEvent* e) {
    {
        std::lock_guard<std::mutex> lock(ownMutex);
        auto it = Own().find(dpy);
        if (it != Own().end()) {
            char text[160] = "";
            XGetErrorText(dpy, e->error_code, text, sizeof text);
            char line[512];
            std::snprintf(line, sizeof line, "%s in %s, resource 0x%lx", text,
                          RequestName(dpy, it->second.glxOpcode, e->request_code, e->minor_code).c_str(),
                          e->resourceid);
            std::fprintf(stderr, "Kinevra: X error on a 3-D port's connection to %s: %s\n", DisplayString(dpy), line);
            ++it->second.errors;
            it->second.last = line;
            return 0;
        }
    }
    return previousHandler ? previousHandler(dpy, e) : 0;
}

unsigned ErrorCount(Display* dpy) {
    std::lock_guard<std::mutex> lock(ownMutex);
    return Own()[dpy].errors;
}

std::string LastError(Display* dpy) {
    std::lock_guard<std::mutex> lock(ownMutex);
    return Own()[dpy].last;
}

}  // namespace

class PortRenderer {
public:
    QByteArray display;
    Display* dpy = nullptr;
    std::string problem;  // why no context can be made on it (empty: one can)

    // Opens the connection and makes its renderer, with the thread count the environment gives.
    explicit PortRenderer(QByteArray name) : display(std::move(name)) {
        dpy = XOpenDisplay(display.constData());
        if (!dpy) {
            problem = "the port's own connection to the X server could not be opened";
            return;
        }
        int opcode = 0, event = 0, error = 0;
        const bool glx = XQueryExtension(dpy, "GLX", &opcode, &event, &error);
        {
            std::lock_guard<std::mutex> lock(ownMutex);
            Own()[dpy].glxOpcode = opcode;
        }
        if (!glx) {
            problem = "the X server has no GLX";
            return;
        }
        // The connection's renderer is made now.
        glXQueryExtensionsString(dpy, DefaultScreen(dpy));
    }
};

namespace {

// The renderers, for the program's life (their threads with them; no renderer is ever made
// twice), by display, rasterizer threads (0: the environment's number) and slot; and the display
// whose side-by-side renderers were prepared, with the cores they share. GUI thread, or before
// any other thread.
struct Renderers {
    std::map<std::tuple<QByteArray, int, int>, std::unique_ptr<PortRenderer>> made;
    QByteArray prepared;
    int cores = 1;
    PortRenderer* Get(const QByteArray& display, int threads, int slot) {
        std::unique_ptr<PortRenderer>& r = made[{display, threads, slot}];
        if (!r) r = std::make_unique<PortRenderer>(display);
        return r.get();
    }
};
// The connections close with the program: at exit the renderers' library may be gone already.
Renderers& AllRenderers() {
    static Renderers* all = new Renderers;
    return *all;
}

// Whether the process runs threads besides the calling one.
bool OtherThreads() {
    std::error_code ec;
    int n = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) ++n;
    return ec || n != 1;
}

// The value of Qt's command-line option (-platform, -display), or null.
const char* Option(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

}  // namespace

struct PortGlx::Impl {
    QByteArray display;
    Display* dpy = nullptr;
    GLXContext context = nullptr;
    VisualID visual = 0;  // the context's
    GLXDrawable current = 0;
    bool made = false;    // a context was made once
    bool failed = false;  // none can be made
    std::string problem;

    bool makeContext(unsigned long window);
    void fail(const std::string& what, unsigned errorsBefore);
};

QByteArray PortGlx::DisplayName() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return {};
    return QByteArray(DisplayString(x11->display()));
}

int PortGlx::Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return std::max(1, QThread::idealThreadCount());
}

int PortGlx::Threads(int cores, int shown) {
    // A port alone draws with all the cores. Ports side by side each draw with a thread of their
    // own and their renderer's rasterizer threads at once: that many, together, as their share of
    // the cores. More threads than the cores only wait for each other, on a loaded machine most
    // of all. (A renderer also starts as many compute threads and a shader-cache thread, which
    // wait: the view computes nothing on them.)
    if (shown <= 1) return 0;
    return std::max(1, cores / shown - 1);
}

void PortGlx::PrepareRenderers(int argc, char** argv) {
    // Changed while another thread may read it, the environment could be read half changed.
    if (OtherThreads() || std::getenv("LP_NUM_THREADS")) return;
    const char* platform = Option(argc, argv, "-platform");
    if (!platform) platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) return;
    const char* display = Option(argc, argv, "-display");
    if (!display) display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    Renderers& all = AllRenderers();
    all.cores = Cores();
    for (int shown = 2; shown <= 4; ++shown) {
        const int threads = Threads(all.cores, shown);
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
        for (int slot = 0; slot < shown; ++slot) all.Get(display, threads, slot);
    }
    unsetenv("LP_NUM_THREADS");
    all.prepared = display;
}

PortRenderer* PortGlx::For(const QByteArray& display, int shown, int port) {
    Renderers& all = AllRenderers();
    if (shown <= 1) return all.Get(display, 0, 0);
    if (display != all.prepared) return all.Get(display, 0, port - 1);
    return all.Get(display, Threads(all.cores, shown), port - 1);
}

bool PortGlx::HasGlx(const QByteArray& display) { return For(display, 1, 1)->problem.empty(); }

PortGlx::PortGlx(PortRenderer& renderer) : d_(std::make_unique<Impl>()) {
    // Qt installed its handler with its own connection, before any port existed.
    static std::once_flag installed;
    std::call_once(installed, [] { previousHandler = XSetErrorHandler(LogXError); });
    d_->display = renderer.display;
    d_->dpy = renderer.dpy;
    if (!renderer.problem.empty()) d_->fail(renderer.problem, 0);
}

PortGlx::~PortGlx() { dropContext(); }

bool PortGlx::Failed() const { return d_->failed; }

const std::string& PortGlx::Problem() const { return d_->problem; }

void PortGlx::Impl::fail(const std::string& what, unsigned errorsBefore) {
    problem = what + " (display \"" + display.toStdString() + "\")";
    if (dpy && ErrorCount(dpy) != errorsBefore) problem += ": " + LastError(dpy);
    if (!made) failed = true;
}

bool PortGlx::Impl::makeContext(unsigned long window) {
    const unsigned before = ErrorCount(dpy);
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, window, &a)) {
        fail("the port's window is not on its own connection's display", before);
        return false;
    }
    const VisualID id = XVisualIDFromVisual(a.visual);
    if (context && id == visual) return true;
    if (context) {
        glXMakeCurrent(dpy, 0, nullptr);
        glXDestroyContext(dpy, context);
        context = nullptr;
        current = 0;
    }
    XVisualInfo wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.visualid = id;
    wanted.screen = XScreenNumberOfScreen(a.screen);
    int n = 0;
    XVisualInfo* vi = XGetVisualInfo(dpy, VisualIDMask | VisualScreenMask, &wanted, &n);
    if (!vi) {
        fail("GLX has no visual for the port's window", before);
        return false;
    }
    context = glXCreateContext(dpy, vi, nullptr, True);
    XFree(vi);
    // A refusal of the server (indirect GLX) comes back as an error after the call.
    XSync(dpy, False);
    if (!context || ErrorCount(dpy) != before) {
        if (context) glXDestroyContext(dpy, context);
        context = nullptr;
        fail("the GLX context for the port's window could not be made on its own connection", before);
        return false;
    }
    visual = id;
    made = true;
    return true;
}

bool PortGlx::MakeCurrent(unsigned long window) {
    Impl& d = *d_;
    if (d.failed || !window) return false;
    if (d.current == window) return true;
    if (!d.makeContext(window)) return false;
    const unsigned before = ErrorCount(d.dpy);
    if (!glXMakeCurrent(d.dpy, window, d.context)) {
        d.current = 0;
        d.fail("the GLX context could not be made current on the port's window", before);
        return false;
    }
    d.current = window;
    return true;
}

void PortGlx::Swap() {
    if (d_->current) glXSwapBuffers(d_->dpy, d_->current);
}

void PortGlx::Unbind() {
    if (!d_->current) return;
    glXMakeCurrent(d_->dpy, 0, nullptr);
    d_->current = 0;
}

void PortGlx::dropContext() {
    Impl& d = *d_;
    if (!d.context) return;
    // Only this thread's binding: another thread's context (Qt's) stays where it is.
    if (glXGetCurrentContext() == d.context) glXMakeCurrent(d.dpy, 0, nullptr);
    // The context takes its buffers and textures with it: it shares them with none.
    glXDestroyContext(d.dpy, d.context);
    d.context = nullptr;
    d.current = 0;
    d.visual = 0;
}
