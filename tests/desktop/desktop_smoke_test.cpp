// The game in a real window (a virtual display under CTest): each case starts
// `torvu` on a fresh data folder with a script that takes screenshots, and
// each screenshot must show the colours and the text expected where they
// belong. The screenshots stay in the build folder (screenshots/) for CI.
// CTest runs it once per renderer: with TORVU_RENDERER=gles every game it
// starts draws with OpenGL ES 3.0, must say so in its log, and its screenshots
// are kept as NAME-gles.png beside those of OpenGL 3.3.
//
// To follow a change of the scenes, edit the table in SmokeCases(): where to
// look (fractions of the window, from its top-left) and what to find there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "png_reader.h"

namespace torvu {
namespace {

namespace fs = std::filesystem;

// Channels run from 0 to 1, the scale PixelAt gives to the bytes of a screenshot, so the table's
// colours compare with pixels directly.
struct Rgb {
  float r, g, b;
};

// A place in the picture, as fractions of its width and height.
struct Area {
  // Once multiplied by the picture's size and cut to whole pixels, left and top lie inside the
  // area, right and bottom just outside it. A very thin area can come out empty: on a picture 1000
  // wide, 0.4121 to 0.4128 becomes 412 to 412, and ExpectLook fails it.
  float left, top, right, bottom;
};

// What at least `share` of the pixels in `area` must look like.
struct Look {
  // The kind decides two things: how Matches compares a pixel and which bounds ExpectLook sets on
  // the share. A new kind needs a case in ExpectLook's switch, and Matches compares it like Flat
  // unless told otherwise.
  enum class Kind {
    Flat,     // within `tolerance` of `color` on every channel (the interface, the sky)
    Shaded,   // the hue of `color` at any brightness above dark (lit 3D surfaces)
    Text,     // some pixels (`share` to 60%) of `color`: glyphs over a ground
    Not,      // fewer than `share` of the pixels are within `tolerance` of `color`
  };
  // This text goes into failure messages alone. The pointer is kept without a copy, so it has to
  // outlive the table, as string literals do.
  const char* what;
  Area area;
  Kind kind;
  Rgb color;
  // Allowed difference per channel: 0.06 is about 15 steps of a byte. For Shaded it applies after
  // both colours are scaled to their hues.
  float tolerance = 0.06f;
  // The least share that passes for Flat, Shaded and Text, but for Not the limit to stay under.
  float share = 0.9f;
};

// One screenshot and what it must show. The case's script has to save the same name, since the
// test deletes the picture before the run and reads it afterwards. A script may save more than are
// listed: mission-crouch.png, mission-strike.png and mission-death.png are neither deleted
// beforehand nor checked.
struct Shot {
  // The bare name, without folder or renderer suffix: ShotFile adds the suffix alike when the
  // script is written and when the picture is read.
  std::string file;
  std::vector<Look> looks;
};

// One run of the game with the pictures it leaves. The name also becomes the test's name and part
// of its work folder, where characters other than letters and digits are replaced, so two names
// must differ in more than their punctuation.
struct SmokeCase {
  std::string name;
  // RunGame quotes each entry as one shell word, so an option and its value are two entries, as in
  // "--network" and "on".
  std::vector<std::string> options;
  std::string script;  // "screenshot NAME" saves NAME into the screenshot folder
  // Empty in the sound, font and pack tests, which call RunGame themselves and make their own
  // checks.
  std::vector<Shot> shots;
  // Run headless on the same data folder before the windowed run: the
  // player's earlier start, if any.
  std::string firstStart = {};
};

// A new player's first start: the first daily reward claimed, which leaves
// the main menu unlocked from the next start on.
const char* const kFirstRewardClaimed =
    "wait 12\nexpect-scene Menu\nclick-op CanvasHandler.OnClick_OpenDailyReward\n"
    "click-op DailyRewardsInterface.OnClick_Claim\nclick-text OK\nquit\n";

// GoogleTest finds this function through the type's namespace and prints a case by its name
// instead of dumping its bytes.
void PrintTo(const SmokeCase& smoke, std::ostream* os) { *os << smoke.name; }

Look Flat(const char* what, Area area, Rgb color, float share = 0.9f) { return {what, area, Look::Kind::Flat, color, 0.06f, share}; }
// The 0.12 is a distance between hues, not between colours as seen, and up to a fifth of the
// pixels may miss, which leaves room for edges and dark folds.
Look Shaded(const char* what, Area area, Rgb color) { return {what, area, Look::Kind::Shaded, color, 0.12f, 0.8f}; }
// Smoothed glyph edges blend into the ground and mostly miss the colour, so the cores of the
// strokes have to make up the 3%.
Look TextIn(const char* what, Area area, Rgb color) { return {what, area, Look::Kind::Text, color, 0.1f, 0.03f}; }
Look NotThere(const char* what, Area area, Rgb color) { return {what, area, Look::Kind::Not, color, 0.1f, 0.05f}; }

// Builds the table that the instantiation at the end turns into one test per case. The colours are
// those seen on the finished screen, after any dimming or blending, so a change of the layout, a
// tint or the camera may call for new numbers here.
std::vector<SmokeCase> SmokeCases() {
  // The two dark grounds differ by 0.07 in red, just over Flat's tolerance of 0.06, so a pixel of
  // exactly one ground does not match the other.
  const Rgb splashGround{0.07f, 0.067f, 0.055f}, gold{0.93f, 0.76f, 0.33f}, menuGround{0.14f, 0.12f, 0.1f};
  const Rgb cream{0.95f, 0.9f, 0.8f}, equippedGreen{0.2f, 0.45f, 0.2f}, barFill{0.85f, 0.65f, 0.2f};
  const Rgb barEmpty{0.3f, 0.3f, 0.3f}, offer{0.45f, 0.3f, 0.15f};
  // A popup's opaque window; a tab's, mode's or level's own picture, normal and selected; a locked tab.
  const Rgb window{0.2f, 0.16f, 0.12f}, wood{0.34f, 0.24f, 0.15f}, chosen{0.56f, 0.39f, 0.16f};
  // The locked tab has 0.14 less red than wood, so at Flat's tolerance a tab greyed out cannot
  // pass for a usable one.
  const Rgb lockedTab{0.2f, 0.19f, 0.18f}, padlock{0.78f, 0.78f, 0.74f}, lockRed{0.9f, 0.3f, 0.2f};
  // A view cone's half-see-through yellow over the quarry's sand.
  const Rgb coneOnSand{0.7f, 0.62f, 0.2f};
  // The sandbox's map in the top-right corner: its ground, and a small area round its centre.
  const Area map{0.85f, 0.03f, 0.98f, 0.27f}, mapCentre{0.912f, 0.148f, 0.916f, 0.154f};
  // The HUD's health bar, beside the kill count, and its red fill.
  const Area healthBar{0.2f, 0.055f, 0.39f, 0.075f};
  // The bar is checked at the default share of 0.9, so losing the red from more than a tenth of
  // this area fails the look.
  const Rgb healthRed{0.8f, 0.12f, 0.1f};
  // Each case starts on its own data folder, so its script or options must lead the game to the
  // scene: by clicks, by set-pref before the menu comes up, or by --scene. Cases that need saved
  // progress give a headless first start as their last member. RunGame splits a script at line
  // ends, so each command needs its own "\n", also where a script runs over several literals.
  // Where a wrong picture could satisfy a look, a NotThere beside it checks the opposite, as with
  // the filled and empty halves of the bar.
  return {
      {"splash and main menu",
       {"--network", "on"},
       "frames 3\nscreenshot splash.png\nwait 12\nexpect-scene Menu\nscreenshot menu.png\nquit\n",
       {{"splash.png",
         {Flat("dark ground", {0.02f, 0.5f, 0.15f, 0.65f}, splashGround),
          TextIn("title", {0.3f, 0.2f, 0.7f, 0.38f}, gold),
          Flat("loading bar", {0.21f, 0.71f, 0.79f, 0.73f}, {0.24f, 0.21f, 0.18f}, 0.6f),
          TextIn("loading message", {0.3f, 0.78f, 0.7f, 0.85f}, {0.86f, 0.82f, 0.7f})}},
        {"menu.png",
         {Flat("ground", {0.23f, 0.45f, 0.29f, 0.95f}, menuGround),
          TextIn("title", {0.3f, 0.12f, 0.7f, 0.27f}, gold),
          TextIn("player name in the top bar", {0.02f, 0.02f, 0.2f, 0.09f}, {1, 1, 1}),
          Flat("cash icon", {0.71f, 0.035f, 0.73f, 0.075f}, gold),
          // A new player's first start: every button but the daily reward's is locked, and looks it.
          Flat("play button, locked: greyed", {0.38f, 0.71f, 0.44f, 0.73f}, {0.19f, 0.18f, 0.17f}),
          TextIn("play button's label, dimmed", {0.4f, 0.71f, 0.6f, 0.81f}, {0.5f, 0.49f, 0.49f}),
          NotThere("play button's label in its unlocked white", {0.4f, 0.71f, 0.6f, 0.81f}, {1, 1, 1})}}}},
      {"main menu and settings after the first daily reward",
       {"--network", "on"},
       "wait 12\nexpect-scene Menu\nclick Canvas/BackButton\nframes 2\nscreenshot menu-unlocked.png\n"
       "click Canvas/Screens/MainMenuScreen/SettingsButton\nframes 2\nscreenshot settings.png\nquit\n",
       {{"menu-unlocked.png",
         {Flat("ground", {0.23f, 0.45f, 0.29f, 0.95f}, menuGround),
          Flat("settings button, unlocked", {0.8f, 0.16f, 0.82f, 0.2f}, {0.55f, 0.18f, 0.12f}),
          Flat("play button, unlocked", {0.38f, 0.71f, 0.44f, 0.73f}, {0.55f, 0.18f, 0.12f}),
          Shaded("the selected knight's blue surcoat, facing us", {0.48f, 0.45f, 0.52f, 0.53f}, {0.2f, 0.3f, 0.65f}),
          TextIn("cash after the first prize", {0.75f, 0.02f, 0.85f, 0.09f}, {1, 1, 1})}},
        {"settings.png",
         {Flat("window", {0.48f, 0.25f, 0.52f, 0.7f}, {0.2f, 0.16f, 0.12f}),
          TextIn("title", {0.4f, 0.11f, 0.6f, 0.19f}, gold),
          TextIn("sound label", {0.18f, 0.24f, 0.35f, 0.3f}, {1, 1, 1})}}},
       kFirstRewardClaimed},
      {"character selection with its model, and the store, after the first daily reward",
       {"--network", "on"},
       "wait 12\nexpect-scene Menu\nclick Canvas/BackButton\nframes 2\nclick Canvas/Screens/MainMenuScreen/CharacterButton\n"
       "frames 3\nscreenshot character-selection.png\nclick Canvas/BackButton\n"
       "click Canvas/Screens/MainMenuScreen/StoreButton\nframes 2\nscreenshot store.png\nquit\n",
       {{"character-selection.png",
         {Shaded("the shown knight's blue surcoat, facing us", {0.48f, 0.45f, 0.52f, 0.53f}, {0.2f, 0.3f, 0.65f}),
          TextIn("the character's name, above its bars", {0.12f, 0.32f, 0.28f, 0.38f}, cream),
          Flat("the equipped mark, at the bottom right", {0.79f, 0.81f, 0.91f, 0.87f}, equippedGreen, 0.8f),
          Flat("the damage bar's filled half, the first bar", {0.21f, 0.445f, 0.26f, 0.455f}, barFill),
          Flat("the stability bar's empty half, the last bar", {0.28f, 0.655f, 0.33f, 0.665f}, barEmpty)}},
        {"store.png",
         {TextIn("the store's title, under the top bar", {0.44f, 0.14f, 0.56f, 0.2f}, cream),
          TextIn("the cash label", {0.37f, 0.26f, 0.43f, 0.3f}, cream),
          Flat("the free cash offer's button", {0.16f, 0.49f, 0.34f, 0.52f}, offer),
          TextIn("the free cash offer's label", {0.17f, 0.53f, 0.33f, 0.57f}, cream),
          Flat("the free health kit offer's button", {0.66f, 0.49f, 0.84f, 0.52f}, offer),
          Flat("the main menu dimmed behind it", {0.05f, 0.5f, 0.15f, 0.55f}, {0.17f, 0.09f, 0.07f}, 0.6f),
          Flat("its window, hiding the play button under it", {0.42f, 0.74f, 0.58f, 0.78f}, window),
          Flat("its window, hiding the display model", {0.47f, 0.34f, 0.53f, 0.46f}, window)}}},
       kFirstRewardClaimed},
      {"level selection on its return from a mission",
       {"--network", "on"},
       "set-pref Next int 3\nwait 12\nexpect-scene Menu\nframes 2\nclick-text 5\nwait 2.5\n"
       "screenshot level-selection.png\nquit\n",
       {{"level-selection.png",
         {Flat("the level 5 button's selected picture, in the top row", {0.61f, 0.3f, 0.67f, 0.36f}, chosen, 0.85f),
          Flat("the level 1 button's own picture", {0.13f, 0.3f, 0.15f, 0.36f}, wood, 0.85f),
          TextIn("the level's objective, cream on its panel", {0.74f, 0.33f, 0.95f, 0.38f}, cream),
          Flat("level 5's selected strip, along its foot", {0.61f, 0.398f, 0.67f, 0.408f}, {0.95f, 0.75f, 0.2f}, 0.8f),
          TextIn("the title, under the top bar", {0.24f, 0.14f, 0.46f, 0.2f}, cream),
          TextIn("the mission's name at the top of its objective", {0.74f, 0.25f, 0.96f, 0.29f}, cream),
          Flat("the objective's panel", {0.75f, 0.74f, 0.95f, 0.78f}, {0.11f, 0.09f, 0.07f}),
          TextIn("the previous page's drawn arrow", {0.03f, 0.42f, 0.06f, 0.46f}, gold),
          TextIn("the next page's drawn arrow", {0.69f, 0.42f, 0.72f, 0.46f}, gold)}}}},
      {"gear selection with the character holding its weapon",
       {"--network", "on"},
       "set-pref Next int 2\nwait 12\nexpect-scene Menu\nframes 2\nscreenshot gear-selection.png\nquit\n",
       {{"gear-selection.png",
         {Shaded("the character's blue surcoat, facing us", {0.48f, 0.45f, 0.52f, 0.53f}, {0.2f, 0.3f, 0.65f}),
          TextIn("the weapon's name, under the top bar", {0.4f, 0.165f, 0.6f, 0.215f}, cream),
          Flat("the equipped mark, at the bottom right", {0.79f, 0.81f, 0.91f, 0.87f}, equippedGreen, 0.8f),
          Flat("the stability bar's filled half, the last bar", {0.71f, 0.655f, 0.76f, 0.665f}, barFill),
          NotThere("the first axe's own damage, short of half", {0.76f, 0.445f, 0.775f, 0.455f}, barFill),
          Flat("the club tab, the one the walk-through leaves usable", {0.145f, 0.24f, 0.215f, 0.25f}, wood),
          Flat("the axe tab, locked in grey", {0.045f, 0.24f, 0.065f, 0.25f}, lockedTab),
          Flat("the drawn arrow over the club tab", {0.17f, 0.18f, 0.19f, 0.21f}, gold, 0.5f)}}}},
      {"gear selection after the walk-through, on the sword tab",
       {"--network", "on"},
       "set-pref Next int 2\nwait 12\nexpect-scene Menu\nframes 2\n"
       "click Canvas/Screens/GearSelection/Tabs/ClubTab\nclick Canvas/Screens/GearSelection/Lists/ClubList/ClubWeapon2\n"
       "click Canvas/Screens/GearSelection/Equip\nclick Canvas/Screens/GearSelection/Next\nframes 2\n"
       "click Canvas/BackButton\nframes 2\nclick Canvas/Screens/GearSelection/Tabs/SwordTab\nframes 2\n"
       "screenshot gear-sword-tab.png\nquit\n",
       {{"gear-sword-tab.png",
         {Flat("the sword tab's selected picture", {0.345f, 0.24f, 0.36f, 0.25f}, chosen),
          Flat("the axe tab, usable again", {0.045f, 0.24f, 0.065f, 0.25f}, wood),
          TextIn("the first sword's name", {0.4f, 0.165f, 0.6f, 0.215f}, cream)}}},
       kFirstRewardClaimed},
      {"mode selection with the story campaign chosen",
       {"--network", "on"},
       "set-pref Next int 4\nwait 12\nexpect-scene Menu\nframes 2\nscreenshot mode-selection.png\nquit\n",
       {{"mode-selection.png",
         {Flat("the campaign's selected picture", {0.13f, 0.4f, 0.27f, 0.45f}, chosen),
          Flat("the team battle's own picture", {0.33f, 0.4f, 0.47f, 0.45f}, wood),
          TextIn("the campaign's name on it", {0.12f, 0.47f, 0.28f, 0.53f}, cream)}}},
       kFirstRewardClaimed},
      {"horse selection on a horse still to buy",
       {"--network", "on"},
       "wait 12\nexpect-scene Menu\nclick Canvas/BackButton\nframes 2\nclick Canvas/Screens/MainMenuScreen/HorseButton\n"
       "frames 2\nclick-op HorseButtonToggle.OnClick_ChangeCharacter 1\nframes 3\nscreenshot horse-locked.png\nquit\n",
       {{"horse-locked.png",
         {Flat("the padlock over the horse", {0.48f, 0.47f, 0.52f, 0.52f}, padlock, 0.5f),
          TextIn("the word under it, whole on one line", {0.45f, 0.565f, 0.55f, 0.62f}, lockRed),
          Flat("the second tab's selected picture", {0.15f, 0.24f, 0.25f, 0.28f}, chosen, 0.7f),
          Flat("the first tab's own picture", {0.03f, 0.24f, 0.05f, 0.28f}, wood)}}},
       kFirstRewardClaimed},
      {"the grenade, health-kit, daily-reward, level-up and exit popups",
       {"--network", "on"},
       "set-pref LevelUp int 3\nwait 12\nexpect-scene Menu\nframes 2\nscreenshot level-up.png\n"
       "click-op LevelUpMenuManager.OnClick_CollectReward\nclick Canvas/BackButton\nframes 2\n"
       "click Canvas/Screens/MainMenuScreen/GrenadesButton\nframes 2\nscreenshot grenades.png\n"
       "click Canvas/GrenadeStore/Back\nclick Canvas/Screens/MainMenuScreen/HealthKitsButton\nframes 2\n"
       "screenshot health-kits.png\nclick Canvas/HealthKitStore/Back\n"
       "click Canvas/Screens/MainMenuScreen/DailyRewardButton\nframes 2\nscreenshot daily-reward.png\n"
       "click Canvas/DailyRewardPopup/Window/CloseButton\nclick Canvas/Screens/MainMenuScreen/ExitButton\nframes 2\n"
       "screenshot exit.png\nquit\n",
       {{"level-up.png",
         {TextIn("the title", {0.4f, 0.2f, 0.6f, 0.28f}, gold),
          Flat("its window", {0.26f, 0.75f, 0.74f, 0.8f}, window, 0.6f)}},
        {"grenades.png",
         {TextIn("the title", {0.35f, 0.14f, 0.65f, 0.2f}, cream),
          Flat("an offer", {0.16f, 0.49f, 0.34f, 0.52f}, offer),
          Flat("its window, hiding the play button under it", {0.42f, 0.74f, 0.58f, 0.78f}, window),
          Flat("its window, hiding the display model", {0.47f, 0.34f, 0.53f, 0.46f}, window)}},
        {"health-kits.png",
         {TextIn("the title", {0.35f, 0.14f, 0.65f, 0.2f}, cream),
          Flat("an offer", {0.66f, 0.49f, 0.84f, 0.52f}, offer),
          Flat("its window, hiding the play button under it", {0.42f, 0.74f, 0.58f, 0.78f}, window)}},
        {"daily-reward.png",
         {TextIn("the title", {0.35f, 0.18f, 0.65f, 0.25f}, gold),
          Flat("its window", {0.42f, 0.62f, 0.58f, 0.66f}, window)}},
        {"exit.png",
         {TextIn("the title", {0.4f, 0.29f, 0.6f, 0.36f}, gold),
          TextIn("the question, whole on one line", {0.28f, 0.43f, 0.72f, 0.5f}, {1, 1, 1}),
          Flat("its window", {0.26f, 0.38f, 0.74f, 0.42f}, window)}}},
       kFirstRewardClaimed},
      {"the name, privacy-policy and rate-us popups",
       {"--network", "on"},
       "wait 12\nexpect-scene Menu\nclick Canvas/Screens/MainMenuScreen/NameButton\nwait 2.5\nscreenshot name.png\n"
       "click Canvas/NamePopup/Window/CloseButton\nclick Canvas/Screens/MainMenuScreen/PrivacyButton\nframes 2\n"
       "screenshot privacy-policy.png\nclick Canvas/PrivacyPolicyPopup/Window/CloseButton\n"
       "click Canvas/Screens/MainMenuScreen/RateUsButton\nframes 2\nscreenshot rate-us.png\nquit\n",
       {{"name.png",
         {TextIn("the title", {0.4f, 0.25f, 0.6f, 0.31f}, gold),
          Flat("its window, hiding the play button under it", {0.4f, 0.765f, 0.6f, 0.78f}, window)}},
        {"privacy-policy.png",
         {TextIn("the title", {0.35f, 0.18f, 0.65f, 0.25f}, gold),
          TextIn("the policy, in whole words", {0.19f, 0.3f, 0.8f, 0.53f}, {1, 1, 1}),
          Flat("its window, hiding the menu's buttons", {0.2f, 0.58f, 0.8f, 0.7f}, window)}},
        {"rate-us.png",
         {TextIn("the title", {0.4f, 0.31f, 0.6f, 0.38f}, gold),
          TextIn("the question, whole on one line", {0.34f, 0.44f, 0.66f, 0.5f}, {1, 1, 1}),
          Flat("its window", {0.26f, 0.52f, 0.74f, 0.58f}, window)}}},
       kFirstRewardClaimed},
      {"main menu in Arabic and in Russian",
       {"--network", "on"},
       "wait 12\nexpect-scene Menu\n"
       "click Canvas/LanguageButton\nclick Canvas/LanguagePopup/Window/Buttons/Arabic\n"
       "click Canvas/LanguagePopup/Window/CloseButton\nframes 2\nscreenshot menu-arabic.png\n"
       "click Canvas/LanguageButton\nclick Canvas/LanguagePopup/Window/Buttons/Russian\n"
       "frames 2\nscreenshot menu-russian-popup.png\nclick Canvas/LanguagePopup/Window/CloseButton\n"
       "frames 2\nscreenshot menu-russian.png\nquit\n",
       {{"menu-arabic.png",
         {Flat("ground", {0.23f, 0.45f, 0.29f, 0.95f}, menuGround),
          TextIn("play in Arabic", {0.4f, 0.71f, 0.6f, 0.81f}, {1, 1, 1})}},
        {"menu-russian-popup.png",
         {TextIn("popup title in Russian", {0.3f, 0.15f, 0.7f, 0.25f}, gold)}},
        {"menu-russian.png",
         {Flat("ground", {0.23f, 0.45f, 0.29f, 0.95f}, menuGround),
          TextIn("play in Russian", {0.4f, 0.71f, 0.6f, 0.81f}, {1, 1, 1})}}},
       kFirstRewardClaimed},
      {"3D shapes and interface pieces",
       {"--assets", TORVU_DESKTOP_TEST_ASSETS, "--scene", "RenderCheck"},
       "frames 2\nscreenshot render-check.png\nquit\n",
       {{"render-check.png",
         {Flat("sky", {0.4f, 0.05f, 0.6f, 0.2f}, {0.35f, 0.55f, 0.85f}, 0.95f),
          Shaded("ground", {0.3f, 0.85f, 0.5f, 0.95f}, {0.25f, 0.6f, 0.2f}),
          Shaded("red crate", {0.31f, 0.5f, 0.38f, 0.6f}, {0.9f, 0.15f, 0.1f}),
          Shaded("blue tower", {0.62f, 0.4f, 0.66f, 0.55f}, {0.15f, 0.3f, 0.9f}),
          Shaded("yellow guard", {0.49f, 0.45f, 0.51f, 0.5f}, {0.95f, 0.85f, 0.1f}),
          Flat("panel", {0.025f, 0.045f, 0.28f, 0.08f}, {0.8f, 0.2f, 0.7f}),
          TextIn("greeting in Latin, Cyrillic and Arabic", {0.03f, 0.09f, 0.28f, 0.17f}, {1, 1, 1}),
          Flat("dial's filled quarter", {0.935f, 0.045f, 0.975f, 0.12f}, {1, 0.55f, 0}),
          NotThere("dial's empty quarters", {0.88f, 0.045f, 0.92f, 0.2f}, {1, 0.55f, 0}),
          Flat("bar's filled half", {0.025f, 0.91f, 0.17f, 0.955f}, {0, 0.9f, 0.9f}),
          NotThere("bar's empty half", {0.19f, 0.91f, 0.33f, 0.955f}, {0, 0.9f, 0.9f}),
          Flat("scroll view's content inside its view", {0.025f, 0.42f, 0.17f, 0.58f}, {0.6f, 1, 0.2f}),
          NotThere("scroll view's content cut off below its view", {0.025f, 0.62f, 0.17f, 0.85f}, {0.6f, 1, 0.2f}),
          Flat("locked button's dimmed look", {0.83f, 0.88f, 0.97f, 0.95f}, {0.39f, 0.39f, 0.39f})}}}},
      {"the first story mission in play and its result",
       {"--network", "on"},
       "wait 12\nexpect-scene Menu\nclick Canvas/Screens/MainMenuScreen/DailyRewardButton\nclick-text Claim\n"
       "click-text OK\nclick-op CanvasHandler.OnClick_Play\nwait 11\nexpect-scene StoryOne_Levels\n"
       "frames 2\nscreenshot objective.png\n"
       "click-op LevelObjectiveMenuManager.OnClick_PlayButton\nkey 4 tap\naxis Vertical 1\nwait 1.5\n"
       // Through the tutorial's zones: crouch (and up again), then lock on to the scout.
       "click-op TutorialMenuManager.OnClick_PressCrouchButton\nwait 0.4\nscreenshot mission-crouch.png\nkey c tap\n"
       "wait 2.1\n"
       "click-op TutorialMenuManager.OnClick_PressLockOnButton\nwait 1.5\n"
       "axis Vertical 0\nwait 0.6\nscreenshot mission.png\nwait 0.4\nframes 2\n"
       "key mouse0 tap\nwait 0.2\nscreenshot mission-strike.png\nwait 0.4\nkey mouse0 tap\nwait 0.6\nkey mouse0 tap\n"
       "wait 0.6\ndrag 420 0\nframes 1\nscreenshot mission-death.png\nwait 2.9\nframes 2\n"
       "screenshot mission-result.png\nquit\n",
       {{"objective.png",
         {TextIn("the objective, white on its window", {0.2f, 0.33f, 0.8f, 0.42f}, {1, 1, 1}),
          TextIn("the hint, under it", {0.2f, 0.57f, 0.8f, 0.63f}, {0.85f, 0.8f, 0.7f}),
          Flat("the window, hiding the yard", {0.17f, 0.2f, 0.2f, 0.8f}, window)}},
        {"mission.png",
         {TextIn("the clock at the top", {0.44f, 0.04f, 0.56f, 0.1f}, {1, 1, 1}),
          TextIn("the kill count's caption", {0.03f, 0.04f, 0.09f, 0.09f}, gold),
          Flat("the pause button", {0.77f, 0.03f, 0.79f, 0.12f}, {0.55f, 0.18f, 0.12f}),
          Flat("the player's full health bar", healthBar, healthRed),
          // Locked on, the view is over the shoulder: the scout beside the player, not behind.
          Shaded("the player's blue cape", {0.409f, 0.554f, 0.424f, 0.606f}, {0.25f, 0.35f, 0.75f}),
          Shaded("the red hood of the scout the player faces", {0.448f, 0.443f, 0.456f, 0.452f}, {0.6f, 0.15f, 0.1f})}},
        {"mission-result.png",
         {TextIn("the level's completion, over the dimmed mission", {0.35f, 0.16f, 0.65f, 0.24f}, gold),
          Flat("the collect button", {0.41f, 0.655f, 0.45f, 0.69f}, {0.45f, 0.3f, 0.15f})}}}},
      {"the quarry: the raiders' view cones on the ground as they wake",
       {"--network", "on"},
       "set-pref Next int 3\nwait 12\nexpect-scene Menu\nclick-op LevelSelect.NextButton\n"
       "click-op LevelSelect.LoadLevel 10\nclick-op LevelSelect.PlayLevel\nwait 11\nexpect-scene StoryOne_Levels\n"
       "click-op LevelObjectiveMenuManager.OnClick_PlayButton\naxis Vertical 1\nwait 7\naxis Vertical 0\nwait 1\n"
       "screenshot quarry-cones.png\nclick-op PlayerUIManager.OnClick_BowZoom\nwait 1\nscreenshot quarry-aim.png\n"
       "click-op HudMenuManager.OnClick_PauseMenu\nframes 2\nscreenshot pause.png\nquit\n",
       {{"quarry-cones.png",
         {Flat("the west raider's yellow cone", {0.35f, 0.345f, 0.39f, 0.35f}, coneOnSand, 0.6f),
          Flat("the scout's yellow cone", {0.48f, 0.337f, 0.52f, 0.341f}, coneOnSand, 0.6f),
          Flat("the east raider's yellow cone", {0.61f, 0.345f, 0.65f, 0.35f}, coneOnSand, 0.6f),
          NotThere("no cone on the sand between them", {0.44f, 0.345f, 0.46f, 0.35f}, coneOnSand),
          Shaded("the player's blue cape", {0.493f, 0.56f, 0.508f, 0.613f}, {0.25f, 0.35f, 0.75f})}},
        {"quarry-aim.png",
         {Flat("the crosshair at the centre", {0.495f, 0.49f, 0.505f, 0.51f}, {0.92f, 0.26f, 0.16f}, 0.6f),
          NotThere("no head under the crosshair", {0.47f, 0.45f, 0.53f, 0.55f}, {0.85f, 0.7f, 0.55f}),
          Shaded("the player's blue cape, left of the centre", {0.408f, 0.559f, 0.424f, 0.613f}, {0.25f, 0.35f, 0.75f}),
          Flat("the player's health bar", healthBar, healthRed)}},
        {"pause.png",
         {TextIn("the title", {0.4f, 0.22f, 0.6f, 0.3f}, gold),
          Flat("its window, hiding the quarry", {0.31f, 0.75f, 0.69f, 0.8f}, window)}}}},
      {"the burning village in play: the companions, the health bar and the enemies on the map",
       {"--network", "on", "--scene", "StoryTwo_Levels"},
       "frames 1\nclick-op LevelObjectiveMenuManager.OnClick_PlayButton\naxis Vertical 1\nwait 3\naxis Vertical 0\nwait 1\n"
       "screenshot village.png\nquit\n",
       {{"village.png",
         {Flat("the player's health bar", healthBar, healthRed),
          Flat("the map's dark ground", map, {0.1f, 0.1f, 0.12f}, 0.7f),
          Flat("the enemies' red dots on the map", map, {0.9f, 0.15f, 0.1f}, 0.003f),
          Shaded("the player's blue cape", {0.496f, 0.555f, 0.505f, 0.59f}, {0.25f, 0.35f, 0.75f})}}},
       "wait 12\nset-pref Mode int 1\nset-pref CurrentLevelOfStoryOne int 1\nquit\n"},
      {"the mill on horseback: the rider in the saddle with the HUD",
       {"--network", "on", "--scene", "StoryTwo_Levels"},
       "frames 1\nclick-op LevelObjectiveMenuManager.OnClick_PlayButton\naxis Vertical 1\nwait 2\naxis Vertical 0\nwait 0.5\n"
       "screenshot mounted.png\nquit\n",
       {{"mounted.png",
         {Flat("the player's health bar", healthBar, healthRed),
          Shaded("the rider's blue cape", {0.493f, 0.7f, 0.507f, 0.743f}, {0.25f, 0.35f, 0.75f})}}},
       "wait 12\nset-pref Mode int 1\nset-pref CurrentLevelOfStoryOne int 5\nquit\n"},
      {"defend the base: the wave banner, then a clear view with the map",
       {"--network", "on", "--scene", "DefendTheBase"},
       "wait 1\nclick-op LevelObjectiveMenuManager.OnClick_PlayButton\nwait 1\nscreenshot defend-banner.png\nwait 6\n"
       "screenshot defend-the-base.png\nquit\n",
       {{"defend-banner.png",
         {TextIn("the wave's banner under the clock", {0.3f, 0.165f, 0.7f, 0.24f}, {1, 1, 1}),
          Flat("the player's health bar", healthBar, healthRed)}},
        {"defend-the-base.png",
         {NotThere("the banner gone", {0.3f, 0.17f, 0.7f, 0.24f}, {0.2f, 0.16f, 0.12f}),
          Flat("the map's dark ground", map, {0.1f, 0.1f, 0.12f}, 0.7f),
          Flat("the player's health bar", healthBar, healthRed)}}},
       "wait 12\nset-pref Mode int 4\nquit\n"},
      {"the sandbox: the player rides the horse towards the raiders",
       {"--scene", "Sandbox"},
       "axis Horizontal 1\nwait 0.5\naxis Horizontal 0\nkey e tap\nframes 2\n"
       "axis Horizontal 1\nwait 0.75\naxis Horizontal 0\ndrag -450 0\nframes 1\n"
       "axis Vertical 1\nwait 1\naxis Vertical 0\nwait 0.5\nscreenshot sandbox.png\nquit\n",
       {{"sandbox.png",
         {Shaded("the rider's blue cape", {0.492f, 0.697f, 0.506f, 0.742f}, {0.25f, 0.35f, 0.75f}),
          Shaded("the horse's brown rump under the rider", {0.475f, 0.85f, 0.49f, 0.95f}, {0.45f, 0.3f, 0.18f}),
          Shaded("a raider's red tunic ahead", {0.404f, 0.418f, 0.411f, 0.44f}, {0.6f, 0.12f, 0.1f}),
          Flat("the map's dark ground", map, {0.1f, 0.1f, 0.12f}, 0.85f),
          Flat("an enemy's red dot on the map (one dot is some 0.4% of it)", map, {0.9f, 0.15f, 0.1f}, 0.003f),
          Flat("the player's white dot at the map's centre", mapCentre, {1, 1, 1})}}}},
  };
}

// Takes the first three bytes of the pixel as red, green and blue and leaves alpha out. It makes
// no bounds check of its own: MatchingShare clamps its area first, and the other callers stay
// within the picture's width and height.
Rgb PixelAt(const testing::Picture& picture, int x, int y) {
  const std::uint8_t* p = picture.At(x, y);
  // A byte of 204 becomes 0.8 and one of 255 becomes 1.
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// Each channel has to be close by itself, so two good channels do not make up for a bad one. At
// 0.06, a red of 0.25 still matches 0.2 but 0.27 does not, however well green and blue agree.
bool Near(Rgb a, Rgb b, float tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The colour scaled so its brightest channel is 1: what shading leaves alone.
Rgb Hue(Rgb c) {
  // The surcoat's {0.2, 0.3, 0.65} becomes about {0.31, 0.46, 1}, and so does the same cloth at
  // half the light, {0.1, 0.15, 0.325}. That is why one table entry covers both the lit and the
  // shadowed side.
  float top = std::max({c.r, c.g, c.b});
  // Black has no channel to scale by and comes back unchanged, which avoids a division by zero.
  return top > 0 ? Rgb{c.r / top, c.g / top, c.b / top} : c;
}

// Judges a single pixel; how many pixels have to match is left to ExpectLook.
bool Matches(const Look& look, Rgb pixel) {
  // The brightness floor comes first because a hue means little in near-black pixels: bytes 2, 1,
  // 1 would scale to {1, 0.5, 0.5} and look like a clear red.
  if (look.kind == Look::Kind::Shaded)
    return std::max({pixel.r, pixel.g, pixel.b}) > 0.15f && Near(Hue(pixel), Hue(look.color), look.tolerance);
  // Text and Not compare pixels exactly as Flat does and differ in the bounds on the share.
  return Near(pixel, look.color, look.tolerance);
}

// The share of the area's pixels that match, or a message when the area is outside the picture.
float MatchingShare(const testing::Picture& picture, const Look& look) {
  // The casts cut fractions off. On a picture of 1280 by 720 the sandbox map's area covers columns
  // 1088 to 1253 and rows 21 to 193, which is 28718 pixels, so the red dots' share of 0.003 asks
  // for at least 87 of them.
  int x0 = static_cast<int>(look.area.left * picture.width), x1 = static_cast<int>(look.area.right * picture.width);
  int y0 = static_cast<int>(look.area.top * picture.height), y1 = static_cast<int>(look.area.bottom * picture.height);
  int matching = 0, total = 0;
  // Clamping keeps the reads inside the picture. An area that is partly outside is judged by its
  // visible part, and one wholly outside leaves the total at 0.
  for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x) {
      ++total;
      if (Matches(look, PixelAt(picture, x, y))) ++matching;
    }
  // A real share lies between 0 and 1, so -1 keeps "no pixels to look at" apart from "no pixel
  // matched", which is 0 and a pass for Not.
  return total ? static_cast<float>(matching) / static_cast<float>(total) : -1;
}

// Holds one look's share to the bounds of its kind. The assertion inside returns from this
// function alone, so the caller goes on to the remaining looks and one run can report several
// failures.
void ExpectLook(const testing::Picture& picture, const Look& look, const std::string& file) {
  float share = MatchingShare(picture, look);
  // This must come before the switch: a share of -1 is below any limit, so a Not look whose area
  // is empty would pass without having seen a pixel.
  ASSERT_GE(share, 0) << file << ", " << look.what << ": the area holds no pixel";
  switch (look.kind) {
    case Look::Kind::Flat:
    case Look::Kind::Shaded:
      EXPECT_GE(share, look.share) << file << ", " << look.what;
      break;
    case Look::Kind::Text:
      EXPECT_GE(share, look.share) << file << ", " << look.what << ": no glyphs";
      // A solid block of the text's colour, such as a filled button, would reach the lower bound
      // easily, and this upper one rejects it.
      EXPECT_LE(share, 0.6f) << file << ", " << look.what << ": a block of colour, not text";
      break;
    case Look::Kind::Not:
      // The comparison is strict: a share of 0 passes, while one that equals the limit fails.
      EXPECT_LT(share, look.share) << file << ", " << look.what;
      break;
  }
}

// The picture is not one flat colour (a blank or black frame).
void ExpectSomethingDrawn(const testing::Picture& picture, const std::string& file) {
  // The top-left pixel stands for the blank colour, so the picture needs at least one pixel;
  // callers check for a reading error first.
  Rgb first = PixelAt(picture, 0, 0);
  int differing = 0;
  // Every seventh pixel in both directions is enough: 1280 by 720 gives 183 by 103 samples, or
  // 18849, of which more than 50 must differ from the corner by over 0.02 on some channel.
  for (int y = 0; y < picture.height; y += 7)
    for (int x = 0; x < picture.width; x += 7)
      if (!Near(PixelAt(picture, x, y), first, 0.02f)) ++differing;
  EXPECT_GT(differing, 50) << file << " is blank";
}

// Single quotes make the shell take spaces and special characters literally. The word itself must
// not contain one, as it would end the quoting early.
std::string Quoted(const std::string& word) { return "'" + word + "'"; }

// The renderer the games started here draw with: they read the same setting.
bool DrawsWithOpenGlEs() {
  // Games started through std::system inherit this process's environment, so the checks here and
  // the game see the same value. Anything but exactly "gles", or no value, counts as not OpenGL
  // ES.
  const char* renderer = std::getenv("TORVU_RENDERER");
  return renderer && std::string(renderer) == "gles";
}

// "menu.png", or "menu-gles.png" for the OpenGL ES run.
std::string ShotFile(const std::string& file) {
  if (!DrawsWithOpenGlEs()) return file;
  // The suffix goes before the last dot, so the name needs an extension: without a dot, the second
  // substr would throw.
  const std::size_t dot = file.rfind('.');
  return file.substr(0, dot) + "-gles" + file.substr(dot);
}

std::string ReadAll(const fs::path& file) {
  // A file that cannot be opened reads as an empty string, not as an error, so a missing log shows
  // up in the caller's search or count.
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The game's log names the kind of context it drew with.
void ExpectDrawnWithTheChosenRenderer(const fs::path& data) {
  // Searches the log that the windowed run wrote into its data folder, so this has to be called
  // after RunGame and before the work folder is removed.
  const std::string log = ReadAll(data / "torvu.log");
  const std::size_t line = log.find("drawing with OpenGL");
  // The position is used below, and comparing from npos would throw, so a log without the phrase
  // has to end the check here.
  ASSERT_NE(line, std::string::npos) << "the log does not say what it drew with:\n" << log;
  const std::string_view es = "drawing with OpenGL ES";
  // The shorter phrase is also the start of the OpenGL ES one, so the text at that place is
  // compared with the longer phrase. The check works both ways: ES must be there when it was asked
  // for and absent when it was not. Only the first such line counts.
  EXPECT_EQ(log.compare(line, es.size(), es) == 0, DrawsWithOpenGlEs())
      << log.substr(line, log.find('\n', line) - line);
}

// `environment` goes before the command, as in "env -u NAME".
int RunGame(const SmokeCase& smoke, const fs::path& shots, const fs::path& work, const std::string& environment = "") {
  // Runs the game once, or twice when the case has a first start, and returns the exit status,
  // with 0 for success. Both runs share this data folder, which is how progress saved by the first
  // reaches the second. Creating it also creates the work folder above it, where the scripts and
  // the captured output go.
  fs::path data = work / "data";
  fs::create_directories(data);
  // The first start takes neither the case's options nor `environment`: it is a plain headless run
  // from the menu, even when the windowed run then opens another scene with --scene.
  if (!smoke.firstStart.empty()) {
    fs::path first = work / "first-start.torvu";
    std::ofstream(first) << smoke.firstStart;
    // The output has a file of its own, first-start.txt. That is the one to read when this run
    // fails, since out.txt is not written until the windowed run.
    const std::string command = Quoted(TORVU_BINARY) + " --headless --data-dir " + Quoted(data.string()) +
                                " --seed 1 --network on --script " + Quoted(first.string()) + " > " +
                                Quoted((work / "first-start.txt").string()) + " 2>&1";
    const int status = std::system(command.c_str());
    // A first start that fails ends the case with its own status, because the windowed run would
    // otherwise begin without the progress it relies on.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string script;
  std::istringstream lines(smoke.script);
  for (std::string line; std::getline(lines, line);) {
    // The game must save into the screenshot folder, so the bare name is replaced by a full path:
    // "screenshot menu.png" keeps its command and gets the folder and, for OpenGL ES, the name
    // menu-gles.png. The 11 is the length of "screenshot " with its space, and searching backwards
    // from position 0 tests the start of the line alone.
    if (line.rfind("screenshot ", 0) == 0) line = "screenshot " + (shots / ShotFile(line.substr(11))).string();
    // getline drops the line end, so it is put back to keep one command per line.
    script += line + "\n";
  }
  fs::path scriptFile = work / "smoke.torvu";
  std::ofstream(scriptFile) << script;
  // An empty `environment` leaves just a leading space, which the shell ignores. The seed is the
  // same as in the first start.
  std::string command = environment + " " + Quoted(TORVU_BINARY) + " --data-dir " + Quoted(data.string()) + " --seed 1";
  for (const std::string& option : smoke.options) command += " " + Quoted(option);
  // The order of the redirections matters: standard output goes to the file first, and then 2>&1
  // sends the error stream to the same place. Turned round, errors would miss out.txt, which the
  // tests search and print.
  command += " --script " + Quoted(scriptFile.string()) + " > " + Quoted((work / "out.txt").string()) + " 2>&1";
  int status = std::system(command.c_str());
  // std::system returns an encoded status, so the exit code has to be unpacked from it; -1 stands
  // for a command that did not exit normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes a case's name fit for a folder, one character for one: "3D shapes and interface pieces"
// becomes "3D-shapes-and-interface-pieces".
std::string Slug(const std::string& name) {
  std::string slug;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold for bytes outside ASCII.
  for (char c : name) slug += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  return slug;
}

// Holds no state; it ties the test below to the table, whose rows arrive through GetParam.
class DesktopSmoke : public ::testing::TestWithParam<SmokeCase> {};

// Clears old results, runs the game, checks its exit status and renderer, and then goes through
// the case's pictures. The order moves from the broadest failure to the finest, so a crash is
// reported as a crash and not as a missing picture.
TEST_P(DesktopSmoke, ScreenshotsShowTheScene) {
  // Without a display the windowed game cannot start, so the test is skipped and not failed.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under tests/desktop/with-virtual-display (ctest does)";
  const SmokeCase& smoke = GetParam();
  fs::path shots = fs::path(TORVU_SCREENSHOT_DIR);
  // The case's name keeps cases apart and the process id keeps apart test processes running side
  // by side, such as those of the two renderers.
  fs::path work = fs::temp_directory_path() / ("torvu-smoke-" + Slug(smoke.name) + "-" + std::to_string(::getpid()));
  // Process ids come round again, and data left by an earlier run would turn a new player into a
  // returning one.
  fs::remove_all(work);
  fs::create_directories(shots);
  // The screenshot folder outlives the test, so without this a run that saved nothing could pass
  // on the pictures of an earlier one.
  for (const Shot& shot : smoke.shots) fs::remove(shots / ShotFile(shot.file));

  int status = RunGame(smoke, shots, work);
  std::ifstream outFile(work / "out.txt");
  // The extra parentheses round the first iterator matter: without them this line would declare a
  // function named output.
  std::string output((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
  ASSERT_EQ(status, 0) << smoke.name << ": torvu failed:\n" << output;
  // Checked before the pictures, since a game that drew with the other renderer could still
  // produce matching ones.
  ExpectDrawnWithTheChosenRenderer(work / "data");

  for (const Shot& shot : smoke.shots) {
    testing::Picture picture = testing::ReadPng((shots / ShotFile(shot.file)).string());
    // An unreadable picture ends the test here, because the checks below read its pixels.
    ASSERT_TRUE(picture.error.empty()) << shot.file << ": " << picture.error << "\n" << output;
    ExpectSomethingDrawn(picture, shot.file);
    for (const Look& look : shot.looks) ExpectLook(picture, look, shot.file);
  }
  // An assertion that fails in this test's own body returns before this line, so after a crash the
  // script, output and log stay in the work folder. Failed looks do not stop the test, and the
  // folder goes.
  fs::remove_all(work);
}

// Whatever sound the machine has, or none: the game starts without a word
// from the sound libraries, and the log says at most once that sound is off.
TEST(DesktopSound, TheMachinesOwnSoundStartsQuietly) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under tests/desktop/with-virtual-display (ctest does)";
  fs::path work = fs::temp_directory_path() / ("torvu-machine-audio-" + std::to_string(::getpid()));
  fs::remove_all(work);
  // `env -u` removes the variable for this one game, so SDL picks a driver of the machine by
  // itself. No screenshot is taken, so the work folder can serve as the screenshot folder too.
  int status = RunGame({"machine's sound", {}, "frames 2\nquit\n", {}}, work, work, "env -u SDL_AUDIODRIVER");
  const std::string output = ReadAll(work / "out.txt");
  ASSERT_EQ(status, 0) << output;
  // The ALSA library writes its complaints to the error stream under its own name, and out.txt
  // holds that stream as well.
  EXPECT_EQ(output.find("ALSA"), std::string::npos) << output;
  std::istringstream log(ReadAll(work / "data" / "torvu.log"));
  int soundLines = 0;
  // The comparison adds 1 for each line that has the word, however often it occurs in that line.
  for (std::string line; std::getline(log, line);) soundLines += line.find("sound") != std::string::npos;
  EXPECT_LE(soundLines, 1) << ReadAll(work / "data" / "torvu.log");
  fs::remove_all(work);
}

// Light pixels (glyphs over the dark button) in an area of the picture.
int InkIn(const testing::Picture& picture, Area area) {
  // Unlike MatchingShare this returns a count, not a share, and does not clamp, so the area's
  // fractions must stay between 0 and 1.
  int ink = 0;
  for (int y = static_cast<int>(area.top * picture.height); y < static_cast<int>(area.bottom * picture.height); ++y)
    for (int x = static_cast<int>(area.left * picture.width); x < static_cast<int>(area.right * picture.width); ++x) {
      Rgb p = PixelAt(picture, x, y);
      // The darkest channel decides, so a pixel has to be bright in all three: white counts, while
      // gold with its blue of 0.33 does not.
      ink += std::min({p.r, p.g, p.b}) > 0.5f;
    }
  return ink;
}

// The language popup names each language in its own script. The same popup
// is taken twice: with the machine's fonts, and with fontconfig finding the
// DejaVu fonts alone, so that labels have DejaVu Sans alone and draw its empty
// boxes where it has no glyphs. Chinese, Japanese and Hindi must look
// different from their boxes; names DejaVu Sans can draw look the same in both.
TEST(DesktopFonts, LanguageNamesDrawInTheirOwnScripts) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under tests/desktop/with-virtual-display (ctest does)";
  fs::path work = fs::temp_directory_path() / ("torvu-smoke-fonts-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  fs::path shots = fs::path(TORVU_SCREENSHOT_DIR);
  fs::create_directories(shots);
  fs::path dejaVuFonts = work / "dejavu-only.conf";
  // This must be on disk before the second take, whose environment names it; the first take runs
  // without it.
  std::ofstream(dejaVuFonts) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                             << "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir></fontconfig>\n";
  // The script stops after "screenshot " on purpose: each take adds its own file name and the quit
  // command.
  const std::string script = "wait 12\nexpect-scene Menu\nclick Canvas/LanguageButton\nframes 2\nscreenshot ";

  // One run of the same script: the picture it saves and what is put before its command.
  struct Take {
    std::string file, environment;
  };
  std::vector<testing::Picture> pictures;
  // The order matters, since the pictures are told apart below by index: the machine's fonts
  // first, DejaVu alone second.
  for (const Take& take : {Take{"language-popup.png", ""},
                           Take{"language-popup-dejavu-only.png", "env FONTCONFIG_FILE=" + Quoted(dejaVuFonts.string())}}) {
    fs::remove(shots / ShotFile(take.file));
    SmokeCase smoke{take.file, {"--network", "on"}, script + take.file + "\nquit\n", {}, kFirstRewardClaimed};
    // A folder per take gives both the same fresh start, so neither sees data saved by the other.
    fs::path run = work / take.file;
    int status = RunGame(smoke, shots, run, take.environment);
    ASSERT_EQ(status, 0) << take.file << ": torvu failed:\n" << ReadAll(run / "out.txt");
    pictures.push_back(testing::ReadPng((shots / ShotFile(take.file)).string()));
    // A failure has to stop the test here, so that the code after the loop can count on two
    // readable pictures.
    ASSERT_TRUE(pictures.back().error.empty()) << take.file << ": " << pictures.back().error;
  }
  const testing::Picture& withFallbacks = pictures[0];
  const testing::Picture& dejaVuOnly = pictures[1];

  // One language button's place in the popup, and whether DejaVu Sans lacks the glyphs for its
  // name.
  struct Label {
    const char* name;
    Area area;
    bool needsFallback;
  };
  const Label labels[] = {
      {"Chinese", {0.345f, 0.325f, 0.49f, 0.4f}, true},
      {"Hindi", {0.68f, 0.435f, 0.82f, 0.51f}, true},
      {"Japanese", {0.51f, 0.545f, 0.655f, 0.62f}, true},
      {"English", {0.68f, 0.325f, 0.82f, 0.4f}, false},
      {"Russian", {0.18f, 0.655f, 0.32f, 0.735f}, false},
  };
  for (const Label& label : labels) {
    // The two pictures are compared by the number of light pixels in the label's area, not pixel
    // by pixel: equal counts are taken as the same drawing and different counts as different
    // glyphs.
    int ink = InkIn(withFallbacks, label.area), boxes = InkIn(dejaVuOnly, label.area);
    // Both counts need a floor of their own. If the popup had not opened, two empty areas could
    // give 0 and 0, and the names expected to be equal would pass with nothing drawn.
    EXPECT_GT(ink, 20) << label.name << ": no glyphs";
    EXPECT_GT(boxes, 20) << label.name << ": nothing drawn with DejaVu Sans alone";
    if (label.needsFallback)
      EXPECT_NE(ink, boxes) << label.name << " draws the same pixels as DejaVu Sans' empty boxes";
    else
      EXPECT_EQ(ink, boxes) << label.name << " draws differently when there are fallback fonts";
  }
  fs::remove_all(work);
}

// The window from a pack of the assets, with no assets folder to fall back on
// (TORVU_ASSETS names none): the pictures and every other asset come through
// the pack, and the main menu is the same picture, pixel for pixel, as from
// the folder.
TEST(DesktopPack, TheMainMenuFromAPackIsTheSamePictureAsFromTheFolder) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under tests/desktop/with-virtual-display (ctest does)";
  fs::path work = fs::temp_directory_path() / ("torvu-smoke-pack-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  // Built once from the game's assets folder and used by the second take; the first reads that
  // folder directly.
  const fs::path pack = work / "game.pack";
  const std::string packCommand = Quoted(TORVU_PACK_BINARY) + " " + Quoted(TORVU_GAME_ASSETS) + " " +
                                  Quoted(pack.string()) + " > " + Quoted((work / "pack.txt").string()) + " 2>&1";
  // The raw status is enough here, as 0 already means a normal exit with code 0. The tool's output
  // is shown if it fails.
  ASSERT_EQ(std::system(packCommand.c_str()), 0) << ReadAll(work / "pack.txt");
  fs::path shots = fs::path(TORVU_SCREENSHOT_DIR);
  fs::create_directories(shots);

  // One run of the menu: the picture it saves and the folder or pack given to --assets.
  struct Take {
    std::string file, assets;
  };
  std::vector<testing::Picture> pictures;
  // The folder comes first and the pack second, which the indexes after the loop rely on.
  for (const Take& take : {Take{"menu-from-folder.png", TORVU_GAME_ASSETS}, Take{"menu-from-pack.png", pack.string()}}) {
    fs::remove(shots / ShotFile(take.file));
    // The `errors` command comes before the screenshot and quit; the lines starting with "error "
    // in the run's output are counted below.
    SmokeCase smoke{take.file, {"--network", "on", "--assets", take.assets},
                    "wait 12\nexpect-scene Menu\nerrors\nscreenshot " + take.file + "\nquit\n", {}};
    fs::path run = work / take.file;
    // No folder of this name is created here, so an asset missing from the pack cannot quietly
    // come from elsewhere. Both takes get the same setting, which leaves --assets as the
    // difference between them.
    int status = RunGame(smoke, shots, run, "env TORVU_ASSETS=" + Quoted((work / "no-assets").string()));
    const std::string output = ReadAll(run / "out.txt");
    ASSERT_EQ(status, 0) << take.file << ": torvu failed:\n" << output;
    std::istringstream lines(output);
    std::vector<std::string> errors;
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("error ", 0) == 0) errors.push_back(line);
    // The count must be exactly one. More would show, for instance, an asset that did not load,
    // and none would leave no errors[0] for the next check to read.
    ASSERT_EQ(errors.size(), 1u) << take.file << ": the only error is the menu's second language manager going:\n"
                                 << output;
    // The spelling in the brackets is part of the text searched for and has to stay the same as in
    // the game's message.
    EXPECT_NE(errors[0].find("[Singelton]Destroying: LanguageManager"), std::string::npos) << errors[0];
    pictures.push_back(testing::ReadPng((shots / ShotFile(take.file)).string()));
    ASSERT_TRUE(pictures.back().error.empty()) << take.file << ": " << pictures.back().error;
  }
  // Two blank pictures would also be equal, so one of them is checked for content; the comparison
  // below extends that to the other.
  ExpectSomethingDrawn(pictures[1], "menu-from-pack.png");
  // The sizes are compared first because the raw bytes alone do not tell the shape: 2 by 3 pixels
  // and 3 by 2 take the same number of bytes.
  ASSERT_EQ(pictures[0].width, pictures[1].width);
  ASSERT_EQ(pictures[0].height, pictures[1].height);
  // No tolerance is allowed here, unlike in the looks above: a single byte of difference fails the
  // test.
  EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba) << "the menu from the pack differs from the folder's";
  fs::remove_all(work);
}

// Makes one test per row of the table, named after its case, so a single one can be picked with a
// filter such as *3D_shapes*.
INSTANTIATE_TEST_SUITE_P(Scenes, DesktopSmoke, ::testing::ValuesIn(SmokeCases()),
                         [](const auto& info) {
                           // GoogleTest does not accept spaces or punctuation in these names, nor
                           // two that are equal, so other characters become underscores; the
                           // dashes that Slug puts in would be refused.
                           std::string name;
                           for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace torvu
