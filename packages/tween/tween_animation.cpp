/*
 * Wraps a Tween in a component whose fields describe it. The fields are read when a tween is
 * built, and Restart builds a new one each time, while Play and Complete reuse the one at hand.
 * Switching the object on restarts it if autoPlay is set, and switching it off pauses it. Awake
 * has to run before a build, since it supplies the starting scale and the default text target.
 */
#include "packages/tween/tween_animation.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"

namespace torvu {

TORVU_COMPONENT(TweenAnimation) {
  type.Op("Play", &TweenAnimation::Play);
  type.Op("Pause", &TweenAnimation::Pause);
  type.Op("Restart", &TweenAnimation::Restart);
  type.Op("Complete", &TweenAnimation::Complete);
  // A text tween set up in a scene reveals the text on its object's label.
  type.Requires("a Text on its object to reveal the text on", [](const TweenAnimation& tween) {
    return tween.animationType != TweenAnimationType::Text || tween.gameObject()->GetComponent<Text>();
  });
}

void TweenAnimation::VisitFields(FieldVisitor& v) {
  v.Field("animationType", animationType);
  v.Field("text", text);
  v.Field("endScale", endScale);
  v.Field("duration", duration);
  v.Field("delay", delay);
  v.Field("ease", ease);
  v.Field("loops", loops);
  v.Field("loopType", loopType);
  v.Field("ignoreTimeScale", ignoreTimeScale);
  v.Field("autoPlay", autoPlay);
  v.Field("onComplete", onComplete);
}

void TweenAnimation::Awake() {
  // Taken once, so a restart in the middle of a pulse still begins from the object's own scale.
  startScale_ = transform().localScale;
  // A target set by code before this point wins over the label.
  if (textTarget_) return;
  if (Text* label = gameObject()->GetComponent<Text>()) {
    textTarget_ = [label = Ref<Text>(label)](const std::string& shown) {
      if (label) label->SetText(shown);
    };
  }
}

void TweenAnimation::OnEnable() {
  if (autoPlay) Restart();
}

void TweenAnimation::OnDisable() { Pause(); }

void TweenAnimation::Play() {
  // Later field changes do not reach an existing tween; they wait for Restart.
  if (!tween_) tween_ = Build();
  tween_->Play();
}

void TweenAnimation::Pause() {
  if (tween_) tween_->Pause();
}

void TweenAnimation::Restart() {
  tween_ = Build();  // anew: the text may have changed since the last run
  tween_->Restart();
}

void TweenAnimation::Complete() {
  // Even a tween that was never played is built here, so its end state shows and onComplete fires.
  if (!tween_) tween_ = Build();
  tween_->Complete();
}

std::shared_ptr<Tween> TweenAnimation::Build() {
  auto tween = animationType == TweenAnimationType::Text ? BuildText() : BuildScale();
  tween->SetDelay(delay).SetLoops(loops, loopType).SetRealTime(ignoreTimeScale);
  Ref<TweenAnimation> self(this);
  tween->onComplete.Add([self] {
    if (self) self->onComplete.Invoke();
  });
  return tween;
}

std::shared_ptr<Tween> TweenAnimation::BuildText() {
  if (!textTarget_ && !missingTargetReported_) {
    // The error is logged once per component, however often the tween is rebuilt.
    missingTargetReported_ = true;
    LogError(this, "no label to reveal the text on");
  }
  Ref<TweenAnimation> self(this);
  auto tween = Tween::TextReveal(text, duration, [self](const std::string& shown) {
    // The target is looked up at each call, so one set after the build is used too.
    if (self && self->textTarget_) self->textTarget_(shown);
  });
  tween->SetEase(ease);
  return tween;
}

std::shared_ptr<Tween> TweenAnimation::BuildScale() {
  Ref<GameObject> object(gameObject());
  const Vector3 from = startScale_, to = endScale;
  auto tween = Tween::Create(duration, [object, from, to](float p) {
    if (object) object->transform().localScale = Vector3::Lerp(from, to, p);
  });
  tween->SetEase(ease);
  return tween;
}

}  // namespace torvu
