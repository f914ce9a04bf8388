#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Tavi {

/// A multicast callback: handlers are added and removed by the id Add returns and are called in
/// the order they were added. Subscribers add theirs when enabled and remove it when disabled.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; returns the id that removes it.
  int Add(Handler handler) {
    const int id = nextId_++;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  /// Removes the handler with this id (nothing if there is none).
  void Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  /// Calls every handler present when the call starts, in order; a handler removed by an
  /// earlier one during the call is skipped.
  void Invoke(Args... args) {
    const std::vector<Entry> snapshot = handlers_;
    for (const Entry& e : snapshot) {
      if (!Contains(e.id) || !e.handler) continue;
      e.handler(args...);
    }
  }
  size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  bool Contains(int id) const {
    for (const Entry& e : handlers_) {
      if (e.id == id) return true;
    }
    return false;
  }
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

}  // namespace Tavi
