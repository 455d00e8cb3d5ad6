/*
 * Turns a vertex and a fragment source into one linked GL program and sends uniforms to it by
 * name. Build puts Header's text in front of each source, compiles both and keeps the program only
 * once it has linked. Set and SetLinear find locations through a per-program cache and write to
 * whichever program is bound, so Use has to come before them.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine::render {

namespace {

GLuint Compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        log::Error("Shader {0} ({1}) does not compile: {2}", name,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    // An object that was never built makes no GL call here; a built one needs its context still
    // current.
    if (_program)
        glDeleteProgram(_program);
}

std::string GlProgram::Header(bool gles, bool fragment) {
    if (!gles)
        return "#version 330 core\n";
    // GLSL ES has no default precision for fragment floats or for sampler2DShadow, so both must be
    // declared before the source uses them.
    std::string h = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (fragment)
        h += "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    return h;
}

bool GlProgram::Build(const std::string& name, const std::string& vs, const std::string& fs, bool gles) {
    _name = name;
    GLuint v = Compile(GL_VERTEX_SHADER, Header(gles, false) + vs, name);
    GLuint f = Compile(GL_FRAGMENT_SHADER, Header(gles, true) + fs, name);
    // Checked after both stages have compiled, so one run logs the errors of both.
    if (!v || !f) {
        if (v)
            glDeleteShader(v);
        if (f)
            glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // detached as well as deleted: a shader still attached lives on with its compiled form until the
    // program goes, and the software renderer keeps about half a megabyte for each
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof(info) - 1, nullptr, info);
        log::Error("Shader {0} does not link: {1}", name, info);
        glDeleteProgram(p);
        return false;
    }
    _program = p;
    return true;
}

GLint GlProgram::Location(const char* uniform) {
    auto it = _locations.find(uniform);
    if (it != _locations.end())
        return it->second;
    // A name the linked program does not use gives -1, which is cached too; glUniform calls ignore
    // -1, so a misspelt name fails silently.
    GLint loc = glGetUniformLocation(_program, uniform);
    _locations.emplace(uniform, loc);
    return loc;
}

void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, const Vec2& v) {
    glUniform2f(Location(u), v.x, v.y);
}
void GlProgram::Set(const char* u, const Vec3& v) {
    glUniform3f(Location(u), v.x, v.y, v.z);
}
void GlProgram::Set(const char* u, const Vec4& v) {
    glUniform4f(Location(u), v.x, v.y, v.z, v.w);
}
void GlProgram::Set(const char* u, const Mat4& v) {
    // Not transposed: glm stores columns first, as GL expects.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

void GlProgram::SetLinear(const char* u, const Color& c, float scale) {
    // Scaled after the conversion, so the result may exceed 1; alpha is not sent.
    Color l = c.ToLinear();
    Set(u, Vec3(l.r, l.g, l.b) * scale);
}

} // namespace engine::render
