#pragma once

#include <string>

/// A reference screen format and the orthographic size that frames it.
struct AspectFilter {
  float width = 0.0f;
  float height = 0.0f;
  float orthoSize = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("width", width);
    v("height", height);
    v("orthoSize", orthoSize);
  }

  /// width / height, or 0 when either is 0.
  float Aspect() const { return width == 0.0f || height == 0.0f ? 0.0f : width / height; }
  /// "Width: 960, Height: 1600, Aspect: 0.6".
  std::string ToString() const;
};
