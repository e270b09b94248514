// The `bot` script command: the bot plays the mission on screen, frame by
// frame, until it ends.
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/script/script_commands.h"
#include "engine/ui/ui_dump.h"
#include "game/bot/bot_player.h"

namespace torvu {

namespace {

// Turns one script line into a loop: the line is parsed once, then each round lets the bot move
// its fingers, checks whether to stop and runs the engine for one frame. A result screen, the
// awaited text, the end of the time and a game that quits all count as success. A malformed line,
// or no start of play in time, fails with a message in error.
constexpr float kLongestPlay = 600;       // seconds of play, unless the line says
constexpr double kLongestWaitForPlay = 60;  // seconds for a mission's play button to come up

struct BotLine {
  float seconds = kLongestPlay;
  std::optional<std::string> until;
};

// `bot [SECONDS] [until TEXT]`
bool ParseBotLine(const ScriptLine& line, BotLine* parsed, std::string* error) {
  // Word 0 is the command itself, so `bot 30 until Done` takes 30 from word 1 and its text from
  // word 3 on.
  std::size_t word = 1;
  if (line.size() > word && line.words[word] != "until") {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!ParseScriptNumber(line.words[word], &parsed->seconds) || !(parsed->seconds > 0)) {
      *error = "'" + line.words[word] + "' is not a number of seconds";
      return false;
    }
    ++word;
  }
  if (line.size() > word) {
    if (line.words[word] != "until" || line.size() == word + 1) {
      *error = "usage: bot [SECONDS] [until TEXT]";
      return false;
    }
    parsed->until = line.Rest(word + 1);
  }
  return true;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

bool PlayMission(ScriptContext& context, const ScriptLine& line, std::string* error) {
  BotLine wanted;
  if (!ParseBotLine(line, &wanted, error)) return false;
  Engine& engine = context.engine;
  BotPlayer bot(engine);
  // Unscaled, so the wait can still run out while game time stands still.
  const double waitFrom = engine.time().unscaledTime;
  for (;;) {
    bot.Step();
    // Stays 0 until play starts, and since the limit is above 0, time spent on the objective
    // screen cannot use it up.
    const double played = bot.started() ? engine.time().time - bot.startedAt() : 0;
    if (bot.controls().resultScreen) {
      context.out << "bot result \"" << bot.controls().resultTitle << "\" after " << Seconds(played) << "\n";
      break;
    }
    if (wanted.until && bot.started() && UiShows(engine, *wanted.until)) {
      context.out << "bot shown \"" << *wanted.until << "\" after " << Seconds(played) << "\n";
      break;
    }
    if (played >= wanted.seconds) {
      context.out << "bot playing after " << Seconds(played) << "\n";
      break;
    }
    if (!bot.started() && engine.time().unscaledTime - waitFrom > kLongestWaitForPlay) {
      bot.Stop();
      *error = "no mission's play button came up in " + Seconds(kLongestWaitForPlay);
      return false;
    }
    const auto frame = engine.time().frameCount;
    context.advance(1);
    if (engine.time().frameCount == frame) break;  // the game has quit
  }
  bot.Stop();
  return true;
}

}  // namespace

TORVU_SCRIPT_COMMAND("bot",
                     "bot [SECONDS] [until TEXT]   (plays the mission on screen with the touch controls alone, from "
                     "its objective screen, until its result screen, TEXT shown or SECONDS of play, 600 by default; "
                     "prints: bot result \"TITLE\"|shown \"TEXT\"|playing after S s)",
                     0, PlayMission);

}  // namespace torvu
