#include "engine/core/object.h"

namespace torvu {

Object::~Object() = default;

}  // namespace torvu
