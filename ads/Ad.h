#pragma once

namespace Tavi {

/// A start-up object of an ad network: Init brings its network up.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual void Init() = 0;
};

}  // namespace Tavi
