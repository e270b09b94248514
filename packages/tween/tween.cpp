/*
 * Runs a tween as a small state machine over elapsed time. Play and Restart register it with the
 * tween system, whose Advance calls add time; that time becomes a cycle and an eased progress,
 * which goes to the apply function. Number and text tweens are just different apply functions on
 * the same clock. Reaching the end goes through Complete, which raises onComplete.
 */
#include "packages/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "packages/tween/tween_system.h"

namespace torvu {

namespace {
// Durations are floats: a sum of frame times that lands on one must count as reaching it.
constexpr double kTimeTolerance = 1e-6;
// A frame that lands on a character's moment counts as having reached it.
constexpr float kRevealTolerance = 1e-4f;

// Where each UTF-8 character starts, plus the end of the text.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  // Continuation bytes have the form 10xxxxxx and are skipped, so "aй" gives starts 0 and 1, then
  // the end 3.
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}
}  // namespace

Tween::Tween(Passkey, float duration, Apply apply) : duration_(std::max(0.0f, duration)), apply_(std::move(apply)) {}

std::shared_ptr<Tween> Tween::Create(float duration, Apply apply) {
  return std::make_shared<Tween>(Passkey{}, duration, std::move(apply));
}

std::shared_ptr<Tween> Tween::Float(float from, float to, float duration, std::function<void(float)> set, Ease ease) {
  auto tween = Create(duration, [from, to, set = std::move(set)](float p) {
    if (set) set(from + (to - from) * p);
  });
  tween->SetEase(ease);
  return tween;
}

std::shared_ptr<Tween> Tween::TextReveal(std::string text, float duration, TextSetter setText) {
  auto starts = CharacterStarts(text);
  const std::size_t characters = starts.size() - 1;
  // The last count shown, -1 before the first call so that even a count of 0 sets the text once.
  auto shown = std::make_shared<std::ptrdiff_t>(-1);
  return Create(duration, [text = std::move(text), starts = std::move(starts), characters, shown,
                           setText = std::move(setText)](float p) {
    // Five characters at progress 0.5 give floor(2.5), so two are shown.
    const auto count = static_cast<std::size_t>(
        std::clamp(std::floor(p * static_cast<float>(characters) + kRevealTolerance), 0.0f,
                   static_cast<float>(characters)));
    if (static_cast<std::ptrdiff_t>(count) == *shown) return;
    *shown = static_cast<std::ptrdiff_t>(count);
    if (setText) setText(text.substr(0, starts[count]));
  });
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless; 0 is raised to 1.
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
  realTime_ = realTime;
  return *this;
}

void Tween::Play() {
  if (playing_ || complete_) return;
  playing_ = true;
  Register();
  // The start value is shown at once, even when a delay follows.
  if (elapsed_ == 0) Show(ProgressAt(0));
}

void Tween::Pause() { playing_ = false; }

void Tween::Restart() {
  elapsed_ = 0;
  complete_ = false;
  playing_ = true;
  Register();
  Show(ProgressAt(0));
}

void Tween::Complete() {
  if (complete_) return;
  // An endless tween has no total length, so its elapsed time stays as it is.
  if (loops_ > 0) elapsed_ = delay_ + static_cast<double>(duration_) * loops_;
  playing_ = false;
  // Both flags are settled before the callbacks run, so a listener that calls Restart is not
  // overruled afterwards.
  complete_ = true;
  Show(EndProgress());
  onComplete.Raise();
}

void Tween::Advance(double seconds) {
  if (!playing_) return;
  elapsed_ += std::max(0.0, seconds);
  if (EndsAt(elapsed_)) {
    Complete();
    return;
  }
  if (elapsed_ >= delay_) Show(ProgressAt(elapsed_));
}

bool Tween::EndsAt(double elapsed) const {
  return loops_ > 0 && elapsed + kTimeTolerance >= delay_ + static_cast<double>(duration_) * loops_;
}

float Tween::ProgressAt(double elapsed) const {
  const double t = elapsed - delay_;
  if (t <= 0) return Evaluate(ease_, 0);
  // Keeps a zero duration out of the division below.
  if (duration_ <= 0) return Evaluate(ease_, 1);
  const double cycles = t / duration_;
  const double cycle = std::floor(cycles);
  auto p = static_cast<float>(cycles - cycle);
  // With duration 2 and no delay, 2.5 seconds is 1.25 cycles: the second cycle runs backwards, so
  // 0.25 becomes 0.75.
  if (loopType_ == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1) p = 1 - p;
  return Evaluate(ease_, p);
}

// A yoyo that goes back and forth an even number of times ends where it started.
float Tween::EndProgress() const {
  const bool backAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
  return Evaluate(ease_, backAtStart ? 0.0f : 1.0f);
}

void Tween::Show(float progress) {
  if (apply_) apply_(progress);
}

void Tween::Register() {
  TweenSystem& system = TweenSystem::Get();
  // Still listed after a quick pause and resume: adding it again would advance it twice a frame.
  if (registeredWith_ == system.serial()) return;
  system.Add(shared_from_this());
  registeredWith_ = system.serial();
}

}  // namespace torvu
