#pragma once
// The headless host: the game with no window, driven by a script, as fast as the CPU allows.
#include <iosfwd>
#include <string>

#include "engine/host/host_options.h"

namespace torvu {

class Engine;

// Data folder (taken for this process alone, and rid of the temporary files
// of ended games), log and network override for a run; false with the reason,
// such as another game using the folder.
bool PreparePlatform(const HostOptions& options, std::string* error);

// What both hosts do before the first frame: the random seed, input and the
// interface layout brought in first, the preference store opened, the
// program's run-start hook (options.startRun) and the first scene asked for.
void StartGame(Engine& engine, const HostOptions& options);

// A window whose session is recorded works as its headless replay will: the
// background work in the frame that asks for it, a web result in the frame
// after its request.
void WorkAsTheReplayWill();

// Opens the run's script, if it has one; false (after saying why) when it cannot be read.
bool OpenScript(const HostOptions& options, std::ifstream& script, std::ostream& err);

// torvu --check-assets: checks the run's assets folder (--assets, else the
// game's own) and returns the exit status, 0 when nothing is wrong.
int RunCheckAssets(const HostOptions& options, std::ostream& out);

// Starts the engine on the first scene and runs the script (or standard input).
// Returns the process exit status.
int RunHeadless(const HostOptions& options, std::istream& input, std::ostream& out, std::ostream& err);

}  // namespace torvu
