#pragma once
// The screenshot key: G saves what the screen shows, drawn at three times
// the screen's size each way, into the data folder as a PNG picture named
// `captureName` (".png" added when the name lacks it), each press over the
// last. Only a host with a screen can take one; elsewhere the press is logged.
#include <filesystem>
#include <string>

#include "engine/core/component.h"

namespace torvu {

class Screenshot final : public Component {
 public:
  static constexpr int kSuperSize = 3;

  std::string captureName = "Gun";

  // Where a press saves the picture; empty (with the reason) for a name that
  // is not a plain file name, which could reach outside the data folder.
  static std::filesystem::path CaptureFile(const std::string& name, std::string* error);
  void Capture();

  void VisitFields(FieldVisitor& v) override;

 private:
  void Update() override;
};

}  // namespace torvu
