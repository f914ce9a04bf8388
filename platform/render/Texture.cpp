/*
 * Stores a texture's size and CPU pixels, counting each replacement so that an outdated GPU copy
 * can be noticed.
 */
#include "platform/render/Texture.h"

namespace engine {

Texture::Texture(int width, int height, bool renderTarget)
    : width_(width), height_(height), renderTarget_(renderTarget) {}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++version_;
}

}  // namespace engine
