/*
 * Colours a layer's tiles at the start and keeps the list of those still standing. Start gathers
 * the tiles, checks the content, then paints them from a shuffled palette of colour indexes.
 * Afterwards RemoveTile shortens tiles_ as tiles give way, and GetWalkablePosition picks from what
 * is left. Update waits for the level to run and then disposes of the tiles touched before that.
 */
#include "mechanics/hexLayerScript.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "foundation/Vec3.h"
#include "mechanics/ScenePath.h"
#include "mechanics/TileEvaporateScript.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ContentError.h"

HR_REGISTER_COMPONENT(hexLayerScript, "hexLayerScript")

void hexLayerScript::Start() {
  CollectTiles();
  // Must come before painting, which dereferences hexMaterial and indexes starColors by palette
  // value without checks.
  CheckContent();
  if (!tiles_.empty()) height_ = tiles_.front()->transform()->position().y;
  PaintTiles(DrawPalette(static_cast<int>(tiles_.size())));
}

void hexLayerScript::CollectTiles() {
  tiles_.clear();
  for (TileEvaporateScript* tile : gameObject()->GetComponentsInChildren<TileEvaporateScript>())
    tiles_.emplace_back(tile);
}

void hexLayerScript::CheckContent() const {
  const std::string file = "scenes/" + engine::World::Current().activeSceneName() + ".json";
  const std::string where = ScenePath(gameObject()) + "/hexLayerScript";
  if (tiles_.empty()) throw engine::ContentError(file, where, "expected at least one tile below");
  if (!hexMaterial) throw engine::ContentError(file, where + "/hexMaterial", "expected a material");
  // Palette values 1 and 2 appear only from ten tiles up; smaller layers need just colour 0.
  const size_t needed = tiles_.size() >= 10 ? 3 : 1;
  if (starColors.size() < needed) {
    throw engine::ContentError(file, where + "/starColors",
                               "expected " + std::to_string(needed) +
                                   " or more colours for a layer of " +
                                   std::to_string(tiles_.size()) + " tiles");
  }
}

std::vector<int> hexLayerScript::DrawPalette(int tileCount) const {
  // A tenth of the layer sets the scale of the rare colours: between a and 3a - 1 tiles of the
  // rarest, between 2a and 5a - 1 of the next; a layer under ten tiles is all common colour.
  const int a = tileCount / 10;
  // Range leaves out its upper bound. With 100 tiles a is 10, giving 10 to 29 rarest and 20 to 49
  // rare; that is at most 78 in all, so the resize below only pads with the common colour and
  // never cuts.
  const int rarest = engine::Random::Range(a, 3 * a);
  const int rare = engine::Random::Range(2 * a, 5 * a);
  std::vector<int> palette;
  palette.reserve(static_cast<size_t>(tileCount));
  palette.insert(palette.end(), static_cast<size_t>(rarest), 2);
  palette.insert(palette.end(), static_cast<size_t>(rare), 1);
  palette.resize(static_cast<size_t>(tileCount), 0);

  // Scatter: every entry gets a key from a generator seeded now; the larger keys go first.
  std::mt19937 generator = engine::Random::NewGenerator();
  std::vector<std::pair<uint32_t, int>> keyed;
  keyed.reserve(palette.size());
  for (int entry : palette)
    keyed.emplace_back(static_cast<uint32_t>(generator()), entry);
  // Only the keys are compared; entries with equal keys keep their order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  for (size_t i = 0; i < keyed.size(); ++i)
    palette[i] = keyed[i].second;
  return palette;
}

void hexLayerScript::PaintTiles(const std::vector<int>& palette) {
  std::vector<engine::Material*> materials;
  for (const engine::Color& colour : starColors) {
    // One material per colour, shared by its tiles, so a palette value is also the index into
    // materials.
    engine::Material* m = engine::Material::Create(*hexMaterial);
    m->color = colour;
    materials.push_back(m);
  }
  for (size_t i = 0; i < tiles_.size(); ++i) {
    if (TileEvaporateScript* tile = tiles_[i].get()) {
      tile->SetMaterial(materials[static_cast<size_t>(palette[i])]);
    }
  }
}

void hexLayerScript::Update() {
  if (!kept_ || !TileEvaporateScript::LevelRunning()) return;
  // Cleared at once, so the scan over the tiles is not repeated every frame.
  kept_ = false;
  const std::vector<engine::Ref<TileEvaporateScript>> intact = tiles_;  // giving way leaves it
  for (const engine::Ref<TileEvaporateScript>& tile : intact) {
    if (tile && tile->scheduleDispose) tile->Dispose();
  }
}

void hexLayerScript::RemoveTile(TileEvaporateScript* tile) {
  auto it = std::find_if(tiles_.begin(), tiles_.end(),
                         [tile](const engine::Ref<TileEvaporateScript>& t) { return t == tile; });
  // A tile that is not on the list is ignored; the others keep their order.
  if (it != tiles_.end()) tiles_.erase(it);
}

engine::Vec3 hexLayerScript::GetWalkablePosition(const engine::Vec3& /*c*/) {
  // The origin is the answer when no tile is left.
  if (tiles_.empty()) return engine::Vec3{0.0f};
  const int pick = engine::Random::Range(0, static_cast<int>(tiles_.size()));
  const TileEvaporateScript* tile = tiles_[static_cast<size_t>(pick)].get();
  if (!tile) return engine::Vec3{0.0f};
  const engine::Vec3 spot = tile->transform()->position();
  // The offset's height is set to 0, so the spot lies level with the tile's position, up to 1 unit
  // to the side.
  const engine::Vec3 offset = Tavi::Vec3::set(engine::Random::insideUnitSphere(), NAN, 0.0f, NAN);
  return spot + offset;
}
