#pragma once
// Something the player can use with the use key: a horse to mount (and, when
// riding it, to dismount), a lever, a door. The character's input looks for it
// on the objects near the player and on the player's parents.
namespace torvu {

class GameObject;

class IUsable {
 public:
  virtual ~IUsable() = default;
  // Whether `user` may use it now (a horse already ridden by someone else may not).
  virtual bool CanUse(GameObject* user) const = 0;
  virtual void Use(GameObject* user) = 0;
};

}  // namespace torvu
