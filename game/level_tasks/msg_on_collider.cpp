/*
 * Solid contacts and trigger overlaps are funnelled into the same begin and end handlers, which
 * show the message panel when the other collider belongs to the player and hide it when that touch
 * ends.
 */
#include "game/level_tasks/msg_on_collider.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/level_tasks/zone_helpers.h"

namespace torvu {

namespace {
// The player's body: its collider, or the object whose rigidbody carries it.
bool IsPlayersBody(const Collider* collider) {
  if (IsPlayer(collider)) return true;
  // The rigidbody test also accepts a collider that IsPlayer refuses but whose attached body sits
  // on an object tagged "Player". A null collider leaves body null and gives false.
  const Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
  return body && body->gameObject()->CompareTag("Player");
}
}  // namespace

void MsgOnCollider::ShowGameplayInfo(const std::string& text, int /*hideTime*/) {
  // Either reference may be empty and the other is still used. A panel that is already showing is
  // switched off and on again, and the label is emptied in between, so the old text is gone before
  // the panel comes back; the new text is the last write.
  GameObject* panel = gameplayInfo.get();
  Text* label = gameplayInfoText.get();
  if (panel) panel->SetActive(false);
  if (label) label->SetText("");
  if (panel) panel->SetActive(true);
  if (label) label->SetText(text);
}

void MsgOnCollider::OnCollisionEnter(const Collision& collision) { TouchBegan(collision.collider); }
void MsgOnCollider::OnCollisionExit(const Collision& collision) { TouchEnded(collision.collider); }
void MsgOnCollider::OnTriggerEnter(Collider* other) { TouchBegan(other); }
void MsgOnCollider::OnTriggerExit(Collider* other) { TouchEnded(other); }

void MsgOnCollider::TouchBegan(const Collider* other) {
  if (IsPlayersBody(other)) ShowGameplayInfo(msg, 0);
}

void MsgOnCollider::TouchEnded(const Collider* other) {
  if (!IsPlayersBody(other)) return;
  if (GameObject* panel = gameplayInfo.get()) panel->SetActive(false);
}

void MsgOnCollider::VisitFields(FieldVisitor& v) {
  v.Field("gameplayInfo", gameplayInfo);
  v.Field("gameplayInfoText", gameplayInfoText);
  v.Field("msg", msg);
}

TORVU_COMPONENT(MsgOnCollider) {
  // ShowGameplayInfo is overloaded, so the cast is needed to pick the form that takes only the
  // text.
  type.Op("ShowGameplayInfo", static_cast<void (MsgOnCollider::*)(const std::string&)>(&MsgOnCollider::ShowGameplayInfo));
}

}  // namespace torvu
