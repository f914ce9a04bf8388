/*
 * Builds a linked GL program from a vertex and a fragment source and remembers where its uniforms
 * are. The constructor compiles both stages, links them and throws with the driver's log on
 * failure, so a finished object holds a linked program. The Set overloads in the header look names
 * up through Location but write to whichever program is current, so Use must come first.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {
GLuint Compile(const char* name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zero-filled byte keeps log.data() a terminated string even if the driver reports a
    // length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader ") + name +
                             (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log.data());
  }
  return shader;
}
}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Detached, the shader objects (and the driver's compiled form of them) go now, not with
  // the program: the linked program keeps what it needs.
  glDetachShader(program_, vs);
  glDetachShader(program_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    // The destructor does not run for an object whose constructor throws, so the program is freed
    // here.
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("shader ") + name + " does not link: " + log.data());
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(program_);
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, uniform);
  // A name the program does not use gives -1; that is cached too, and glUniform calls ignore it.
  locations_.emplace(uniform, location);
  return location;
}

}  // namespace engine
