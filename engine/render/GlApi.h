#pragma once
// The OpenGL entry points: libepoxy's loader on the desktop, emscripten's WebGL 2 (OpenGL ES 3.0)
// bindings in the page. Code that asks about the context's version or extensions goes through these two
// functions, which answer for either.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// WebGL 2 has no image copy, and GlVersion()/HasGlExtension() never report one there, so callers take
// their other path; this stands in only so that the call compiles.
inline void glCopyImageSubData(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint,
                               GLint, GLint, GLsizei, GLsizei, GLsizei) {}
#else
#include <epoxy/gl.h>
#endif

namespace engine::render {

// The context's version as major * 10 + minor (33 for OpenGL 3.3, 30 for WebGL 2).
int GlVersion();
bool HasGlExtension(const char* name);

} // namespace engine::render
