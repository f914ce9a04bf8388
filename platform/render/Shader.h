#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace engine {

/// How a material is drawn. "Standard" is lit by the sun, the sky and shadows; "Unlit" shows
/// its colour and texture as they are (screens, signs, effects).
class Shader : public Object {
 public:
  /// The shader of this name, or null if there is none.
  static const Shader* Find(std::string_view name);
  bool lit() const { return lit_; }

 private:
  Shader(std::string name, bool lit);
  bool lit_ = true;
};

}  // namespace engine
