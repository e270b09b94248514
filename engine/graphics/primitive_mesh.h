#pragma once
// The built-in shapes a MeshRenderer can show without a mesh of its own, in
// unit sizes: plane 10 x 10 facing up; box 1 x 1 x 1; sphere 1 across;
// capsule and cylinder 2 high and 1 across; cone 1 high and 1 across at the
// base; flag a 2.5 high pole with a cloth at the top. Each is centred on its
// origin except the plane (at its surface) and the flag (standing on it).
#include <memory>
#include <optional>
#include <string_view>

#include "engine/graphics/mesh.h"

namespace torvu {

enum class PrimitiveType { Plane, Box, Sphere, Capsule, Cylinder, Cone, Flag };

inline constexpr PrimitiveType kAllPrimitives[] = {PrimitiveType::Plane,    PrimitiveType::Box,
                                                   PrimitiveType::Sphere,   PrimitiveType::Capsule,
                                                   PrimitiveType::Cylinder, PrimitiveType::Cone,
                                                   PrimitiveType::Flag};

// The shape's name in scene files: "plane", "box", "sphere"...
std::string_view PrimitiveName(PrimitiveType type);
std::optional<PrimitiveType> ParsePrimitive(std::string_view name);

// The shape's mesh, built on first use and shared.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);

}  // namespace torvu
