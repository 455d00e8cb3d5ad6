/*
 * Answers two questions about the current GL context, its version and whether it has a given
 * extension, from the context's own extension list in the WebGL 2 build and through libepoxy
 * otherwise.
 */
#include "engine/render/GlApi.h"

#include <cstring>

namespace engine::render {

#ifdef __EMSCRIPTEN__
int GlVersion() {
    return 30; // WebGL 2 is OpenGL ES 3.0
}

bool HasGlExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* e = glGetStringi(GL_EXTENSIONS, GLuint(i));
        if (e && std::strcmp(reinterpret_cast<const char*>(e), name) == 0)
            return true;
    }
    return false;
}
#else
int GlVersion() {
    return epoxy_gl_version();
}

bool HasGlExtension(const char* name) {
    return epoxy_has_gl_extension(name);
}
#endif

} // namespace engine::render
