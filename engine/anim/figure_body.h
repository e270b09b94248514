#pragma once
// What a figure looks like (its build, colours and headgear) and the solid
// parts that make it: each a simple shape carried by one bone.
#include <span>
#include <vector>

#include "engine/anim/figure_pose.h"
#include "engine/core/math.h"
#include "engine/scene/enum_names.h"

namespace torvu {

class FieldVisitor;

enum class Headgear { None, Hood, Helmet, Horned, Crown, Cap, Hat, Bandana };

inline constexpr EnumName<Headgear> kHeadgearNames[] = {
    {Headgear::None, "none"}, {Headgear::Hood, "hood"}, {Headgear::Helmet, "helmet"}, {Headgear::Horned, "horned"},
    {Headgear::Crown, "crown"}, {Headgear::Cap, "cap"}, {Headgear::Hat, "hat"},      {Headgear::Bandana, "bandana"}};
constexpr std::span<const EnumName<Headgear>> EnumNames(Headgear) { return kHeadgearNames; }

struct FigureLook {
  float build = 1;  // how broad: 1 a plain build, more for a brute
  Color skin{0.86f, 0.68f, 0.52f, 1};
  Color hair{0.3f, 0.2f, 0.12f, 1};
  Color tunic{0.3f, 0.35f, 0.6f, 1};
  Color sleeves{0.3f, 0.35f, 0.6f, 1};
  Color trousers{0.3f, 0.25f, 0.2f, 1};
  Color boots{0.22f, 0.15f, 0.1f, 1};
  Color belt{0.35f, 0.22f, 0.12f, 1};
  Headgear headgear = Headgear::None;
  Color headgearColor{0.6f, 0.6f, 0.65f, 1};
  bool beard = false;
  bool cape = false;
  Color capeColor{0.6f, 0.1f, 0.1f, 1};
  // A horse's: coat, mane and tail, lower legs, hooves, and its saddle.
  Color coat{0.45f, 0.3f, 0.18f, 1};
  Color mane{0.15f, 0.1f, 0.07f, 1};
  Color socks{0.45f, 0.3f, 0.18f, 1};
  Color hoof{0.15f, 0.13f, 0.12f, 1};
  bool saddle = true;
  Color saddleColor{0.35f, 0.2f, 0.1f, 1};
  Color blanket{0.6f, 0.12f, 0.1f, 1};

  void VisitFields(FieldVisitor& v);
};

enum class PartShape { Box, Sphere, Capsule, Cylinder, Cone };

struct FigurePart {
  int bone = 0;
  PartShape shape = PartShape::Box;
  Vector3 offset;         // from the bone, in its frame
  Quaternion rotation;
  Vector3 size{1, 1, 1};  // the scale of the unit shape
  Color color;
  bool clothes = false;   // takes the colour of the clothes when the character's clothes change
};

std::vector<FigurePart> BuildFigureBody(FigureRig rig, const FigureLook& look);

}  // namespace torvu
