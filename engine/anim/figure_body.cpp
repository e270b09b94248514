/*
 * Turns a look into the flat list of coloured shapes that make up a person or a horse.
 * BuildFigureBody picks the rig, and the body functions append parts through a Builder that writes
 * into one shared vector. Offsets are in the frame of the bone that carries the part: y is up, z
 * points to the face, and the left side has negative x. Nothing moves here; the parts follow
 * whatever pose their bones take.
 */
#include "engine/anim/figure_body.h"

#include "engine/scene/field_visitor.h"

namespace torvu {

namespace {
// Scales the colour but leaves alpha alone, so a darker shade does not turn see-through.
Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Quaternion E(float x, float y = 0, float z = 0) { return Quaternion::Euler({x, y, z}); }
constexpr Color kEyes{0.08f, 0.07f, 0.06f, 1};
constexpr Color kIvory{0.9f, 0.86f, 0.72f, 1};
constexpr Color kGold{0.85f, 0.68f, 0.2f, 1};

class Builder {
 public:
  // Keeps a reference to the caller's vector, which must outlive the builder.
  explicit Builder(std::vector<FigurePart>& parts) : parts_(parts) {}
  Builder& Add(int bone, PartShape shape, Vector3 offset, Vector3 size, Color color, Quaternion turn = {}) {
    // The values go in by position, in the order FigurePart declares them: the turn comes before
    // the size there, though it is the last argument here.
    parts_.push_back({bone, shape, offset, turn, size, color, false});
    return *this;
  }
  // Marks the part added last, so it must directly follow its Add; on an empty list there is no
  // last part to mark.
  void Clothes() { parts_.back().clothes = true; }
  // A round limb hanging `length` down from its bone.
  void Limb(int bone, float length, float thickness, Color color) {
    // The centre sits half the length below the bone. For a length of 0.3 that is 0.15 down with a
    // y scale of 0.15, which reaches from the bone to 0.3 below it when the unit capsule is two
    // units tall.
    Add(bone, PartShape::Capsule, {0, -length * 0.5f, 0}, {thickness, length * 0.5f, thickness}, color);
  }

 private:
  std::vector<FigurePart>& parts_;
};

void Headwear(Builder& b, const FigureLook& look) {
  const Color c = look.headgearColor;
  // There is no default case: a new headgear needs its own case here, and an entry in HidesHair if
  // it covers the hair.
  switch (look.headgear) {
    case Headgear::Helmet:
    case Headgear::Horned:
      b.Add(kHead, PartShape::Sphere, {0, 0.145f, -0.005f}, {0.255f, 0.21f, 0.265f}, c);
      b.Add(kHead, PartShape::Cylinder, {0, 0.11f, -0.005f}, {0.265f, 0.014f, 0.275f}, Shade(c, 0.8f));
      b.Add(kHead, PartShape::Box, {0, 0.075f, 0.122f}, {0.028f, 0.085f, 0.02f}, Shade(c, 0.8f));
      if (look.headgear == Headgear::Horned) {
        // Opposite turns about z lean the horns outwards, the left one to negative x and the right
        // one to positive x.
        b.Add(kHead, PartShape::Cone, {-0.14f, 0.2f, 0}, {0.06f, 0.17f, 0.06f}, kIvory, E(0, 0, 45));
        b.Add(kHead, PartShape::Cone, {0.14f, 0.2f, 0}, {0.06f, 0.17f, 0.06f}, kIvory, E(0, 0, -45));
      }
      break;
    case Headgear::Hood:
      b.Add(kHead, PartShape::Sphere, {0, 0.13f, -0.04f}, {0.27f, 0.29f, 0.28f}, c);
      b.Add(kHead, PartShape::Box, {0, -0.03f, -0.11f}, {0.24f, 0.16f, 0.07f}, c);
      break;
    case Headgear::Crown:
      // The crown is gold whatever headgearColor says.
      b.Add(kHead, PartShape::Cylinder, {0, 0.2f, 0}, {0.225f, 0.035f, 0.235f}, kGold);
      for (float x : {-0.08f, 0.0f, 0.08f})
        b.Add(kHead, PartShape::Cone, {x, 0.25f, 0.09f}, {0.035f, 0.06f, 0.035f}, kGold);
      break;
    case Headgear::Cap:
      b.Add(kHead, PartShape::Sphere, {0, 0.17f, -0.01f}, {0.235f, 0.15f, 0.245f}, c);
      b.Add(kHead, PartShape::Box, {0, 0.14f, 0.12f}, {0.16f, 0.015f, 0.08f}, Shade(c, 0.8f));
      break;
    case Headgear::Hat:
      b.Add(kHead, PartShape::Cylinder, {0, 0.19f, 0}, {0.44f, 0.012f, 0.44f}, c);
      b.Add(kHead, PartShape::Cylinder, {0, 0.25f, 0}, {0.22f, 0.06f, 0.22f}, c);
      // The band is 0.005 wider than the crown of the hat, so it shows around it instead of being
      // buried inside.
      b.Add(kHead, PartShape::Cylinder, {0, 0.205f, 0}, {0.225f, 0.012f, 0.225f}, Shade(c, 0.55f));
      break;
    case Headgear::Bandana:
      b.Add(kHead, PartShape::Cylinder, {0, 0.17f, 0}, {0.24f, 0.03f, 0.25f}, c);
      b.Add(kHead, PartShape::Box, {0, 0.15f, -0.13f}, {0.05f, 0.09f, 0.03f}, c);
      break;
    case Headgear::None: break;
  }
}

bool HidesHair(Headgear gear) { return gear == Headgear::Helmet || gear == Headgear::Horned || gear == Headgear::Hood; }

void Person(Builder& b, const FigureLook& look) {
  // Build widens the torso and thickens the limbs but leaves heights, head, hands and feet alone,
  // so a brute is broader and no taller.
  const float w = look.build;
  b.Add(kHips, PartShape::Box, {0, -0.02f, 0}, {0.32f * w, 0.2f, 0.21f * w}, look.trousers);
  // At build 1 the tunic's skirt is 0.36 wide around a 0.32 trouser box; equal widths would put
  // their sides in the same plane. Of the person's parts only the three tunic boxes are marked as
  // clothes, so sleeves and trousers keep their own colours.
  b.Add(kHips, PartShape::Box, {0, -0.1f, 0}, {0.36f * w, 0.2f, 0.25f * w}, look.tunic).Clothes();
  b.Add(kHips, PartShape::Box, {0, 0.08f, 0}, {0.35f * w, 0.06f, 0.235f * w}, look.belt);
  b.Add(kSpine, PartShape::Box, {0, 0.1f, 0}, {0.33f * w, 0.24f, 0.21f * w}, look.tunic).Clothes();
  b.Add(kChest, PartShape::Box, {0, 0.08f, 0}, {0.42f * w, 0.26f, 0.24f * w}, look.tunic).Clothes();
  b.Add(kChest, PartShape::Sphere, {-0.2f * w, 0.14f, 0}, {0.15f, 0.14f, 0.15f}, look.sleeves);
  b.Add(kChest, PartShape::Sphere, {0.2f * w, 0.14f, 0}, {0.15f, 0.14f, 0.15f}, look.sleeves);
  if (look.cape) {
    b.Add(kChest, PartShape::Box, {0, 0.2f, -0.1f * w}, {0.38f * w, 0.05f, 0.09f * w}, Shade(look.capeColor, 0.85f));
    b.Add(kChest, PartShape::Box, {0, -0.08f, -0.14f * w}, {0.34f * w, 0.56f, 0.025f}, look.capeColor, E(-4));
  }
  b.Add(kNeck, PartShape::Cylinder, {0, 0.04f, 0}, {0.1f, 0.05f, 0.1f}, look.skin);
  b.Add(kHead, PartShape::Sphere, {0, 0.1f, 0}, {0.21f, 0.24f, 0.23f}, look.skin);
  b.Add(kHead, PartShape::Box, {0, 0.08f, 0.112f}, {0.035f, 0.055f, 0.05f}, Shade(look.skin, 0.92f));
  b.Add(kHead, PartShape::Box, {-0.045f, 0.12f, 0.104f}, {0.035f, 0.022f, 0.02f}, kEyes);
  b.Add(kHead, PartShape::Box, {0.045f, 0.12f, 0.104f}, {0.035f, 0.022f, 0.02f}, kEyes);
  // The hair is a little wider than the skull but set 0.02 back, which leaves the face bare.
  if (!HidesHair(look.headgear)) b.Add(kHead, PartShape::Sphere, {0, 0.14f, -0.02f}, {0.225f, 0.2f, 0.235f}, look.hair);
  if (look.beard) b.Add(kHead, PartShape::Box, {0, 0.02f, 0.075f}, {0.17f, 0.11f, 0.09f}, look.hair);
  Headwear(b, look);
  for (int side : {0, 1}) {
    // Adding 1 and 2 to the first bone of a limb relies on the bones being numbered down it: upper
    // arm, lower arm, hand, and likewise thigh, shin, foot.
    const int upper = side == 0 ? kUpperArmL : kUpperArmR;
    b.Limb(upper, 0.3f, 0.105f * w, look.sleeves);
    b.Limb(upper + 1, 0.26f, 0.09f * w, Shade(look.sleeves, 0.85f));
    b.Add(upper + 2, PartShape::Box, {0, -0.05f, 0}, {0.08f, 0.1f, 0.09f}, look.skin);
    const int thigh = side == 0 ? kThighL : kThighR;
    b.Limb(thigh, 0.44f, 0.15f * w, look.trousers);
    b.Limb(thigh + 1, 0.43f, 0.12f * w, look.trousers);
    // Slightly thicker than the shin, 0.13 against 0.12, so the boot covers the trouser leg.
    b.Add(thigh + 1, PartShape::Capsule, {0, -0.3f, 0}, {0.13f * w, 0.14f, 0.13f * w}, look.boots);
    b.Add(thigh + 2, PartShape::Box, {0, -0.015f, 0.05f}, {0.11f, 0.07f, 0.24f}, look.boots);
  }
}

void HorseBody(Builder& b, const FigureLook& look) {
  const Color coat = look.coat;
  // A capsule stands along y; the quarter turn about x lays it along the horse, so 0.8 sets its
  // length and 0.7 its height.
  b.Add(kBarrel, PartShape::Capsule, {0, 0.02f, 0}, {0.62f, 0.8f, 0.7f}, coat, E(90));
  b.Add(kBarrel, PartShape::Sphere, {0, 0.02f, 0.58f}, {0.6f, 0.68f, 0.6f}, coat);
  b.Add(kBarrel, PartShape::Sphere, {0, 0.05f, -0.6f}, {0.64f, 0.66f, 0.62f}, coat);
  if (look.saddle) {
    b.Add(kBarrel, PartShape::Box, {0, 0.34f, -0.08f}, {0.68f, 0.03f, 0.72f}, look.blanket);
    b.Add(kBarrel, PartShape::Box, {0, 0.38f, -0.08f}, {0.5f, 0.08f, 0.5f}, look.saddleColor);
    b.Add(kBarrel, PartShape::Box, {0, 0.45f, 0.14f}, {0.2f, 0.1f, 0.08f}, look.saddleColor);
  }
  b.Add(kHorseNeck, PartShape::Capsule, {0, 0.28f, 0.1f}, {0.26f, 0.38f, 0.36f}, coat, E(32));
  // Shares the neck's 32 degree tilt so that the mane runs along it; change the two together.
  b.Add(kHorseNeck, PartShape::Box, {0, 0.3f, -0.06f}, {0.07f, 0.66f, 0.1f}, look.mane, E(32));
  b.Add(kHorseHead, PartShape::Box, {0, -0.02f, 0.2f}, {0.22f, 0.24f, 0.5f}, coat, E(38));
  b.Add(kHorseHead, PartShape::Box, {0, -0.2f, 0.42f}, {0.19f, 0.2f, 0.22f}, Shade(coat, 0.8f), E(38));
  b.Add(kHorseHead, PartShape::Cone, {-0.07f, 0.16f, 0.02f}, {0.06f, 0.13f, 0.05f}, coat);
  b.Add(kHorseHead, PartShape::Cone, {0.07f, 0.16f, 0.02f}, {0.06f, 0.13f, 0.05f}, coat);
  b.Add(kHorseHead, PartShape::Box, {-0.112f, 0.03f, 0.17f}, {0.02f, 0.045f, 0.05f}, kEyes);
  b.Add(kHorseHead, PartShape::Box, {0.112f, 0.03f, 0.17f}, {0.02f, 0.045f, 0.05f}, kEyes);
  b.Add(kHorseHead, PartShape::Box, {0, 0.1f, 0.08f}, {0.08f, 0.08f, 0.1f}, look.mane);
  b.Add(kTail, PartShape::Sphere, {0, -0.02f, 0}, {0.12f, 0.12f, 0.12f}, look.mane);
  b.Add(kTail, PartShape::Capsule, {0, -0.34f, 0}, {0.12f, 0.38f, 0.14f}, look.mane);
  for (int thigh : {kForeThighL, kForeThighR, kHindThighL, kHindThighR}) {
    // Relies on both hind thighs being numbered from kHindThighL upwards and both fore thighs
    // below it.
    const bool hind = thigh >= kHindThighL;
    b.Add(thigh, PartShape::Capsule, {0, -0.22f, hind ? -0.03f : 0.0f}, {0.17f, 0.28f, hind ? 0.26f : 0.2f}, coat);
    b.Limb(thigh + 1, 0.5f, 0.1f, look.socks);
    // The hoof sits 0.5 down because that is the length of the lower leg above; a longer leg needs
    // a lower hoof.
    b.Add(thigh + 1, PartShape::Cylinder, {0, -0.5f, 0.01f}, {0.13f, 0.035f, 0.14f}, look.hoof);
  }
}
}  // namespace

// Fields of both rigs are visited whichever is in use. Figure passes its own visitor straight in,
// so these names stand beside the figure's own and must not repeat them.
void FigureLook::VisitFields(FieldVisitor& v) {
  v.Field("build", build);
  v.Field("skin", skin);
  v.Field("hair", hair);
  v.Field("tunic", tunic);
  v.Field("sleeves", sleeves);
  v.Field("trousers", trousers);
  v.Field("boots", boots);
  v.Field("belt", belt);
  v.Field("headgear", headgear);
  v.Field("headgearColor", headgearColor);
  v.Field("beard", beard);
  v.Field("cape", cape);
  v.Field("capeColor", capeColor);
  v.Field("coat", coat);
  v.Field("mane", mane);
  v.Field("socks", socks);
  v.Field("hoof", hoof);
  v.Field("saddle", saddle);
  v.Field("saddleColor", saddleColor);
  v.Field("blanket", blanket);
}

// Builds afresh on each call; Figure::body keeps the result and asks again after its fields were
// visited.
std::vector<FigurePart> BuildFigureBody(FigureRig rig, const FigureLook& look) {
  std::vector<FigurePart> parts;
  Builder builder(parts);
  if (rig == FigureRig::Horse) HorseBody(builder, look);
  else Person(builder, look);
  return parts;
}

}  // namespace torvu
