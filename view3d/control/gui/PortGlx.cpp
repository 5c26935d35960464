#include "view3d/control/gui/PortGlx.h"

#include <QGuiApplication>
#include <cstring>

#include <GL/glx.h>
#include <X11/Xlib.h>

struct PortGlx::Impl {
    QByteArray display;
    Display* dpy = nullptr;
    GLXContext context = nullptr;
    GLXDrawable current = 0;
    bool failed = false;
};

QByteArray PortGlx::DisplayName() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return {};
    return QByteArray(DisplayString(x11->display()));
}

PortGlx::PortGlx(QByteArray display) : d_(std::make_unique<Impl>()) { d_->display = std::move(display); }

PortGlx::~PortGlx() {
    if (d_->context) {
        // Only this thread's binding: another thread's context (Qt's) stays where it is.
        if (glXGetCurrentContext() == d_->context) glXMakeCurrent(d_->dpy, 0, nullptr);
        // The context takes its buffers and textures with it: it shares them with none.
        glXDestroyContext(d_->dpy, d_->context);
    }
    if (d_->dpy) XCloseDisplay(d_->dpy);
}

bool PortGlx::Failed() const { return d_->failed; }

bool PortGlx::MakeCurrent(unsigned long window) {
    Impl& d = *d_;
    if (d.failed || !window) return false;
    if (!d.context) {
        d.failed = true;
        d.dpy = XOpenDisplay(d.display.constData());
        int error = 0, event = 0;
        if (!d.dpy || !glXQueryExtension(d.dpy, &error, &event)) return false;
        XWindowAttributes a;
        if (!XGetWindowAttributes(d.dpy, window, &a)) return false;
        XVisualInfo wanted;
        std::memset(&wanted, 0, sizeof wanted);
        wanted.visualid = XVisualIDFromVisual(a.visual);
        wanted.screen = XScreenNumberOfScreen(a.screen);
        int n = 0;
        XVisualInfo* vi = XGetVisualInfo(d.dpy, VisualIDMask | VisualScreenMask, &wanted, &n);
        if (!vi) return false;
        d.context = glXCreateContext(d.dpy, vi, nullptr, True);
        XFree(vi);
        if (!d.context) return false;
        d.failed = false;
    }
    if (d.current == window) return true;
    if (!glXMakeCurrent(d.dpy, window, d.context)) {
        d.current = 0;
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
