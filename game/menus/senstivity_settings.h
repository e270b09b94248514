#pragma once
// A sensitivity slider with its number beside it; the stored value is whole.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace torvu {

class SenstivitySettings final : public Component {
 public:
  Ref<Text> settingText;
  float sen = 0;
  Ref<Slider> slider;
  Ref<AudioSource> source;

  void Init();
  void Test();

  void OnEnable() override { Init(); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
