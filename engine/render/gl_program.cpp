/*
 * Builds shader programs for whichever kind of OpenGL context is current, so a context must exist
 * before these calls. A stage is compiled from two strings, the preamble and the caller's source;
 * then both stages are linked and dropped, which leaves the caller one name to delete. When a step
 * fails, the objects made so far are deleted and 0 is returned with the driver's message.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include <vector>

namespace torvu {

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zero byte, so that the result is a valid empty string when the driver has no
  // message.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint CompileStage(GLenum stage, const char* source, std::string* error) {
  GLuint shader = glCreateShader(stage);
  // The #version line must precede all other code, so the preamble comes first.
  const char* parts[] = {GlShaderPreamble(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}
}  // namespace

bool GlIsEs() { return !epoxy_is_desktop_gl(); }

const char* GlShaderPreamble() {
  // Fragment shaders on OpenGL ES have no default float precision; high
  // precision keeps the world's lighting and the interface's coordinates as
  // exact as on the desktop.
  return GlIsEs() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

unsigned CompileGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
  GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return 0;
  GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  *error = "link: " + InfoLog(program, true);
  glDeleteProgram(program);
  return 0;
}

int GlUniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace torvu
