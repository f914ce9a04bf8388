/*
 * Awake lays the tiles and passes their local positions on to the characters, so each contestant
 * stands on a tile spot. Both steps draw from engine::Random, so changing the order or number of
 * draws changes the layout a seed gives. Without a tile template there are no spots and so no
 * characters.
 */
#include "app/demo/DemoHexArena.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace app {

HR_REGISTER_COMPONENT(DemoHexArena, "DemoHexArena")

void DemoHexArena::Awake() {
  const std::vector<engine::Vec3> spots = LayTiles();
  PlaceCharacters(spots);
}

std::vector<engine::Vec3> DemoHexArena::LayTiles() {
  std::vector<engine::Vec3> tops;
  if (!tile) return tops;
  // Corners on the X axis: columns 1.5 radii apart, rows one tile height apart, every other
  // column half a row up.
  const float r = tileRadius + gap * 0.5f;
  // With the defaults r is 1.04, so rows are about 1.80 apart and columns 1.56.
  const float rowStep = std::sqrt(3.0f) * r;
  const float colStep = 1.5f * r;
  // The extra half row covers the raised odd columns, so the floor as a whole is centred on the
  // object: 15 columns span 21.84, from -10.92 to 10.92.
  const float width = (columns - 1) * colStep, depth = (rows - 1) * rowStep + rowStep * 0.5f;
  for (int c = 0; c < columns; ++c) {
    for (int row = 0; row < rows; ++row) {
      const engine::Vec3 at{c * colStep - width * 0.5f, 0.0f,
                            row * rowStep + (c % 2 ? rowStep * 0.5f : 0.0f) - depth * 0.5f};
      engine::GameObject* copy = engine::Instantiate(*tile, transform());
      copy->transform()->set_localPosition(at);
      if (!tileMaterials.empty()) {
        // The upper bound has to be exclusive, or the pick could run past the last material.
        const int pick = engine::Random::Range(0, static_cast<int>(tileMaterials.size()));
        if (auto* renderer = copy->GetComponentInChildren<engine::MeshRenderer>()) {
          renderer->set_sharedMaterial(tileMaterials[static_cast<size_t>(pick)].get());
        }
      }
      tops.push_back(at);
    }
  }
  return tops;
}

void DemoHexArena::PlaceCharacters(const std::vector<engine::Vec3>& spots) {
  if (!character || spots.empty()) return;
  std::vector<size_t> order(spots.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  // Shuffling indices instead of drawing spots at random keeps two characters from sharing a tile;
  // the count is capped at the number of spots for the same reason.
  std::shuffle(order.begin(), order.end(), engine::Random::engine());
  const int count = std::min<int>(characterCount, static_cast<int>(spots.size()));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* bean = engine::Instantiate(*character, transform());
    bean->transform()->set_localPosition(spots[order[static_cast<size_t>(i)]]);
    bean->transform()->set_localEulerAngles({0.0f, engine::Random::Range(120.0f, 240.0f), 0.0f});
    if (characterColors.empty() || !characterSkin) continue;
    // Colours go round in turn: with 5 colours, character 7 gets colour 2.
    const engine::Color color = characterColors[static_cast<size_t>(i) % characterColors.size()];
    for (auto* r : bean->GetComponentsInChildren<engine::MeshRenderer>()) {
      // Only renderers that use characterSkin are tinted, so parts with other materials keep their
      // look.
      if (r->sharedMaterial() == characterSkin.get()) r->material()->color = color;
    }
  }
}

}  // namespace app
