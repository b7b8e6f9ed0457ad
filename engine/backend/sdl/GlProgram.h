#pragma once
// A linked GL shader program built from one source per stage. Sources are written once for
// both desktop GL 3.3 core and GLES 3.0: the version line and precision are put in front here.
// Internal to the SDL backend.

#include <epoxy/gl.h>

#include <string>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure returns false with the driver's log in `error`.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
               std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

    /// The line each shader starts with for the context at hand.
    static const char* Header(bool gles);

private:
    GLuint id_ = 0;
};

} // namespace engine
