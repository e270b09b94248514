#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/bidi_text.h"
#include "engine/ui/line_breaks.h"

namespace torvu {

namespace {
bool IsSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The end of [begin, end) without the spaces (and the line break) that close it.
std::size_t TrimmedEnd(std::string_view text, std::size_t begin, std::size_t end) {
  while (end > begin && (IsSpaceByte(text[end - 1]) || text[end - 1] == '\n')) --end;
  // The wide spaces of other scripts: no-break space U+00A0 and ideographic space U+3000.
  while (end >= begin + 2 && text.substr(end - 2, 2) == "\xC2\xA0") end -= 2;
  while (end >= begin + 3 && text.substr(end - 3, 3) == "\xE3\x80\x80") end -= 3;
  return end;
}

class ParagraphWrapper {
 public:
  ParagraphWrapper(std::string_view paragraph, float width, int pixelSize, TextMeasure& measure)
      : text_(paragraph), width_(width), size_(pixelSize), measure_(measure) {}

  // Byte ranges of the paragraph's lines, in reading order.
  std::vector<ByteRange> Lines(bool* cutWord) {
    std::vector<ByteRange> lines;
    std::vector<LineBreak> breaks = LineBreaks(text_);
    std::size_t start = 0, next = 0;  // next: the first break after start
    while (start < text_.size() || lines.empty()) {
      while (next < breaks.size() && breaks[next].offset <= start) ++next;
      std::size_t end = start;
      for (std::size_t b = next; b < breaks.size(); ++b) {
        if (width_ > 0 && Width(start, breaks[b].offset) > width_) {
          if (end == start) {  // the first word alone is wider than the box
            end = CutWord(start, breaks[b].offset);
            *cutWord = true;
          }
          break;
        }
        end = breaks[b].offset;
        if (breaks[b].mandatory) break;
      }
      if (end <= start) end = text_.size();
      // The spaces where a line was broken hang past its end; the paragraph's own last ones stay.
      lines.push_back({start, end == text_.size() ? end : TrimmedEnd(text_, start, end)});
      start = end;
    }
    return lines;
  }

  // The width of [begin, end) drawn as one line, without the spaces that end it.
  float Width(std::size_t begin, std::size_t end) {
    std::string_view line = text_.substr(begin, TrimmedEnd(text_, begin, end) - begin);
    return measure_.LineWidth(HasRightToLeft(line) ? DisplayOrder(line) : std::string(line), size_);
  }

 private:
  // As many whole characters of the word [begin, end) as fit, at least one.
  std::size_t CutWord(std::size_t begin, std::size_t end) {
    std::vector<std::size_t> characters = CharacterBreaks(text_.substr(begin, end - begin));
    std::size_t cut = begin + characters.front();
    for (std::size_t boundary : characters) {
      if (Width(begin, begin + boundary) > width_) break;
      cut = begin + boundary;
    }
    return cut;
  }

  std::string_view text_;
  float width_;
  int size_;
  TextMeasure& measure_;
};

std::vector<std::string_view> Paragraphs(std::string_view text) {
  std::vector<std::string_view> paragraphs;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    paragraphs.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return paragraphs;
}

bool FitsBox(const TextLines& laid, const TextBox& box) {
  if (laid.cutWord) return false;
  if (box.width > 0 && laid.width > box.width) return false;
  // One line never fails on height: a box lower than its font is the box's fault, not a reason to shrink.
  return laid.lines.size() <= 1 || box.height <= 0 || laid.height <= box.height;
}

// The largest size in [smallest, largest] at which `fits` holds, given that
// it holds at `smallest` and not at `largest`, and the text laid out at it.
template <class LayOut, class Fits>
TextLines LargestFitting(int smallest, int largest, TextLines atSmallest, LayOut layOut, Fits fits) {
  int fitting = smallest, failing = largest;
  TextLines best = std::move(atSmallest);
  while (failing - fitting > 1) {
    int middle = fitting + (failing - fitting) / 2;
    TextLines laid = layOut(middle);
    if (fits(laid)) {
      fitting = middle;
      best = std::move(laid);
    } else {
      failing = middle;
    }
  }
  return best;
}
}  // namespace

TextLines WrapText(std::string_view text, float width, int pixelSize, TextMeasure& measure) {
  TextLines laid;
  laid.pixelSize = pixelSize;
  for (std::string_view paragraph : Paragraphs(text)) {
    ParagraphWrapper wrapper(paragraph, width, pixelSize, measure);
    std::vector<ByteRange> ranges = wrapper.Lines(&laid.cutWord);
    for (const ByteRange& range : ranges) laid.width = std::max(laid.width, wrapper.Width(range.begin, range.end));
    for (std::string& line : DisplayOrderLines(paragraph, ranges)) laid.lines.push_back(std::move(line));
  }
  laid.height = static_cast<float>(laid.lines.size() - 1) * measure.LineSpacing(pixelSize) + measure.LineHeight(pixelSize);
  return laid;
}

TextLines FitText(std::string_view text, const TextBox& box, TextMeasure& measure) {
  const int largest = std::max(box.pixelSize, 1);
  const int smallest = std::clamp(box.minPixelSize, 1, largest);
  auto layOut = [&](int size) {
    TextLines laid = WrapText(text, box.width, size, measure);
    laid.fits = FitsBox(laid, box);
    return laid;
  };
  // A box too low for two lines at the size asked keeps its text on one line
  // (a line per line of the text) as long as shrinking allows, and wraps only
  // at the smallest size.
  const std::size_t ownLines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const bool oneLineBox =
      box.height > 0 && measure.LineSpacing(largest) + measure.LineHeight(largest) > box.height;
  auto fits = [&](const TextLines& laid) { return laid.fits && (!oneLineBox || laid.lines.size() <= ownLines); };

  TextLines atLargest = layOut(largest);
  if (fits(atLargest) || smallest == largest) return atLargest;
  TextLines atSmallest = layOut(smallest);
  if (!fits(atSmallest)) return atSmallest;
  return LargestFitting(smallest, largest, std::move(atSmallest), layOut, fits);
}

}  // namespace torvu
