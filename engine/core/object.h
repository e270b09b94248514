#pragma once
// Base of everything that lives in a scene and can be referred to weakly.
#include <memory>
#include <string>

namespace torvu {

// Shared between an object and the weak references to it; cleared when the
// object is destroyed so that every reference reads as null from then on.
struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
  bool IsAlive() const { return lifeline_->alive; }
  // Set once the object is scheduled to go at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }
  // Unique among the objects of a run, in the order they were made, so that a
  // repeated run numbers them alike.
  int GetInstanceID() const { return instanceId_; }

 protected:
  friend class World;
  void MarkDead() { lifeline_->alive = false; }
  bool destroyPending_ = false;

 private:
  std::shared_ptr<Lifeline> lifeline_ = std::make_shared<Lifeline>();
  int instanceId_;
};

}  // namespace torvu
