/*
 * Looks up by name, through GLX, each entry point that DirectGl keeps as a member, when the object
 * is built.
 */
#include "view3d/control/gui/DirectGl.h"

#include <GL/glx.h>

namespace {

template <class F>
void Find(F& f, const char* name) {
    // The type comes from the member passed in, so a mismatched name still compiles; a non-null
    // result does not prove that the context supports the function.
    f = reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

DirectGl::DirectGl() {
    Find(glGenBuffers, "glGenBuffers");
    Find(glBindBuffer, "glBindBuffer");
    Find(glBufferData, "glBufferData");
    Find(glDeleteBuffers, "glDeleteBuffers");
    Find(glGenFramebuffers, "glGenFramebuffers");
    Find(glBindFramebuffer, "glBindFramebuffer");
    Find(glDeleteFramebuffers, "glDeleteFramebuffers");
    Find(glCheckFramebufferStatus, "glCheckFramebufferStatus");
    Find(glGenRenderbuffers, "glGenRenderbuffers");
    Find(glBindRenderbuffer, "glBindRenderbuffer");
    Find(glRenderbufferStorage, "glRenderbufferStorage");
    Find(glDeleteRenderbuffers, "glDeleteRenderbuffers");
    Find(glFramebufferRenderbuffer, "glFramebufferRenderbuffer");
}
