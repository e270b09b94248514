#pragma once
// Types a text into a label one character at a time, with a typing sound per character.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class TextTyper final : public Component {
 public:
  Ref<Text> textt;
  float letterPause = 0.2f;

  // Types `s` from an empty label 0.5 s from now; a run already going on goes on.
  void StartTexting(const std::string& s);
  // Stops every run and the pending self-disable, then types `s` from an
  // empty label `startDelay` seconds from now.
  void StartTexting(const std::string& s, float startDelay);
  // Stops every run; a start still waiting for its delay still happens.
  void Stop();

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

  const std::string& text() const { return myText; }

 private:
  void BeginTyping();
  Routine TypeText();
  Routine DisableAfterASecond();
  void ClearLabel();

  std::string myText;
};

}  // namespace torvu
