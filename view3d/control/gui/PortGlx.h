#pragma once
#include <QByteArray>
#include <memory>

#include "view3d/control/gui/DirectGl.h"

// A port's OpenGL context on a connection of its own to the X server. The contexts of one
// connection share one software renderer, which draws their pictures one after another, and one
// queue to the window system, which takes their pictures one after another; on a connection each
// the ports of a frame are drawn and shown side by side. Used on the port's thread only.
class PortGlx {
public:
    // The X display the application's windows are on, when they are on X (else empty). GUI thread.
    static QByteArray DisplayName();
    explicit PortGlx(QByteArray display);
    ~PortGlx();
    PortGlx(const PortGlx&) = delete;
    PortGlx& operator=(const PortGlx&) = delete;
    // The context current on window, made on first use for the window's visual. False when no
    // context can be had there; Failed() then says whether one was ever made.
    bool MakeCurrent(unsigned long window);
    bool Failed() const;
    void Swap();
    // Lets go of the window the context is current on.
    void Unbind();
    DirectGl& Gl() { return gl_; }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    DirectGl gl_;
};
