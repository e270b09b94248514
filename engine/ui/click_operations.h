#pragma once
// The component operations a button's click bindings call, named as scripts
// name them: `CLASS.OPERATION` with `(ARG)` when the call has an argument.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvu {

class GameObject;

// Each call of each enabled button on `object`, e.g. "CanvasHandler.ShowMenu(1)".
std::vector<std::string> ClickOperationsOf(const GameObject& object);
// Whether a click on `object` calls `classOperation` ("CLASS.OPERATION", CLASS
// being the target's type or one it extends), with `argument` when one is given.
bool ClickCalls(const GameObject& object, std::string_view classOperation, const std::optional<std::string>& argument);

}  // namespace torvu
