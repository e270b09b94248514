#pragma once
// What the offline ad network puts on the screen: a full-screen advert with a
// countdown and a close button, a small box for a banner or a medium
// rectangle, and the mediation test suite's list of formats. Each is a canvas
// of its own above the game's, kept across scene loads.
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "packages/ads/ads_sdk.h"

namespace torvu {

class GameObject;
class Text;

class OfflineAdPanel {
 public:
  // A full-screen panel: a title, a line below it and a close button.
  static OfflineAdPanel FullScreen(const std::string& name, const std::string& title, std::function<void()> onClose);
  // A box at one of the nine places of the screen.
  static OfflineAdPanel Box(const std::string& name, const std::string& title, AdViewPosition position,
                            bool medium);

  // A button along the panel's foot, `slot` from the left.
  void AddButton(const std::string& name, const std::string& label, int slot, std::function<void()> onClick);
  void SetLine(const std::string& text);
  void SetVisible(bool visible);
  bool exists() const { return root_.get() != nullptr; }
  // Takes it off the screen for good.
  void Remove();

 private:
  Ref<GameObject> root_;
  Ref<Text> line_;
};

}  // namespace torvu
