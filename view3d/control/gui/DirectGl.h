#pragma once
// OpenGL called through the GL library's own entry points, for a context that Qt does not know
// (a port's context on its own connection to the X server): the calls reach whatever context is
// current on the calling thread. The functions past OpenGL 1.1 are looked up once; GLX hands out
// pointers that do not depend on a context.
#include <GL/gl.h>
#include <GL/glext.h>

class DirectGl {
public:
    DirectGl();

#define KINEVRA_GL(f) \
    template <class... A> \
    auto f(A... a) { return ::f(a...); }
    KINEVRA_GL(glBegin) KINEVRA_GL(glBindTexture) KINEVRA_GL(glBlendFunc) KINEVRA_GL(glClear)
    KINEVRA_GL(glClearColor) KINEVRA_GL(glColor4f) KINEVRA_GL(glCullFace) KINEVRA_GL(glDeleteTextures)
    KINEVRA_GL(glDepthFunc) KINEVRA_GL(glDepthMask) KINEVRA_GL(glDisable) KINEVRA_GL(glDisableClientState)
    KINEVRA_GL(glDrawElements) KINEVRA_GL(glEnable) KINEVRA_GL(glEnableClientState) KINEVRA_GL(glEnd)
    KINEVRA_GL(glFlush) KINEVRA_GL(glFrontFace) KINEVRA_GL(glGenTextures)
    KINEVRA_GL(glLightModelfv) KINEVRA_GL(glLightModeli) KINEVRA_GL(glLightf) KINEVRA_GL(glLightfv)
    KINEVRA_GL(glLoadIdentity) KINEVRA_GL(glLoadMatrixf) KINEVRA_GL(glMaterialf) KINEVRA_GL(glMaterialfv)
    KINEVRA_GL(glMatrixMode) KINEVRA_GL(glMultMatrixf) KINEVRA_GL(glNormalPointer) KINEVRA_GL(glPixelStorei)
    KINEVRA_GL(glPopMatrix) KINEVRA_GL(glPushMatrix) KINEVRA_GL(glReadPixels) KINEVRA_GL(glShadeModel)
    KINEVRA_GL(glTexCoord2f) KINEVRA_GL(glTexEnvi) KINEVRA_GL(glTexGeni) KINEVRA_GL(glTexImage2D)
    KINEVRA_GL(glTexParameteri) KINEVRA_GL(glVertex2f) KINEVRA_GL(glVertex3f) KINEVRA_GL(glVertexPointer)
    KINEVRA_GL(glViewport)
#undef KINEVRA_GL

    PFNGLGENBUFFERSPROC glGenBuffers = nullptr;
    PFNGLBINDBUFFERPROC glBindBuffer = nullptr;
    PFNGLBUFFERDATAPROC glBufferData = nullptr;
    PFNGLDELETEBUFFERSPROC glDeleteBuffers = nullptr;
    PFNGLGENFRAMEBUFFERSPROC glGenFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC glBindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC glDeleteFramebuffers = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC glCheckFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC glGenRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC glBindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC glRenderbufferStorage = nullptr;
    PFNGLDELETERENDERBUFFERSPROC glDeleteRenderbuffers = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC glFramebufferRenderbuffer = nullptr;
};
