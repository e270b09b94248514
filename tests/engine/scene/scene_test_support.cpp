/*
 * Supports the scene tests with a scratch assets folder, a capture of logged errors and components
 * that report what happens to them. A test writes files through TempAssets, which points the
 * engine's asset root at its folder. The components' life cycle callbacks and operations append
 * lines to one shared journal, so a test can compare their order. TempAssets and LoggedErrors both
 * change global engine state in the constructor and reset it in the destructor.
 */
#include "tests/engine/scene/scene_test_support.h"

#include <algorithm>
#include <system_error>

#include "engine/scene/registry.h"

namespace torvu::testing {

// One vector for the whole process, handed out by reference. Entries stay until a caller clears
// them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

TempAssets::TempAssets() {
  std::string pattern = (std::filesystem::temp_directory_path() / "torvu-scene-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern, so the path is built after the call. The root sits
  // one level below the unique folder, which is why the destructor removes the root's parent.
  if (::mkdtemp(pattern.data())) root_ = std::filesystem::path(pattern) / "assets";
  std::filesystem::create_directories(root_ / "scenes");
  std::filesystem::create_directories(root_ / "prefabs");
  Assets::SetRoot(root_);
}

TempAssets::~TempAssets() {
  Assets::SetRoot({});
  // With an error code, remove_all reports a failed delete instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_.parent_path(), ignored);
}

void TempAssets::Write(const std::string& assetPath, const std::string& text) const {
  const std::filesystem::path file = root_ / assetPath;
  std::filesystem::create_directories(file.parent_path());
  // The unnamed stream closes at the end of this statement, so the text is written out before the
  // cache is cleared.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  Assets::ClearCache();  // a test rewrites a file between loads
}

LoggedErrors::LoggedErrors() {
  // The sink holds a raw this pointer, so the destructor has to take it out before the members go
  // away.
  Log::SetSink([this](LogLevel level, std::string_view message) {
    if (level != LogLevel::Error) return;
    std::lock_guard lock(mutex_);
    lines_.emplace_back(message);
  });
}

LoggedErrors::~LoggedErrors() { Log::SetSink({}); }

std::vector<std::string> LoggedErrors::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LoggedErrors::Matching(const std::vector<std::string>& parts) const {
  std::vector<std::string> found;
  // lines() returns a copy made under the lock, so matching runs without holding it. With empty
  // parts every line matches.
  for (const auto& line : lines())
    if (std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return line.find(p) != std::string::npos; }))
      found.push_back(line);
  return found;
}

bool AnyContainsAll(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return line.find(p) != std::string::npos; });
  });
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "  " + line + "\n";
  return text;
}

}  // namespace torvu::testing

namespace torvu {

using testing::Journal;

TORVU_COMPONENT(SceneTestProbe) {
  type.Op("Hit", &SceneTestProbe::Hit)
      .Op("SetCount", &SceneTestProbe::SetCount)
      .Op("SetSpeed", &SceneTestProbe::SetSpeed)
      .Op("SetLabel", &SceneTestProbe::SetLabel)
      .Op("SetFlag", &SceneTestProbe::SetFlag)
      .Op("Pick", &SceneTestProbe::Pick);
}

TORVU_COMPONENT(SceneTestTarget) { type.Op("Ping", &SceneTestTarget::Ping); }

TORVU_COMPONENT(SceneTestNeedy) {
  type.Requires("a SceneTestProbe on its object", [](const SceneTestNeedy& needy) {
    return !needy.wantsProbe || needy.gameObject()->GetComponent<SceneTestProbe>();
  });
}

TORVU_DATA_ASSET(SceneTestTable);

void SceneTestProbe::Awake() {
  // Stored now rather than read later, so a test can tell whether the peer and its label were
  // already filled in when Awake ran.
  peerLabelAtAwake = peer ? peer->label : "-";
  if (!lookFor.empty()) foundAtAwake = GameObject::Find(lookFor);
  Journal().push_back(label + ".Awake");
}
void SceneTestProbe::OnEnable() { Journal().push_back(label + ".OnEnable"); }
void SceneTestProbe::Start() { Journal().push_back(label + ".Start"); }
void SceneTestProbe::Update() { Journal().push_back(label + ".Update"); }
void SceneTestProbe::OnDisable() { Journal().push_back(label + ".OnDisable"); }
void SceneTestProbe::OnDestroy() { Journal().push_back(label + ".OnDestroy"); }

// The two results of Awake are left out, since they are observations and not scene data.
void SceneTestProbe::VisitFields(FieldVisitor& v) {
  v.Field("label", label);
  v.Field("flag", flag);
  v.Field("count", count);
  v.Field("speed", speed);
  v.Field("size", size);
  v.Field("offset", offset);
  v.Field("colour", colour);
  v.Field("mood", mood);
  v.Field("other", other);
  v.Field("peer", peer);
  v.Field("target", target);
  v.Field("anything", anything);
  v.Field("items", items);
  v.Field("switches", switches);
  v.Field("group", group);
  v.Field("settings", settings);
  v.Field("levels", levels);
  v.Field("table", table);
  v.Field("spawn", spawn);
  v.Field("spawns", spawns);
  v.Field("onClick", onClick);
  v.Field("lookFor", lookFor);
}

void SceneTestProbe::Hit() { Journal().push_back(label + ".Hit()"); }
void SceneTestProbe::SetCount(int value) { Journal().push_back(label + ".SetCount(" + std::to_string(value) + ")"); }
void SceneTestProbe::SetSpeed(float value) {
  // to_string gives six decimals and four characters are kept: 2.5 turns into 2.500000 and is
  // journalled as 2.50.
  Journal().push_back(label + ".SetSpeed(" + std::to_string(value).substr(0, 4) + ")");
}
void SceneTestProbe::SetLabel(const std::string& value) { Journal().push_back(label + ".SetLabel(" + value + ")"); }
void SceneTestProbe::SetFlag(bool value) { Journal().push_back(label + ".SetFlag(" + (value ? "true" : "false") + ")"); }
void SceneTestProbe::Pick(GameObject* object) {
  Journal().push_back(label + ".Pick(" + (object ? object->name : "null") + ")");
}

void SceneTestTarget::Ping() { Journal().push_back("target" + std::to_string(value) + ".Ping()"); }

}  // namespace torvu
