/*
 * Compiles a vertex and a fragment stage, each behind the header for the context's GLSL dialect,
 * and links them into a program the object owns. Build stops at the first failure, deletes what it
 * has made so far and leaves the compile or link log in error. The previous program is replaced
 * only once a new one has linked.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool CompileStage(GLenum stage, const char* header, const char* body, GLuint& out, std::string& error) {
    GLuint s = glCreateShader(stage);
    // GL joins the two strings in order, which puts the version line first, where GLSL requires
    // it.
    const char* parts[2] = {header, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The log length can be 0; one zeroed char still gives an empty, terminated string.
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return false;
    }
    out = s;
    return true;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

const char* GlProgram::Header(bool gles) {
    // GLES needs a default float precision; desktop GL accepts the qualifier and ignores it.
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\nprecision highp float;\n";
}

bool GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                      std::string& error) {
    GLuint vs = 0, fs = 0;
    if (!CompileStage(GL_VERTEX_SHADER, Header(gles), vertexBody, vs, error) ||
        !CompileStage(GL_FRAGMENT_SHADER, Header(gles), fragmentBody, fs, error)) {
        // Nonzero only when the fragment stage is the one that failed.
        if (vs) glDeleteShader(vs);
        error = std::string(name) + ": " + error;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only flagged for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string(name) + ": link: " + log.data();
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    return true;
}

} // namespace engine
