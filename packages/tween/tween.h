#pragma once
// A value that moves from a start to an end over a duration: a number, a
// label's text revealed character by character, anything with a setter.
// Tweens are shared: whoever starts one keeps it, and the tween system ticks
// it each frame while it plays; a tween nobody keeps any more simply stops.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "packages/tween/ease.h"

namespace torvu {

enum class LoopType { Restart, Yoyo };
inline constexpr EnumName<LoopType> kLoopTypeNames[] = {
    {LoopType::Restart, "Restart"},
    {LoopType::Yoyo, "Yoyo"},
};
constexpr std::span<const EnumName<LoopType>> EnumNames(LoopType) { return kLoopTypeNames; }

class Tween : public std::enable_shared_from_this<Tween> {
  struct Passkey {};

 public:
  // Receives the eased progress, 0 at the start and 1 at the end.
  using Apply = std::function<void(float progress)>;
  using TextSetter = std::function<void(const std::string&)>;

  Tween(Passkey, float duration, Apply apply);
  static std::shared_ptr<Tween> Create(float duration, Apply apply);
  static std::shared_ptr<Tween> Float(float from, float to, float duration, std::function<void(float)> set,
                                      Ease ease = Ease::Linear);
  // Shows the first characters of `text` (UTF-8 characters, not bytes), more and more of them.
  static std::shared_ptr<Tween> TextReveal(std::string text, float duration, TextSetter setText);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `loops` times through (-1: for ever); a yoyo goes back and forth.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time goes on while the game's time scale is 0 (a paused game's popups).
  Tween& SetRealTime(bool realTime);

  // Starts or resumes; a completed tween stays complete until restarted.
  void Play();
  void Pause();
  // Back to the start, then plays.
  void Restart();
  // Jumps to the end and raises onComplete.
  void Complete();

  bool isPlaying() const { return playing_; }
  bool isComplete() const { return complete_; }
  bool realTime() const { return realTime_; }
  float duration() const { return duration_; }
  double elapsed() const { return elapsed_; }

  // Moves the tween on by `seconds`; the tween system calls it each frame.
  void Advance(double seconds);

  Event<> onComplete;

 private:
  friend class TweenSystem;
  bool EndsAt(double elapsed) const;
  float ProgressAt(double elapsed) const;
  float EndProgress() const;
  void Show(float progress);
  void Register();

  float duration_;
  Apply apply_;
  Ease ease_ = Ease::Linear;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool realTime_ = false;
  double elapsed_ = 0;
  bool playing_ = false;
  bool complete_ = false;
  std::uint64_t registeredWith_ = 0;  // the serial of the tween system ticking it
};

}  // namespace torvu
