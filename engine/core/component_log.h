#pragma once
// The one form of a log line about a component: its type and where its object
// stands, "TextTyper on 'Canvas/Popup/Label': no label".
#include <string>
#include <string_view>

namespace torvu {

class Component;

// "TextTyper on 'Canvas/Popup/Label'": the component's type and its object's
// path from the top of its hierarchy.
std::string LogPrefix(const Component* component);
// Logs "<LogPrefix>: <message>" as an error.
void LogError(const Component* component, std::string_view message);

}  // namespace torvu
