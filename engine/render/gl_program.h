#pragma once
// Compiling and linking the renderer's small shader programs. Their sources
// are written once, in the GLSL that OpenGL 3.3 core and OpenGL ES 3.0 share,
// without a #version line: the preamble of the current context's kind is put
// before them when they are compiled.
#include <string>

namespace torvu {

// The lines put before every shader source on the current context:
// "#version 330 core" on desktop OpenGL, "#version 300 es" and the precision
// of floats on OpenGL ES.
const char* GlShaderPreamble();
// Whether the current context is OpenGL ES.
bool GlIsEs();

// The program's name, or 0 with the compiler's or linker's message.
unsigned CompileGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error);
// Looks a uniform up once; -1 (ignored by the driver) when the program has none of that name.
int GlUniform(unsigned program, const char* name);

}  // namespace torvu
