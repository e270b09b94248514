#include "engine/core/object.h"

namespace torvu {

// Counted, not taken from addresses, so that a run repeated from its start
// gives its objects the same ids.
Object::Object() {
  static int lastInstanceId = 0;
  instanceId_ = ++lastInstanceId;
}

Object::~Object() = default;

}  // namespace torvu
