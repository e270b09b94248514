#pragma once
// Multicast callback list. Handlers run in the order they were added. A handler
// removed while the event is being raised is not called afterwards; a handler
// added while it is raised waits for the next raise.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace torvu {

using HandlerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  HandlerId Add(Handler handler) { return Append(std::move(handler), nullptr, {}); }

  // A member handler; the same object and operation can later be removed by name.
  template <class T>
  HandlerId Add(T* owner, void (T::*method)(Args...)) {
    return Append([owner, method](Args... args) { (owner->*method)(args...); }, owner, KeyOf(method));
  }

  void Remove(HandlerId id) {
    for (auto& entry : entries_)
      if (entry.id == id) Drop(entry);
    Compact();
  }

  template <class T>
  void Remove(T* owner, void (T::*method)(Args...)) {
    auto key = KeyOf(method);
    // As with delegates, one removal takes away the last matching subscription.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (!it->removed && it->owner == owner && it->method == key) {
        Drop(*it);
        break;
      }
    }
    Compact();
  }

  void RemoveAll() {
    for (auto& entry : entries_) Drop(entry);
    Compact();
  }

  void Raise(Args... args) {
    RaiseScope scope(*this);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].removed) continue;
      Handler handler = entries_[i].handler;  // a copy: the handler may remove itself
      handler(args...);
    }
  }

  bool empty() const {
    for (const auto& entry : entries_)
      if (!entry.removed) return false;
    return true;
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& entry : entries_) n += entry.removed ? 0 : 1;
    return n;
  }

 private:
  using MethodKey = std::array<unsigned char, 16>;
  struct Entry {
    HandlerId id;
    Handler handler;
    const void* owner;
    MethodKey method;
    bool removed = false;
  };

  // Ends the raise even when a handler throws, so removed handlers still go.
  struct RaiseScope {
    explicit RaiseScope(Event& e) : event(e) { ++event.raising_; }
    ~RaiseScope() {
      --event.raising_;
      event.Compact();
    }
    Event& event;
  };

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  HandlerId Append(Handler handler, const void* owner, MethodKey key) {
    entries_.push_back(Entry{++lastId_, std::move(handler), owner, key});
    return lastId_;
  }
  void Drop(Entry& entry) { entry.removed = true; }
  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries_;
  HandlerId lastId_ = 0;
  int raising_ = 0;
};

}  // namespace torvu
