#include "game/localization/progress_bar_controller.h"

#include <charconv>
#include <string>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

namespace {
// The shortest text that reads back as the same float: "75", "33.333336".
std::string ShortFloat(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void Show(ProgressBarController& bar, float fill, const std::string& label) {
  if (Image* image = bar.progressbar.get()) image->SetFillAmount(fill);
  if (Text* text = bar.progressValue.get()) text->SetText(label);
}
}  // namespace

void ProgressBarController::ValueChange(int value, int totalvalue) {
  // Nothing to do counts as nothing done rather than a division by zero.
  const float fraction = totalvalue > 0 ? static_cast<float>(value) / static_cast<float>(totalvalue) : 0.0f;
  Show(*this, fraction, ShortFloat(fraction * 100) + "%");
}

void ProgressBarController::ProgressComplete() { Show(*this, 1, "100%"); }

void ProgressBarController::VisitFields(FieldVisitor& v) {
  v.Field("progressbar", progressbar);
  v.Field("progressValue", progressValue);
}

TORVU_COMPONENT(ProgressBarController) { type.Op("ProgressComplete", &ProgressBarController::ProgressComplete); }

}  // namespace torvu
