#pragma once
// Compiling and linking the renderer's small GLSL 330 core programs.
#include <string>

namespace torvu {

// The program's name, or 0 with the compiler's or linker's message.
unsigned CompileGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error);
// Looks a uniform up once; -1 (ignored by the driver) when the program has none of that name.
int GlUniform(unsigned program, const char* name);

}  // namespace torvu
