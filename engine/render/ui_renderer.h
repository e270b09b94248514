#pragma once
// Draws the user interface from the engine's widget model: images (plain,
// pictures, horizontal, vertical and radial fills), text labels, the state
// looks of controls, the caret of the focused text input, scroll views cut to
// their viewports, and the immediate-mode labels over everything.
#include <memory>
#include <string>

#include "engine/render/picture_cache.h"
#include "engine/render/quad_batch.h"
#include "engine/render/text_cache.h"
#include "engine/render/viewport.h"

namespace torvu {

class UiEvents;
class UiLayout;

class UiRenderer {
 public:
  // Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context; false with the reason.
  bool Init(std::string* error);
  // `picture` is where the game shows inside a window of the given size;
  // `seconds` drives the caret's blink.
  void Draw(const UiLayout& layout, const UiEvents* events, const PixelRect& picture, int windowWidth,
            int windowHeight, double seconds);

  int drawCallsLastFrame() const { return batch_.drawCallsLastFrame(); }
  TextCache& texts() { return texts_; }

 private:
  struct Frame;
  void DrawItems(const UiLayout& layout, Frame& frame);
  void DrawGuiLabels(const UiLayout& layout, const PixelRect& picture);

  QuadBatch batch_;
  TextCache texts_;
  PictureCache pictures_;
};

}  // namespace torvu
