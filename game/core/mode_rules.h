#pragma once
// What each game mode does differently, one row per stored mode number
// (1 story one, 2 story two, 3 team battle, 4 defend the base, 5 zombie rush).
// Code whose behaviour depends on the mode reads the row of the stored mode
// instead of testing its number, so a mode's content grows by changing its
// row (and, for a new kind of level, screen or controls, the enumeration
// beside it and the one component that reads it).
#include <string_view>

#include "game/core/constants.h"

namespace torvu {

// Which story's progress a mode plays through: the level index it stores, the
// levels it has unlocked, its cash table and its result's analytics.
enum class StoryLine { None, One, Two };

// The level object of the gameplay scene that the mode brings to life.
enum class MissionLevel { None, StoryLevel, TeamBattle, DefendTheBase, ZombieRush };

// The objective screen shown before play.
enum class ObjectiveScreen { None, Story, DefendTheBase, ZombieRush };

// What the player controls offer when play starts.
enum class StartControls { Unchanged, StoryOneLevel, DefendTheBase };

// A row names what its mode does; what it leaves out is the mode doing nothing of the kind.
struct ModeRules {
  int number = 0;
  const char* name = "no mode";
  StoryLine story = StoryLine::None;
  MissionLevel level = MissionLevel::None;
  std::string_view levelStartEvent = {};  // analytics when the level comes alive; empty for none
  ObjectiveScreen objective = ObjectiveScreen::None;
  StartControls controls = StartControls::Unchanged;
  bool clockEndsMission = false;      // a timed level's clock running out fails the mission
  bool keepsEnemyList = false;        // characters register with EnemyManager, whose kill and death rules apply
  bool arrowsStrikeHitZones = false;  // projectile strikes reach the wave enemies' hit zones
  // A story level's result: its analytics and whether it offers the next
  // level (or the way home after the last).
  std::string_view levelCompleteEvent = {}, levelFailEvent = {};
  bool resultOffersNextLevel = false;
  int retryTarget = Constants::Next::ModeSelection;  // the return target of retry (result screen, pause menu)
};

// The row of a mode number; a number of no mode has a row in which nothing happens.
const ModeRules& RulesOfMode(int mode);
// The row of the stored mode.
const ModeRules& CurrentModeRules();

}  // namespace torvu
