/*
 * Gives tests an engine of their own, helpers that place shapes in it, and a recorder component
 * for contacts. Test classes inherit PhysicsWorld, so the engine exists before their constructors
 * place anything and lives until the test ends. The helpers set sizes after attaching the
 * collider, so a query made before the next step needs Physics::SyncTransforms first.
 */
#pragma once
// Small worlds for the physics tests: shapes placed by code, and a component
// that writes down every contact its object is told about.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace torvu::testing {

// "TriggerEnter Water", "CollisionExit Wall", ... by the other object's tag.
class ContactRecorder final : public Component {
 public:
  std::vector<std::string> seen;
  // Set by a collision enter alone, so it keeps the last such normal through exits and triggers.
  Vector3 lastNormal;
  void OnTriggerEnter(Collider* other) override { seen.push_back("TriggerEnter " + other->gameObject()->tag); }
  void OnTriggerExit(Collider* other) override { seen.push_back("TriggerExit " + other->gameObject()->tag); }
  void OnCollisionEnter(const Collision& c) override {
    seen.push_back("CollisionEnter " + c.gameObject()->tag);
    lastNormal = c.normal;
  }
  void OnCollisionExit(const Collision& c) override { seen.push_back("CollisionExit " + c.gameObject()->tag); }
};

class PhysicsWorld {
 public:
  // Seconds a step, which makes 50 steps one second.
  static constexpr double kStep = 0.02;

  GameObject* Object(const std::string& name, Vector3 position, int layer = 0) {
    GameObject* object = GameObject::Create(name);
    // The tag repeats the name because ContactRecorder reports tags, so tests can expect the names
    // they gave.
    object->tag = name;
    object->layer = layer;
    object->transform().localPosition = position;
    return object;
  }
  // The position is the box's centre and the size its full edge lengths: height 1 at y -0.5 puts
  // the top at y 0.
  BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
    auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  SphereCollider* Ball(const std::string& name, Vector3 position, float radius, int layer = 0) {
    auto* ball = Object(name, position, layer)->AddComponent<SphereCollider>();
    ball->radius = radius;
    return ball;
  }
  // A kinematic capsule standing on `feet`, with a recorder.
  CapsuleCollider* Character(const std::string& name, Vector3 feet, float radius = 0.4f, float height = 1.8f) {
    GameObject* object = Object(name, feet);
    object->AddComponent<Rigidbody>();
    object->AddComponent<ContactRecorder>();
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = height;
    // Raises the capsule by half its height so that the object's origin is at the feet. With
    // height 1.8 the centre is at 0.9 and the capsule spans 0 to 1.8 above them.
    capsule->center = {0, height / 2, 0};
    return capsule;
  }
  // Runs the steps one after another; a count of zero or less runs none.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kStep);
  }

  Engine engine;
};

}  // namespace torvu::testing
