#pragma once
// Shared by the scene tests: a scratch assets folder, the log's errors, and
// test-only component types that hold every kind of field.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/asset.h"
#include "engine/scene/bindings.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/prefab.h"

namespace torvu::testing {

// What the probes saw, in order: "label.Awake", "label.Start", ...
std::vector<std::string>& Journal();

// A scratch assets folder that the engine loads from while this lives.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;
  const std::filesystem::path& root() const { return root_; }
  void Write(const std::string& assetPath, const std::string& text) const;

 private:
  std::filesystem::path root_;
};

// Every error logged while this lives.
class LoggedErrors {
 public:
  LoggedErrors();
  ~LoggedErrors();
  std::vector<std::string> lines() const;
  // The logged errors that contain every one of `parts`.
  std::vector<std::string> Matching(const std::vector<std::string>& parts) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// True when one of `lines` contains every one of `parts`.
bool AnyContainsAll(const std::vector<std::string>& lines, const std::vector<std::string>& parts);
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace torvu::testing

namespace torvu {

// A data table loaded as a JSON asset.
struct SceneTestTable {
  int rows = 0;
  std::vector<std::string> titles;
  Asset<Prefab> spawn;
  Asset<SceneTestTable> next;
  // Templates loaded only when the game asks for them.
  std::string boss;
  std::vector<std::string> later;
  void VisitFields(FieldVisitor& v) {
    v.Field("rows", rows);
    v.Field("titles", titles);
    v.Field("spawn", spawn);
    v.Field("next", next);
    VisitAssetPath(v, "boss", boss);
    VisitAssetPaths(v, "later", later);
  }
};

enum class SceneTestMood { Calm = 0, Angry = 2 };
inline constexpr EnumName<SceneTestMood> kSceneTestMoodNames[] = {{SceneTestMood::Calm, "Calm"},
                                                                  {SceneTestMood::Angry, "Angry"}};
constexpr std::span<const EnumName<SceneTestMood>> EnumNames(SceneTestMood) { return kSceneTestMoodNames; }

class SceneTestTarget;

// Holds one field of every kind and writes its life cycle to the journal.
class SceneTestProbe : public Component {
 public:
  struct Settings {
    float volume = 1;
    std::vector<std::string> names;
    Ref<GameObject> anchor;
    void VisitFields(FieldVisitor& v) {
      v.Field("volume", volume);
      v.Field("names", names);
      v.Field("anchor", anchor);
    }
  };

  std::string label;
  bool flag = false;
  int count = 0;
  float speed = 0;
  Vector2 size;
  Vector3 offset;
  Color colour;
  SceneTestMood mood = SceneTestMood::Calm;
  Ref<GameObject> other;
  Ref<SceneTestProbe> peer;
  Ref<SceneTestTarget> target;
  Ref<Component> anything;
  std::vector<int> items;
  std::vector<bool> switches;
  std::vector<Ref<GameObject>> group;
  Settings settings;
  std::vector<Settings> levels;
  Asset<SceneTestTable> table;
  Asset<Prefab> spawn;
  std::vector<Asset<Prefab>> spawns;
  Bindings onClick;

  // The name of an object that Awake looks up.
  std::string lookFor;

  // What Awake found: the peer's label ("-" without a peer) and the object named `lookFor`.
  std::string peerLabelAtAwake;
  GameObject* foundAtAwake = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

  // Operations for bindings; each writes "label.Operation(argument)" to the journal.
  void Hit();
  void SetCount(int value);
  void SetSpeed(float value);
  void SetLabel(const std::string& value);
  void SetFlag(bool value);
  void Pick(GameObject* object);
};

// A second component type, with one field and one operation.
class SceneTestTarget : public Component {
 public:
  int value = 0;
  void VisitFields(FieldVisitor& v) override { v.Field("value", value); }
  void Ping();
};

// Declares what a file must give it: a target, an anchor inside its settings,
// and (when `wantsProbe`) a probe on its own object.
class SceneTestNeedy : public Component {
 public:
  struct Settings {
    Ref<GameObject> anchor;
    void VisitFields(FieldVisitor& v) { v.Field("anchor", anchor, FieldNeed::Required); }
  };
  Ref<SceneTestTarget> target;
  Ref<GameObject> spare;
  Settings settings;
  bool wantsProbe = false;
  void VisitFields(FieldVisitor& v) override {
    v.Field("target", target, FieldNeed::Required);
    v.Field("spare", spare);
    v.Field("settings", settings);
    v.Field("wantsProbe", wantsProbe);
  }
};

}  // namespace torvu
