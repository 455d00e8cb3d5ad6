#pragma once
// One linked GL shader program. Sources are written once for GL 3.3 core and GLES 3.0: the backend
// prepends the version line (and the precision lines for GLES).
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include "engine/render/GlApi.h"

#include <string>
#include <unordered_map>

namespace engine::render {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False and a log line naming `name` on a compile or link error.
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
               bool gles = false);
    void Use() const { glUseProgram(_program); }
    bool IsValid() const { return _program != 0; }

    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, const Vec2& v);
    void Set(const char* uniform, const Vec3& v);
    void Set(const char* uniform, const Vec4& v);
    void Set(const char* uniform, const Mat4& v);
    // A display colour's linear-light rgb (what lit shading works in), times `scale`.
    void SetLinear(const char* uniform, const Color& c, float scale = 1.0f);

    // The text put in front of every shader source.
    static std::string Header(bool gles, bool fragment);

private:
    GLint Location(const char* uniform);
    GLuint _program = 0;
    std::string _name;
    std::unordered_map<std::string, GLint> _locations;
};

} // namespace engine::render
