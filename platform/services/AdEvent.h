#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A multicast event of an ad SDK: handlers are added and removed by id. Raising calls a copy
/// of the handler list, so a handler may add or remove handlers, or destroy the ad it is told
/// about, while the event is being raised.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; returns its id for Remove.
  int Add(Handler handler) {
    const int id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void Clear() { handlers_.clear(); }
  size_t count() const { return handlers_.size(); }

  void Raise(Args... args) const {
    const auto handlers = handlers_;
    for (const auto& h : handlers)
      h.second(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace engine
