#pragma once
// Loads scenes by name (assets/scenes/<Name>.json) and switches between them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"

namespace torvu {

// One asynchronous scene load. Progress climbs to 0.9 while the file is read
// and parsed and holds there until `allowSceneActivation` is true; the scene
// then replaces the current one at the end of a frame, and the operation is done.
class SceneLoadOperation final : public AsyncOperation {
 public:
  bool allowSceneActivation = true;

  const std::string& sceneName() const { return sceneName_; }
  bool isDone() const override { return done_; }
  float progress() const override { return progress_; }
  // Set when the scene cannot be loaded (no such scene, malformed file): the
  // operation then never completes and the current scene stays.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  std::string error_;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Game;
  explicit SceneManager(Engine& engine);
  ~SceneManager() override;

  // Facades over the running engine's scene manager.
  static SceneManager& Get();
  // The scene replaces the current one at the end of this frame; false (with a
  // logged reason) when the scene does not exist or cannot be read.
  static bool LoadScene(const std::string& name);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  // The name of the active scene; empty before the first scene.
  static std::string GetActiveScene();

  bool Load(const std::string& name);
  std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeSceneName_; }
  // The problems found in the files of the last scene built (it still loaded what it could).
  const std::vector<std::string>& lastSceneErrors() const { return lastSceneErrors_; }

  // The scenes among the assets (scenes/NAME.json), by name, sorted.
  static std::vector<std::string> SceneNames();

  void OnFrameStart() override;
  void OnEndOfFrame() override;

 private:
  struct Request;
  // The asset path of the scene's file; false with the reason.
  static bool Locate(const std::string& name, std::string* path, std::string* error);
  void Activate(Request& request);

  Engine& engine_;
  std::vector<std::unique_ptr<Request>> requests_;  // in the order they were made
  std::string activeSceneName_;
  std::vector<std::string> lastSceneErrors_;
};

}  // namespace torvu
