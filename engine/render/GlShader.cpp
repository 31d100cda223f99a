/*
 * Compiles and links a vertex and a fragment shader into one program and sets its uniforms by
 * name. Construction either yields a linked program or throws with the driver's log, freeing the
 * GL objects it made. Uniform locations are looked up on first use and cached. The setters write
 * to the program in use, so Use must come before Set.
 */
#include "engine/render/GlShader.h"

#include <stdexcept>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator and is 0 when there is no log; the buffer keeps
    // at least one zero byte so that the result is then an empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    // GLSL requires the version line ahead of any code, so the preamble goes first.
    const std::string full = GlShader::Preamble() + source;
    const char* text = full.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

// Asks epoxy about the current context, so one must exist. ES fragment shaders have no default
// precision for floats or shadow samplers, so it is declared here.
std::string GlShader::Preamble() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
}

GlShader::GlShader(std::string name, const std::string& vertexSource, const std::string& fragmentSource)
    : _name(std::move(name)) {
    GLuint vs = Compile(_name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader has no owner yet, so it is freed by hand before the error moves on.
        glDeleteShader(vs);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // A shader still attached is only marked for deletion and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(_program, true);
        // The destructor does not run for an object whose constructor throws, so the program must
        // be deleted here.
        glDeleteProgram(_program);
        throw std::runtime_error("shader '" + _name + "' does not link: " + log);
    }
}

GlShader::~GlShader() {
    if (_program) glDeleteProgram(_program);
}

void GlShader::Use() const { glUseProgram(_program); }

int GlShader::Location(const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const int location = glGetUniformLocation(_program, name);
    // A missing uniform is cached as -1 too. GL silently ignores writes to location -1, so setting
    // a uniform the driver removed as unused does nothing.
    _locations.emplace(name, location);
    return location;
}

void GlShader::Set(const char* name, const glm::mat4& v) {
    // GL_FALSE means no transposing: glm stores matrices column by column, as GL expects.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void GlShader::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, float v) { glUniform1f(Location(name), v); }
// Samplers are set through this overload too, with the number of their texture unit.
void GlShader::Set(const char* name, int v) { glUniform1i(Location(name), v); }

}  // namespace engine
