/*
 * Switches the world from one scene file to another in two steps: a request is queued first, and
 * the running scene is replaced only at the end of a frame. Load reads and parses the file before
 * it returns, while LoadAsync leaves that to a worker whose result OnFrameStart collects. Both put
 * a Request in requests_, and OnEndOfFrame activates it once its document is set and, for an
 * asynchronous load, activation is allowed. A file that can't be found or parsed is logged and
 * leaves the active scene as it was.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <future>
#include <ostream>

#include "engine/assets/asset_files.h"
#include "engine/core/game_object.h"
#include "engine/script/script_commands.h"
#include "engine/core/log.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_builder.h"

namespace torvu {

namespace {
// Returned by value through the future, so the worker never touches the Request or the operation.
struct ReadResult {
  std::shared_ptr<const SceneDocument> document;
  std::string error;
};
}  // namespace

struct SceneManager::Request {
  std::string name;
  std::shared_ptr<SceneLoadOperation> operation;  // none for LoadScene, which does not wait for permission
  std::future<ReadResult> reading;                // the worker reading and parsing the file
  std::shared_ptr<const SceneDocument> document;  // set once it is read: ready to activate
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;  // a worker still reading is waited for

SceneManager& SceneManager::Get() { return Engine::Get().Use<SceneManager>(); }
bool SceneManager::LoadScene(const std::string& name) { return Get().Load(name); }
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return Get().LoadAsync(name);
}
std::string SceneManager::GetActiveScene() { return Get().activeSceneName(); }

// Offers only files directly under scenes/: "scenes/play.json" gives "play", while
// "scenes/ui/menu.json" and a bare "scenes/.json" are skipped. The substr relies on each listed
// path starting with the folder.
std::vector<std::string> SceneManager::SceneNames() {
  constexpr std::string_view kFolder = "scenes/", kExtension = ".json";
  std::vector<std::string> names;
  for (const std::string& path : AssetFiles::Files("scenes")) {
    std::string_view name = std::string_view(path).substr(kFolder.size());
    if (name.find('/') == std::string_view::npos && name.ends_with(kExtension) && name.size() > kExtension.size())
      names.emplace_back(name.substr(0, name.size() - kExtension.size()));
  }
  return names;
}

// On success `path` holds the normalized asset path; on failure `error` holds the reason.
// Separators are refused first, so a name can't reach into another folder.
bool SceneManager::Locate(const std::string& name, std::string* path, std::string* error) {
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
    *error = "no scene '" + name + "': a scene is named by its file under scenes/, without folders or '.json'";
    return false;
  }
  if (!AssetFiles::Normalize("scenes/" + name + ".json", path, error)) return false;
  if (AssetFiles::Exists(*path)) return true;
  std::string known;
  for (const auto& scene : SceneNames()) known += (known.empty() ? "" : ", ") + scene;
  *error = "no scene '" + name + "' (no file " + AssetFiles::Shown(*path) + "; the scenes are: " +
           (known.empty() ? "none" : known) + ")";
  return false;
}

// True means only that the file was parsed and queued: the old scene stays active until
// OnEndOfFrame, and problems in building objects show up later, in Activate.
bool SceneManager::Load(const std::string& name) {
  std::string path;
  std::string error;
  std::shared_ptr<const SceneDocument> document;
  if (Locate(name, &path, &error)) document = ReadSceneDocument(path, AssetFiles::Shown(path), &error);
  if (!document) {
    Log::Error("scene '" + name + "' not loaded: " + error);
    return false;
  }
  auto request = std::make_unique<Request>();
  request->name = name;
  request->document = std::move(document);
  requests_.push_back(std::move(request));
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(const std::string& name) {
  auto operation = std::make_shared<SceneLoadOperation>();
  operation->sceneName_ = name;
  std::string path;
  std::string error;
  // The caller gets an operation even on failure, with the reason in error_, but nothing is queued
  // for it.
  if (!Locate(name, &path, &error)) {
    operation->error_ = error;
    Log::Error("scene '" + name + "' not loaded: " + error);
    return operation;
  }
  auto request = std::make_unique<Request>();
  request->name = name;
  request->operation = operation;
  // The lambda holds copies of both strings because the worker can outlive this call.
  request->reading = std::async(std::launch::async, [path, shown = AssetFiles::Shown(path)] {
    ReadResult result;
    result.document = ReadSceneDocument(path, shown, &result.error);
    return result;
  });
  requests_.push_back(std::move(request));
  return operation;
}

void SceneManager::OnFrameStart() {
  // The file is read and parsed on a worker between the request and the next
  // frame; waiting for it here keeps a headless run the same from run to run.
  for (auto& request : requests_) {
    // False for LoadScene requests, which have no future, and for reads already collected, since
    // get() empties the future.
    if (!request->reading.valid()) continue;
    ReadResult result = request->reading.get();
    if (!result.document) {
      request->operation->error_ = result.error;
      Log::Error("scene '" + request->name + "' not loaded: " + result.error);
      // Only cleared here, since erasing inside the loop would upset the iteration; the nulls go
      // afterwards.
      request.reset();
      continue;
    }
    request->document = std::move(result.document);
    request->operation->progress_ = 0.9f;
  }
  std::erase(requests_, nullptr);
}

void SceneManager::OnEndOfFrame() {
  // Asynchronous loads activate in the order they were asked for, each once it
  // is allowed; LoadScene does not wait for them.
  std::vector<std::unique_ptr<Request>> due;
  // With A not yet allowed, then a LoadScene B, then an allowed C, only B is due: C waits behind
  // A. A load still being read holds back later ones too.
  bool earlierWaiting = false;
  for (auto& request : requests_) {
    const bool immediate = !request->operation;
    const bool ready = request->document && (immediate || (!earlierWaiting && request->operation->allowSceneActivation));
    if (ready) due.push_back(std::move(request));
    else if (!immediate) earlierWaiting = true;
  }
  std::erase(requests_, nullptr);
  // Waking the new scene may ask for another load: it joins requests_ for a later frame.
  for (auto& request : due) Activate(*request);
}

void SceneManager::Activate(Request& request) {
  World& world = engine_.world();
  if (world.activeScene() != World::kPersistentScene) world.DestroyScene(world.activeScene());
  // The new id must be active before BuildObjects, which builds into the active scene.
  world.SetActiveScene(world.NewSceneId());
  BuildResult built = BuildObjects(world, *request.document);
  for (const auto& error : built.errors) Log::Error(error);
  lastSceneErrors_ = std::move(built.errors);
  // Set before FinishConstruction, so objects that wake there already see the new name.
  activeSceneName_ = request.name;
  Log::Debug("scene " + request.name + " is active");

  world.FinishConstruction(built.roots);
  // Marked done only after the new objects have been woken.
  if (request.operation) {
    request.operation->progress_ = 1;
    request.operation->done_ = true;
  }
}

// --- script commands -----------------------------------------------------------

TORVU_SCRIPT_COMMAND("scene", "scene", 0, [](ScriptContext& context, const ScriptLine&, std::string*) {
  const std::string& name = context.engine.Use<SceneManager>().activeSceneName();
  context.out << "scene " << (name.empty() ? "(none)" : name) << "\n";
  return true;
});

// Compares with the activated scene, so a load still queued doesn't count yet.
TORVU_SCRIPT_COMMAND("expect-scene", "expect-scene NAME", 1,
                     [](ScriptContext& context, const ScriptLine& line, std::string* error) {
                       const std::string& active = context.engine.Use<SceneManager>().activeSceneName();
                       if (active == line.words[1]) return true;
                       *error = (active.empty() ? std::string("no scene is active")
                                                : "the active scene is '" + active + "'") +
                                ", not '" + line.words[1] + "'";
                       return false;
                     });

}  // namespace torvu
