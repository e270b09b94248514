#pragma once
// What a character notices: anyone within the near distance, whatever its
// facing; anyone up to the far distance inside its field of view with a clear
// line of sight; and, once it has a target, it keeps it until the target is
// farther than the distance to lose it.
namespace torvu {

class FieldVisitor;
class Transform;

struct Perception {
  int fieldOfView = 120;             // degrees, the whole cone across
  float maxDetectDistance = 12;      // metres
  float minDetectDistance = 2.5f;    // always noticed this near
  float distanceToLostTarget = 16;   // a target farther than this is lost
  float eyeHeight = 1.6f;            // the line of sight runs eye to eye

  // Whether `self` notices `target` now.
  bool Detects(const Transform& self, const Transform& target) const;
  // Whether `self` still keeps `target`, once it has it.
  bool Keeps(const Transform& self, const Transform& target) const;
  // Whether walls stand between the eyes of the two; characters do not block.
  bool LineOfSight(const Transform& self, const Transform& target) const;

  void VisitFields(FieldVisitor& v);
};

}  // namespace torvu
