// Script commands that read what the null audio backend was asked to play.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/script/script_commands.h"

namespace torvu {

namespace {

// Where each command has read up to, in the backend's count of requests.
class SoundScriptState final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Audio;
  explicit SoundScriptState(Engine&) {}
  std::uint64_t listed = 0;
  float listedVolume = 1;  // the master volume the last listing showed; a run starts at full volume
  // Checks made one after another, with no frame between them, share one window of plays.
  std::uint64_t windowStart = 0;
  std::uint64_t countAtLastCheck = 0;
  std::uint64_t lastCheckFrame = UINT64_MAX;
  std::set<std::uint64_t> spent;  // plays of the window that a check has used
};

NullAudioBackend* SoundLog(std::string* error) {
  NullAudioBackend* log = AudioSystem::Get().nullBackend();
  if (!log) *error = "what played is kept only by the null audio backend";
  return log;
}

bool Names(const VoiceRequest& played, const std::string& clip) {
  return played.clipName == clip || played.clipPath == clip;
}

bool SoundsCommand(ScriptContext& context, const ScriptLine&, std::string* error) {
  NullAudioBackend* log = SoundLog(error);
  if (!log) return false;
  auto& state = context.engine.Use<SoundScriptState>();
  if (const float volume = AudioSystem::Get().masterVolume(); volume != state.listedVolume) {
    context.out << "listener volume=" << volume << '\n';
    state.listedVolume = volume;
  }
  if (state.listed > log->playedCount()) state.listed = 0;  // the backend was replaced
  for (const VoiceRequest& played : log->PlayedSince(state.listed))
    context.out << "sound " << played.clipName << ' ' << played.sourcePath << ' ' << played.sourceComponent << ' '
                << (played.oneShot ? "one-shot" : played.loop ? "loop" : "play") << " starts=" << played.starts
                << " stops=" << played.stops << '\n';
  state.listed = log->playedCount();
  return true;
}

// A check looks at the plays since the check before it; each play satisfies one check,
// so checking a clip twice in a row needs it played twice.
bool ExpectSoundCommand(ScriptContext& context, const ScriptLine& line, std::string* error) {
  if (line.size() < 2) {
    *error = "expect-sound needs a clip name";
    return false;
  }
  NullAudioBackend* log = SoundLog(error);
  if (!log) return false;
  auto& state = context.engine.Use<SoundScriptState>();
  const std::uint64_t frame = context.engine.time().frameCount;
  if (state.countAtLastCheck > log->playedCount()) state.countAtLastCheck = 0;  // the backend was replaced
  if (frame != state.lastCheckFrame) {
    state.windowStart = state.countAtLastCheck;
    state.spent.clear();
    state.lastCheckFrame = frame;
  }
  state.countAtLastCheck = log->playedCount();
  const std::string clip = line.Rest(1);
  const std::uint64_t firstKept = log->playedCount() - log->played().size();
  std::uint64_t index = std::max(state.windowStart, firstKept);
  for (const VoiceRequest& played : log->PlayedSince(state.windowStart)) {
    if (Names(played, clip) && state.spent.insert(index).second) return true;
    ++index;
  }
  *error = "no sound '" + clip + "' played since the last check";
  return false;
}

}  // namespace

TORVU_SCRIPT_COMMAND("sounds",
                     "sounds   (what is new since the last listing: the listener's master volume, as listener "
                     "volume=V, when it changed (a run starts at 1); each new play: sound CLIP PATH SOURCE#N "
                     "play|loop|one-shot starts=S stops=T)",
                     0, SoundsCommand);
TORVU_SCRIPT_COMMAND("expect-sound", "expect-sound CLIPNAME", 1, ExpectSoundCommand);

}  // namespace torvu
