/*
 * Gathers triangles in memory and sends them to OpenGL in one draw call per stretch of equal
 * texture and clip. Begin sets the drawing state and empties the batch, a change of texture or
 * clip draws what is pending first, and End draws the rest, so blending follows the order in which
 * triangles were added. Init must have succeeded before Begin. Other OpenGL drawing between Begin
 * and End would disturb the state the batch relies on.
 */
#include "engine/render/quad_batch.h"

#include <epoxy/gl.h>

#include <array>
#include <cstddef>

#include "engine/render/gl_program.h"

namespace torvu {

namespace {
// Window pixels to clip space: in an 800 by 600 window, (200, 150) becomes (-0.5, -0.5), and the
// flipped y puts it at (-0.5, 0.5), above the centre.
const char* kVertexShader = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uWindowSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = aPosition / uWindowSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";
}  // namespace

QuadBatch::QuadBatch() = default;

QuadBatch::~QuadBatch() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_) glDeleteTextures(1, &white_);
  if (program_) glDeleteProgram(program_);
}

bool QuadBatch::Init(std::string* error) {
  program_ = CompileGlProgram(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  projection_ = GlUniform(program_, "uWindowSize");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  // Bound before the pointers are set, because glVertexAttribPointer records the buffer bound at
  // that moment. The numbers 0, 1 and 2 are the locations in the vertex shader.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);
  // White leaves the vertex colour unchanged when multiplied, so plain colour and pictures share
  // one shader.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void QuadBatch::Begin(int windowWidth, int windowHeight) {
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  texture_ = 0;
  clip_.reset();
  vertices_.clear();
  drawCalls_ = 0;
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has a source factor of one, so that coverage adds up: half over half gives 0.5 + 0.5 *
  // 0.5 = 0.75, where the colour's factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(projection_, static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // A vertex array does not restore this binding, and Flush uploads to whatever is bound.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

void QuadBatch::SetTexture(unsigned texture) {
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
}

void QuadBatch::SetClip(std::optional<PixelRect> clip) {
  if (clip == clip_) return;
  // The pending triangles belong to the old clip, so they are drawn before it changes.
  Flush();
  clip_ = clip;
}

void QuadBatch::Quad(const Rect& p, const Rect& uv, Color c) {
  UiVertex topLeft{p.xMin(), p.yMin(), uv.xMin(), uv.yMin(), c.r, c.g, c.b, c.a};
  UiVertex topRight{p.xMax(), p.yMin(), uv.xMax(), uv.yMin(), c.r, c.g, c.b, c.a};
  UiVertex bottomRight{p.xMax(), p.yMax(), uv.xMax(), uv.yMax(), c.r, c.g, c.b, c.a};
  UiVertex bottomLeft{p.xMin(), p.yMax(), uv.xMin(), uv.yMax(), c.r, c.g, c.b, c.a};
  Triangle(topLeft, topRight, bottomRight);
  Triangle(topLeft, bottomRight, bottomLeft);
}

void QuadBatch::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  vertices_.insert(vertices_.end(), {a, b, c});
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  if (clip_) {
    glEnable(GL_SCISSOR_TEST);
    // Scissor rectangles count from the bottom: in a window 600 high, a clip at y 100 with height
    // 50 starts at 600 - 100 - 50 = 450.
    glScissor(clip_->x, windowHeight_ - clip_->y - clip_->height, clip_->width, clip_->height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : white_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

void QuadBatch::End() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace torvu
