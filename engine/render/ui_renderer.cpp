/*
 * Turns the laid-out draw list into coloured and textured quads for one frame. Draw first gathers
 * per-frame state from the world's controls and scroll views into a Frame, then DrawItems walks
 * the list in order, mapping each rect from canvas units to window pixels, and DrawGuiLabels puts
 * the immediate-mode labels on top. Pictures and label textures come from the two caches, and all
 * geometry goes through the one batch, whose texture and clip are set before the quads that need
 * them. Init must succeed before Draw is called.
 */
#include "engine/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/font_fallback.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"

namespace torvu {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kRadialSteps = 64;
constexpr int kGuiFontPixels = 16;
// In canvas units, scaled with the canvas when drawn.
constexpr float kCaretWidth = 2;
// Length of each half of the blink, so a full cycle lasts twice this.
constexpr double kCaretBlinkSeconds = 0.5;
const Rect kWholePicture{0, 0, 1, 1};

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Maps one canvas's reference coordinates to window pixels.
struct CanvasPlacement {
  float left = 0, top = 0, scale = 1;
  Rect ToPixels(const Rect& r) const {
    return {left + r.x * scale, top + r.y * scale, r.width * scale, r.height * scale};
  }
};

// WindowToCanvas gives the canvas point under the window's origin; negated and scaled, it becomes
// the offset that sends that point back to pixel 0. A scale of 0 or less is replaced by 1, so
// label sizes and rects multiplied by it stay usable. Without a canvas, a 1920x1080 reference is
// assumed.
CanvasPlacement PlaceCanvas(const Canvas* canvas, const PixelRect& picture) {
  Vector2 reference = canvas ? canvas->referenceResolution : Vector2{1920, 1080};
  Vector2 origin = WindowToCanvas({0, 0}, picture, reference);
  float scale = CanvasScale(picture, reference);
  return {-origin.x * scale, -origin.y * scale, scale > 0 ? scale : 1};
}

// Rounds outwards, so a partly covered pixel stays inside the clip: x from 10.4 to 15.6 becomes 10
// to 16, a width of 6.
PixelRect ToPixelRect(const Rect& r) {
  int x = static_cast<int>(std::floor(r.xMin())), y = static_cast<int>(std::floor(r.yMin()));
  int right = static_cast<int>(std::ceil(r.xMax())), bottom = static_cast<int>(std::ceil(r.yMax()));
  return {x, y, std::max(right - x, 0), std::max(bottom - y, 0)};
}

// Rects that don't meet give a size of 0, not a negative one: 0 to 10 with 20 to 30 yields x 20
// and width max(10 - 20, 0) = 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {x, y, std::max(right - x, 0), std::max(bottom - y, 0)};
}

// The part of a sprite's picture it shows, as texture coordinates.
Rect SpriteUv(const Sprite& sprite, const GlTexture& texture) {
  // A region without a size means the whole picture. Otherwise pixels are divided by the texture's
  // size: a 64x32 region at (128, 0) of a 256x256 texture becomes {0.5, 0, 0.25, 0.125}.
  if (sprite.region.width <= 0 || sprite.region.height <= 0) return kWholePicture;
  float w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
  return {sprite.region.x / w, sprite.region.y / h, sprite.region.width / w, sprite.region.height / h};
}

// Largest rect of the given width-to-height ratio that fits centred in `r`. With ratio 1, a
// 200x100 rect shrinks to 100x100, moved right by 50. The negated test also turns away a NaN
// ratio, and a flat rect is returned before it can be divided by.
Rect FitAspect(const Rect& r, float aspect) {
  if (!(aspect > 0) || r.height <= 0) return r;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// The shown part of a horizontally or vertically filled image, with its texture coordinates.
void CutLinearFill(const Image& image, Rect* pixels, Rect* uv) {
  // Rect and texture coordinates are cut by the same share from the same side, so the picture is
  // revealed rather than squeezed. A fill of 0.25 from the right on a 200 wide rect leaves the
  // last 50 pixels and the last quarter of the uv.
  float fill = image.shownFill();
  if (image.fillMethod == Image::FillMethod::Horizontal) {
    bool fromRight = image.fillOrigin == 1;
    float w = pixels->width * fill, uw = uv->width * fill;
    if (fromRight) {
      pixels->x += pixels->width - w;
      uv->x += uv->width - uw;
    }
    pixels->width = w;
    uv->width = uw;
  } else {
    bool fromTop = image.fillOrigin == 1;
    float h = pixels->height * fill, uh = uv->height * fill;
    if (!fromTop) {  // from the bottom: y grows downwards
      pixels->y += pixels->height - h;
      uv->y += uv->height - uh;
    }
    pixels->height = h;
    uv->height = uh;
  }
}

// A point on the rect's edge in the direction `angle`, measured clockwise from straight up.
Vector2 EdgePoint(const Rect& r, float angle) {
  Vector2 c = r.center();
  float dx = std::sin(angle), dy = -std::cos(angle);
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Share of the way to the nearest side that a unit step covers; dividing by it stretches the
  // step to exactly that side. In a 200x100 rect at 45 degrees, the shares are 0.0071 and 0.0141,
  // the larger wins, and the point lands 50 right and 50 up from the centre. A side of zero length
  // counts as 0, and a rect with no size returns its centre.
  float reach = std::max(hw > 0 ? std::abs(dx) / hw : 0, hh > 0 ? std::abs(dy) / hh : 0);
  if (reach <= 0) return c;
  return {c.x + dx / reach, c.y + dy / reach};
}

// Texture coordinates follow from where the point lies in `pixels`, so a fan's triangles show the
// same picture as a full quad would.
UiVertex VertexAt(Vector2 p, const Rect& pixels, const Rect& uv, Color c) {
  float u = pixels.width > 0 ? (p.x - pixels.x) / pixels.width : 0;
  float v = pixels.height > 0 ? (p.y - pixels.y) / pixels.height : 0;
  return {p.x, p.y, uv.x + u * uv.width, uv.y + v * uv.height, c.r, c.g, c.b, c.a};
}

// A fan from the centre sweeping the fill's share of a full turn; the rect's
// corners are added as sweep points so the shape keeps them.
void RadialFill(QuadBatch& batch, const Image& image, const Rect& pixels, const Rect& uv, Color color) {
  float fill = image.shownFill();
  // Also keeps `sweep` from being 0, which is divided by below.
  if (fill <= 0) return;
  const float originAngles[4] = {kPi, kPi * 0.5f, 0, kPi * 1.5f};  // bottom, right, top, left
  float start = originAngles[std::clamp(image.fillOrigin, 0, 3)];
  float sweep = 2 * kPi * fill * (image.fillClockwise ? 1.0f : -1.0f);
  std::vector<float> steps;
  for (int i = 0; i <= kRadialSteps; ++i) steps.push_back(static_cast<float>(i) / kRadialSteps);
  // Angle from straight up to the top right corner; the other three corners mirror it.
  float cornerAngle = std::atan2(pixels.width, pixels.height);
  for (float corner : {cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2 * kPi - cornerAngle})
    for (float turn : {corner - 2 * kPi, corner, corner + 2 * kPi}) {
      // Position of the corner along the sweep, from 0 to 1; both signs of `sweep` work because
      // the difference changes sign with it. Whole turns are tried either side since start plus
      // sweep can leave 0 to 2 pi. For a square filled half way clockwise from the top, the
      // corners at pi/4 and 3pi/4 give 0.25 and 0.75 and are kept, while 5pi/4 gives 1.25 and is
      // dropped.
      float t = (turn - start) / sweep;
      if (t > 0 && t < 1) steps.push_back(t);
    }
  // The fan joins neighbouring steps, so the corners appended at the end must be sorted into
  // place. A corner equal to a regular step only adds a triangle without area.
  std::sort(steps.begin(), steps.end());
  UiVertex center = VertexAt(pixels.center(), pixels, uv, color);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    Vector2 a = EdgePoint(pixels, start + sweep * steps[i]), b = EdgePoint(pixels, start + sweep * steps[i + 1]);
    batch.Triangle(center, VertexAt(a, pixels, uv, color), VertexAt(b, pixels, uv, color));
  }
}

// Relies on the anchors being numbered row by row, three to a row: 4 is row 1, column 1, the
// middle.
TextAlign HorizontalAlign(TextAnchor anchor) {
  int column = static_cast<int>(anchor) % 3;
  return column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
}

// A label's text fitted to its rect in window pixels, its sizes scaled as the canvas is.
TextRequest RequestFor(const Text& text, const Rect& pixels, float scale) {
  TextRequest request;
  request.text = text.text;
  // Sizes are rounded to the nearest pixel, while the box below is truncated so that text is never
  // fitted to more room than the rect has.
  request.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
  request.minPixelSize = static_cast<int>(std::lround(static_cast<float>(text.shrinkLimit()) * scale));
  request.boxWidth = static_cast<int>(pixels.width);
  request.boxHeight = static_cast<int>(pixels.height);
  request.align = HorizontalAlign(text.alignment);
  return request;
}

// Where a block of `w` x `h` pixels sits in `box` for the anchor.
Rect AlignBlock(const Rect& box, float w, float h, TextAnchor anchor) {
  int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  // Columns 0, 1 and 2 take none, half or all of the spare room: 60 pixels in a box of 100 start
  // at 0, 20 or 40. A block larger than the box has negative spare room, so a centred one sticks
  // out evenly on both sides. Rounding keeps the texture's pixels on window pixels.
  float x = box.x + (box.width - w) * 0.5f * static_cast<float>(column);
  float y = box.y + (box.height - h) * 0.5f * static_cast<float>(row);
  return {std::round(x), std::round(y), w, h};
}

// How a control's picture looks in the control's state.
struct StateLook {
  Color tint;
  const Sprite* sprite = nullptr;  // the state's own picture
  bool locked = false;
};

// A locked control's picture without a locked picture of its own: greyed, then tinted.
Color Greyed(Color c) {
  float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {grey, grey, grey, c.a};
}

// A locked control's labels: dimmer, so that they read as out of reach.
constexpr Color kLockedLabel{0.7f, 0.7f, 0.7f, 0.6f};
}  // namespace

// State gathered once per Draw and read while the items are drawn. The pointers are not owned and
// are meant for that one call. Draw fills the fields by position, so their order matters.
struct UiRenderer::Frame {
  PixelRect picture;
  const UiEvents* events = nullptr;
  double seconds = 0;
  std::unordered_map<const Image*, StateLook> looks;
  std::unordered_set<const GameObject*> lockedControls;
  std::unordered_set<const GameObject*> clippers;

  // The label sits on a locked control (its own object or one above it).
  bool OnLockedControl(const GameObject* object) const {
    if (lockedControls.empty()) return false;
    for (const Transform* at = &object->transform(); at; at = at->parent())
      if (lockedControls.count(at->gameObject())) return true;
    return false;
  }
};

bool UiRenderer::Init(std::string* error) {
  // The first failure stops the start-up, leaving its reason in `error`.
  if (!batch_.Init(error) || !texts_.Init(error)) return false;
  texts_.SetFallbackFonts(FindFallbackFonts());
  return true;
}

void UiRenderer::Draw(const UiLayout& layout, const UiEvents* events, const PixelRect& picture, int windowWidth,
                      int windowHeight, double seconds) {
  Frame frame{picture, events, seconds, {}, {}, {}};
  World& world = Engine::Get().world();
  // Gathered before anything is drawn, because a control's look may apply to an image elsewhere in
  // the list and its lock to labels below it. If two controls target one image, the later one
  // found decides its look.
  for (Selectable* control : world.FindObjectsOfType<Selectable>()) {
    Image* target = control->targetGraphic ? control->targetGraphic.get()
                                           : control->gameObject()->GetComponent<Image>();
    bool locked = control->state() == Selectable::State::Disabled;
    if (target) frame.looks[target] = {control->stateColor(), control->stateSprite(), locked};
    // Labels are dimmed only when the control component is itself enabled; the image's look above
    // is recorded either way.
    if (locked && control->enabled()) frame.lockedControls.insert(control->gameObject());
  }
  // A scroll view without a viewport clips to its own object.
  for (ScrollRect* scroll : world.FindObjectsOfType<ScrollRect>())
    frame.clippers.insert(scroll->viewport ? scroll->viewport->gameObject() : scroll->gameObject());

  batch_.Begin(windowWidth, windowHeight);
  DrawItems(layout, frame);
  // Lifts the clip left by the last item, which would otherwise cut the immediate-mode labels.
  batch_.SetClip(std::nullopt);
  DrawGuiLabels(layout, picture);
  batch_.End();
  // Comes after the batch has ended, since it may give back textures.
  texts_.EndFrame();
}

void UiRenderer::DrawItems(const UiLayout& layout, Frame& frame) {
  struct Clip {
    int depth;
    PixelRect rect;
  };
  // Stack of open scroll areas, innermost last. It relies on the list placing a parent before its
  // descendants, with depth growing downwards.
  std::vector<Clip> clips;
  const Canvas* placedCanvas = nullptr;
  CanvasPlacement placement;
  for (const UiDrawItem& item : layout.drawList()) {
    GameObject* object = item.object.get();
    if (!object || !object->activeInHierarchy()) continue;
    // The empty test makes sure the first item gets a placement even when its canvas is null and
    // so equals the initial `placedCanvas`.
    if (item.canvas.get() != placedCanvas || clips.empty()) {
      placedCanvas = item.canvas.get();
      placement = PlaceCanvas(placedCanvas, frame.picture);
    }
    while (!clips.empty() && item.depth <= clips.back().depth) clips.pop_back();
    // An item no deeper than a clipper lies outside it, so that clip has been popped by now: after
    // a clipper at depth 2, items at depth 3 are cut and the next one at depth 2 is not.
    batch_.SetClip(clips.empty() ? frame.picture : clips.back().rect);
    Rect pixels = placement.ToPixels(item.rect);

    if (Image* image = object->GetComponent<Image>(); image && image->enabled()) {
      Color color = image->color;
      const Sprite* sprite = image->sprite.get();
      if (auto look = frame.looks.find(image); look != frame.looks.end()) {
        const StateLook& state = look->second;
        if (state.sprite) sprite = state.sprite;
        // Greying applies only where the state brings no picture of its own; the tint multiplies
        // in both cases.
        color = Times(state.locked && !state.sprite ? Greyed(color) : color, state.tint);
      }
      const GlTexture* texture = nullptr;
      Rect uv = kWholePicture;
      // A picture that cannot be had leaves `texture` null, and the image is drawn as a plain
      // coloured rect.
      if (sprite) {
        texture = pictures_.Get(sprite->file);
        if (texture) uv = SpriteUv(*sprite, *texture);
      }
      Rect shown = pixels;
      // The ratio is that of the shown region in pixels, not of the whole texture. It is fitted
      // before the fill is cut, so a partial fill cuts the fitted picture instead of being fitted
      // anew.
      if (image->preserveAspect && texture && uv.height > 0)
        shown = FitAspect(shown, uv.width * texture->width() / (uv.height * texture->height()));
      batch_.SetTexture(texture ? texture->id() : 0);
      if (image->type == Image::Type::Filled && image->fillMethod == Image::FillMethod::Radial360) {
        RadialFill(batch_, *image, shown, uv, color);
      } else {
        if (image->type == Image::Type::Filled) CutLinearFill(*image, &shown, &uv);
        if (shown.width > 0 && shown.height > 0) batch_.Quad(shown, uv, color);
      }
    }

    if (Text* text = object->GetComponent<Text>(); text && text->enabled()) {
      std::filesystem::path font = text->font ? std::filesystem::path(text->font->file) : TextCache::DefaultFont();
      const GlTexture* texture = texts_.Get(font, RequestFor(*text, pixels, placement.scale));
      // Stands in for the block's height when there is no texture, so the caret of an empty input
      // still has a line's height.
      int size = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * placement.scale));
      float w = texture ? static_cast<float>(texture->width()) : 0;
      float h = static_cast<float>(texture ? texture->height() : size);
      Rect block = AlignBlock(pixels, w, h, text->alignment);
      if (texture) {
        batch_.SetTexture(texture->id());
        batch_.Quad(block, kWholePicture, frame.OnLockedControl(object) ? Times(text->color, kLockedLabel) : text->color);
      }
      const InputField* focused = frame.events ? frame.events->focused() : nullptr;
      // Lit for the first half of each cycle: at 3.2 seconds the remainder is 0.2 and it shows, at
      // 3.7 it is 0.7 and it doesn't.
      bool caretOn = std::fmod(frame.seconds, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
      if (focused && focused->textComponent.get() == text && caretOn) {
        batch_.SetTexture(0);
        // After the right edge of the whole text block; with no text the block has no width, and
        // the anchor alone places the caret.
        float caretX = texture ? block.xMax() : block.x;
        // The lower bound on the scale keeps the caret at least one pixel wide on small windows.
        batch_.Quad({caretX, block.y, kCaretWidth * std::max(placement.scale, 0.5f), h}, kWholePicture, text->color);
      }
    }

    if (frame.clippers.count(object)) {
      PixelRect cut = ToPixelRect(pixels);
      // Pushed after the object's own image and text, so its clip touches only its descendants.
      // Intersecting with the enclosing clip means the top of the stack alone holds the full
      // limit.
      clips.push_back({item.depth, Intersect(clips.empty() ? frame.picture : clips.back().rect, cut)});
    }
  }
}

// These rects are offsets in window pixels from the picture's corner, with no canvas scaling.
void UiRenderer::DrawGuiLabels(const UiLayout& layout, const PixelRect& picture) {
  for (const GuiLabel& label : layout.guiLabels()) {
    const GuiStyle& style = label.style;
    int pixels = style.fontSize > 0 ? style.fontSize : kGuiFontPixels;
    TextRequest request;
    request.text = label.text;
    request.pixelSize = pixels;
    // A width of 0, also used for negative ones, means lines break only where the text does.
    // Height and smallest size stay 0, so the text neither shrinks nor loses lines to fit.
    request.boxWidth = static_cast<int>(std::max(label.rect.width, 0.0f));
    request.align = style.centred ? TextAlign::Center : TextAlign::Left;
    const GlTexture* texture = texts_.Get(TextCache::DefaultFont(), request);
    if (!texture) continue;
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    Rect at{picture.x + label.rect.x, picture.y + label.rect.y, w, h};
    if (style.centred) {
      at.x += std::round((label.rect.width - w) * 0.5f);
      at.y += std::round((label.rect.height - h) * 0.5f);
    }
    batch_.SetTexture(texture->id());
    // Drawn first so the label covers it; its alpha follows the label's, so both fade together.
    batch_.Quad({at.x + 1, at.y + 1, at.width, at.height}, kWholePicture, {0, 0, 0, 0.8f * style.color.a});  // shadow
    batch_.Quad(at, kWholePicture, style.color);
  }
}

}  // namespace torvu
