#pragma once
// Collects tinted, textured triangles in window pixels and draws them in as
// few calls as the texture and clip changes allow, in the order given.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/viewport.h"
#include "engine/ui/rect.h"

namespace torvu {

struct UiVertex {
  float x, y;  // window pixels, origin top-left
  float u, v;
  float r, g, b, a;
};

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool Init(std::string* error);
  void Begin(int windowWidth, int windowHeight);
  // `texture` 0 draws plain colour.
  void SetTexture(unsigned texture);
  // Later triangles are cut to `clip` (window pixels; an empty one hides them); nullopt lifts the cut.
  void SetClip(std::optional<PixelRect> clip);
  void Quad(const Rect& pixels, const Rect& uv, Color color);
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  void End();

  int drawCallsLastFrame() const { return drawCalls_; }

 private:
  void Flush();

  unsigned program_ = 0, vao_ = 0, buffer_ = 0, white_ = 0;
  int projection_ = -1;
  int windowWidth_ = 0, windowHeight_ = 0;
  unsigned texture_ = 0;
  std::optional<PixelRect> clip_;
  std::vector<UiVertex> vertices_;
  int drawCalls_ = 0;
};

}  // namespace torvu
