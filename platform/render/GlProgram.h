#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace engine {

/// A linked OpenGL shader program with its uniform locations looked up once by name.
class GlProgram {
 public:
  /// Compiles and links; throws std::runtime_error with the driver's log if that fails.
  GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Location(const char* uniform);
  void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
  void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
  void Set(const char* uniform, const Vec2& v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vec3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Vec4& v) {
    glUniform4f(Location(uniform), v.x, v.y, v.z, v.w);
  }
  void Set(const char* uniform, const Mat4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
