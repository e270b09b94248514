#pragma once
// A tween set up in a scene: reveals the text of the label on its object or
// pulses the object's scale, and plays from its start each time the object is
// switched on.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/scene/bindings.h"
#include "engine/scene/enum_names.h"
#include "packages/tween/tween.h"

namespace torvu {

enum class TweenAnimationType { Text, Scale };

inline constexpr EnumName<TweenAnimationType> kTweenAnimationTypeNames[] = {
    {TweenAnimationType::Text, "Text"},
    {TweenAnimationType::Scale, "Scale"},
};
constexpr std::span<const EnumName<TweenAnimationType>> EnumNames(TweenAnimationType) { return kTweenAnimationTypeNames; }

class TweenAnimation : public Component {
 public:
  using TextSetter = Tween::TextSetter;

  TweenAnimationType animationType = TweenAnimationType::Text;
  std::string text;                    // Text: what the label ends up showing
  Vector3 endScale{1.1f, 1.1f, 1.1f};  // Scale: where the scale goes from the object's own
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  bool autoPlay = true;  // plays from the start whenever the object is switched on
  Bindings onComplete;

  // Where the text goes: the label (Text) on the same object unless code says otherwise.
  void SetTextTarget(TextSetter setter) { textTarget_ = std::move(setter); }
  void Play();
  void Pause();
  // From the start, with the current `text`.
  void Restart();
  void Complete();
  bool isPlaying() const { return tween_ && tween_->isPlaying(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  std::shared_ptr<Tween> Build();
  std::shared_ptr<Tween> BuildText();
  std::shared_ptr<Tween> BuildScale();

  std::shared_ptr<Tween> tween_;
  TextSetter textTarget_;
  Vector3 startScale_ = Vector3::one();
  bool missingTargetReported_ = false;
};

}  // namespace torvu
