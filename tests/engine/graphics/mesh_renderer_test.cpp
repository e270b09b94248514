/*
 * Checks how a MeshRenderer chooses what it draws: a shape read from a text field, or a mesh
 * assigned at run time that wins over the shape. TextWriter plays the part of a scene loader by
 * visiting the renderer's fields and overwriting the one whose name matches. The last test looks
 * up the graphics components by name in the Registry and creates one of each.
 */
#include "engine/graphics/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {
namespace {

// Writes one text field, as a scene file being loaded would.
class TextWriter final : public FieldVisitor {
 public:
  // Only the value is owned. The name is kept as a view, so the characters behind it must outlive
  // the writer; the string literals used here do.
  TextWriter(std::string_view name, std::string value) : name_(name), value_(std::move(value)) {}
  void Field(std::string_view name, std::string& value) override {
    if (name == name_) value = value_;
  }
  // The other field types are left untouched, so a visit can change nothing but the named text
  // field.
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, Vector2&) override {}
  void Field(std::string_view, Vector3&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, RefSlot&) override {}
  void Field(std::string_view, AssetSlot&) override {}
  void Field(std::string_view, Bindings&) override {}
  void Field(std::string_view, ListSlot&) override {}
  void Field(std::string_view, StructSlot&) override {}

 private:
  std::string_view name_;
  std::string value_;
};

TEST(MeshRendererTest, ShapeIsReadByNameAndAnUnknownNameKeepsTheOldShape) {
  Engine engine;
  auto* renderer = GameObject::Create("tower")->AddComponent<MeshRenderer>();
  TextWriter cylinder("shape", "cylinder");
  renderer->VisitFields(cylinder);
  EXPECT_EQ(renderer->shape, PrimitiveType::Cylinder);
  // The renderer already holds Cylinder, so a misspelt name that fell back to some default shape
  // would show up here.
  TextWriter typo("shape", "cylindre");
  renderer->VisitFields(typo);
  EXPECT_EQ(renderer->shape, PrimitiveType::Cylinder);
}

TEST(MeshRendererTest, ARunTimeMeshTakesThePlaceOfTheShape) {
  Engine engine;
  auto* renderer = GameObject::Create("field of view")->AddComponent<MeshRenderer>();
  renderer->shape = PrimitiveType::Cone;
  EXPECT_EQ(renderer->drawnMesh(), PrimitiveMesh(PrimitiveType::Cone));
  // The shape stays Cone, so the next check shows that the mesh takes precedence without the shape
  // being cleared.
  renderer->mesh = std::make_shared<Mesh>(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, std::vector<int>{0, 1, 2});
  EXPECT_EQ(renderer->drawnMesh(), renderer->mesh);
}

TEST(MeshRendererTest, GraphicsComponentsAreRegisteredForScenes) {
  for (const char* name : {"Camera", "Light", "MeshRenderer"}) {
    const ComponentType* type = Registry::Get().Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_NE(type->create(), nullptr) << name;
  }
}

}  // namespace
}  // namespace torvu
