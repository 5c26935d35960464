#pragma once
#include <QByteArray>
#include <memory>
#include <string>

#include "view3d/control/gui/DirectGl.h"

// A port's OpenGL context on a connection of its own to the X server. The contexts of one
// connection share one software renderer, which draws their pictures one after another, and one
// queue to the window system, which takes their pictures one after another; on a connection each
// the ports of a frame are drawn and shown side by side. Made on the GUI thread (the connection
// and its renderer), then used on the port's thread only.
class PortGlx {
public:
    // The X display the application's windows are on, when they are on X (else empty). GUI thread.
    static QByteArray DisplayName();
    // While one lives, the software renderers made (Mesa's llvmpipe, one for each connection and
    // one for Qt's) start their share of the machine's cores as rasterizer threads, unless the user
    // chose a number (LP_NUM_THREADS); the environment is the user's again afterwards. GUI thread.
    class ThreadShare {
    public:
        ThreadShare();
        ~ThreadShare();
        ThreadShare(const ThreadShare&) = delete;
        ThreadShare& operator=(const ThreadShare&) = delete;
        // The rasterizer threads of each renderer on a machine of cores.
        static int Threads(int cores);

    private:
        bool set_ = false;
    };
    // Opens the connection and makes its renderer (under a ThreadShare).
    explicit PortGlx(QByteArray display);
    ~PortGlx();
    PortGlx(const PortGlx&) = delete;
    PortGlx& operator=(const PortGlx&) = delete;
    // The context current on window, made on first use for the window's visual. False when no
    // context can be had there; Failed() then says whether none could be made at all, Problem()
    // why.
    bool MakeCurrent(unsigned long window);
    bool Failed() const;
    const std::string& Problem() const;
    void Swap();
    // Lets go of the window the context is current on.
    void Unbind();
    DirectGl& Gl() { return gl_; }

private:
    // Destroys the context, and with it its GPU copies.
    void dropContext();
    struct Impl;
    std::unique_ptr<Impl> d_;
    DirectGl gl_;
};
