#include "view3d/control/gui/PortGlx.h"

#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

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

struct PortGlx::Impl {
    QByteArray display;
    Display* dpy = nullptr;
    GLXContext context = nullptr;
    VisualID visual = 0;  // the context's
    GLXDrawable current = 0;
    bool made = false;    // a context was made on the connection once
    bool failed = false;  // none can be made
    std::string problem;

    bool open();
    bool makeContext(unsigned long window);
    void fail(const std::string& what, unsigned errorsBefore);
};

QByteArray PortGlx::DisplayName() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return {};
    return QByteArray(DisplayString(x11->display()));
}

int PortGlx::ThreadShare::Threads(int cores) {
    // In a four-port view each port's thread and its renderer's rasterizer threads draw at once, a
    // quarter of the cores for each port. More threads than the cores only wait for each other, on
    // a loaded machine most of all. (A renderer also starts as many compute threads and a
    // shader-cache thread, which wait: the view computes nothing on them.) The same number for
    // every renderer: with more for the first port (it also draws alone), resident memory rose
    // and fell by steps of some 12 MB from one opened viewer to the next, 50 MB above the first.
    return std::max(1, cores / 4 - 1);
}

// Mesa reads it for each renderer it makes, when a connection's GLX is first used.
PortGlx::ThreadShare::ThreadShare() {
    if (qEnvironmentVariableIsSet("LP_NUM_THREADS")) return;
    qputenv("LP_NUM_THREADS", QByteArray::number(Threads(std::max(1, QThread::idealThreadCount()))));
    set_ = true;
}

PortGlx::ThreadShare::~ThreadShare() {
    if (set_) qunsetenv("LP_NUM_THREADS");
}

PortGlx::PortGlx(QByteArray display) : d_(std::make_unique<Impl>()) {
    d_->display = std::move(display);
    // Qt installed its handler with its own connection, before any port existed.
    static std::once_flag installed;
    std::call_once(installed, [] { previousHandler = XSetErrorHandler(LogXError); });
    d_->open();
}

PortGlx::~PortGlx() {
    dropContext();
    if (d_->dpy) {
        XCloseDisplay(d_->dpy);
        std::lock_guard<std::mutex> lock(ownMutex);
        Own().erase(d_->dpy);
    }
}

bool PortGlx::Failed() const { return d_->failed; }

const std::string& PortGlx::Problem() const { return d_->problem; }

void PortGlx::Impl::fail(const std::string& what, unsigned errorsBefore) {
    problem = what + " (display \"" + display.toStdString() + "\")";
    if (dpy && ErrorCount(dpy) != errorsBefore) problem += ": " + LastError(dpy);
    if (!made) failed = true;
}

bool PortGlx::Impl::open() {
    dpy = XOpenDisplay(display.constData());
    if (!dpy) {
        fail("the port's own connection to the X server could not be opened", 0);
        return false;
    }
    int opcode = 0, event = 0, error = 0;
    const bool glx = XQueryExtension(dpy, "GLX", &opcode, &event, &error);
    {
        std::lock_guard<std::mutex> lock(ownMutex);
        Own()[dpy].glxOpcode = opcode;
    }
    if (!glx) {
        fail("the X server has no GLX", 0);
        return false;
    }
    // The connection's renderer is made now, with the thread count of the moment.
    glXQueryExtensionsString(dpy, DefaultScreen(dpy));
    return true;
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
