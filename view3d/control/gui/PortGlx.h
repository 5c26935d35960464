#pragma once
#include <QByteArray>
#include <memory>
#include <string>

#include "view3d/control/gui/DirectGl.h"

// A connection of its own to the X server and its software renderer.
class PortRenderer;

// A port's OpenGL context on a connection of its own to the X server. The contexts of one
// connection share one software renderer, which draws their pictures one after another, and one
// queue to the window system, which takes their pictures one after another; on a connection each
// the ports of a frame are drawn and shown side by side. The connections and their renderers live
// as long as the program; a context is made on the GUI thread's choice of renderer, then used on
// the port's thread only.
class PortGlx {
public:
    // The X display the application's windows are on, when they are on X (else empty). GUI thread.
    static QByteArray DisplayName();

    // Mesa's llvmpipe takes the number of rasterizer threads of a renderer from LP_NUM_THREADS when
    // it makes the renderer, and from nothing else; unset, every renderer gets one for each core.
    // Called at the program's start, while it has one thread (else it does nothing), before the
    // application object: makes the renderers of ports drawn side by side, two, three or four,
    // each with its share of the cores, on the display the program's windows will be on (that of
    // -display or DISPLAY, when the platform is X's); the environment is as it was afterwards. It
    // leaves the number to the user who set LP_NUM_THREADS.
    static void PrepareRenderers(int argc, char** argv);
    // The renderer that port (1..4) draws with when shown ports are shown on display: for a port
    // alone one with all the cores, for ports side by side the prepared ones, made now with the
    // number the environment gives where none was prepared. GUI thread.
    static PortRenderer* For(const QByteArray& display, int shown, int port);
    // Whether contexts can be made on display's connections of their own (GLX there). GUI thread.
    static bool HasGlx(const QByteArray& display);
    // The rasterizer threads of each of shown ports' renderers on a machine of cores; 0 for a port
    // alone, which gets Mesa's own number, one for each core.
    static int Threads(int cores, int shown);
    // The cores the program may run on (those Mesa and Qt count).
    static int Cores();

    // A context on renderer, made on first use.
    explicit PortGlx(PortRenderer& renderer);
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
