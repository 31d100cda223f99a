#pragma once
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

// One linked GL program. Sources carry no #version line: the right one for desktop GL 3.3
// core or GL ES 3.0 is put in front, so the same text serves both.
class GlShader {
public:
    // Throws std::runtime_error with the shader's name and the driver's log.
    GlShader(std::string name, const std::string& vertexSource, const std::string& fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void Use() const;
    // Drops the program name without GL calls: its context is already gone.
    void Forget() { _program = 0; }
    void Set(const char* name, const glm::mat4& value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, float value);
    void Set(const char* name, int value);

    // "#version 330 core" or "#version 300 es" with default precisions.
    static std::string Preamble();

private:
    int Location(const char* name);

    std::string _name;
    unsigned int _program = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace engine
