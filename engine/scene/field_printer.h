#pragma once
// Fields of a live component as one line of text, for debugging and logs.
#include <string>

namespace torvu {

class Component;

// `Button {"interactable":true,"target":{"ref":"Canvas/Play (Image)"},...}`:
// the type and every field its VisitFields shows; references by the path of
// their target, null once it is gone.
std::string DescribeComponent(const Component& component);
// What the component holds beyond its fields, as its type (or the nearest
// registered base that says) describes it; empty when none does.
std::string DescribeComponentState(const Component& component);

}  // namespace torvu
