#pragma once
// The first scene: prepares the process, writes the first-run defaults, makes
// sure the network is there, starts the ads service and loads the main menu.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/scene_loading_screen.h"

namespace torvu {

class NoInternetPopup;

class Splash final : public Component {
 public:
  bool deleteAllWhenStart = false;
  int startingScore = 100;
  Ref<NoInternetPopup> noInternetPopup;
  Ref<GameObject> noInternetAvailablePopup;
  bool errorOnInternet = false;
  std::string menuLevelName = "Menu";
  SceneLoadingScreen loading = SceneLoadingScreen::ForSplash();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

  void CheckForInternet();
  void RetryCallBack(bool isAvailable);
  void ContinueLoading();
  Routine LoadSceneAsync(std::string sName) { return loading.Load(std::move(sName)); }

 private:
  void WriteFirstRunDefaults();
  void OnInternetResult(bool isAvailable);
};

}  // namespace torvu
