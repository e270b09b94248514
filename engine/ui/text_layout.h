#pragma once
// Fits a label's text to its box, as the host draws it: lines break where the
// Unicode line-breaking rules allow (line_breaks.h), a word is cut only when
// it alone is wider than the box, and the text shrinks from the size asked
// for towards a smallest size until it fits: so a box one line tall shrinks
// its text before it wraps, and a taller box wraps first. Each line is then
// put in display order (bidi_text.h).
#include <string>
#include <string_view>
#include <vector>

namespace torvu {

// The host's fonts: how wide one line is drawn and how far apart lines are.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The width in pixels of one line of text, in display order, at `pixelSize`.
  virtual float LineWidth(std::string_view line, int pixelSize) = 0;
  // The distance between two lines' baselines, and the height of one line, at `pixelSize`.
  virtual float LineSpacing(int pixelSize) = 0;
  virtual float LineHeight(int pixelSize) = 0;
};

struct TextBox {
  float width = 0;   // pixels; 0 or less: no limit (lines break only where the text does)
  float height = 0;  // pixels; 0 or less: no limit
  int pixelSize = 14;     // the size asked for
  int minPixelSize = 14;  // the smallest it may shrink to (the size asked for when larger)
};

struct TextLines {
  int pixelSize = 0;
  std::vector<std::string> lines;  // top to bottom, each in display order
  float width = 0;                 // the widest line
  float height = 0;                // from the first line's top to the last line's foot
  bool cutWord = false;            // a word wider than the box was cut between its characters
  bool fits = false;               // within the box, no word cut
};

// `text` in reading order; its own line breaks ("\n") always end a line.
TextLines FitText(std::string_view text, const TextBox& box, TextMeasure& measure);
// The lines of `text` at one size, no wider than `width` where words allow.
TextLines WrapText(std::string_view text, float width, int pixelSize, TextMeasure& measure);

}  // namespace torvu
