#pragma once
// The game's rules that no scene holds: they listen to the packages' events
// for the whole of a run (today the player's death). Installed into each run
// as it starts: the hosts do it through HostOptions::startRun, which the
// program sets, and tests that play a mission do it on their own engine.
namespace torvu {

class Engine;

void InstallGameRules(Engine& engine);

}  // namespace torvu
