#pragma once

#include <string_view>
#include <vector>

#include "foundation/Serializable.h"
#include "foundation/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"
#include "shop/DyeData.h"

class DyeItem;

/// The dye row of the home screen: one swatch per dye; the chosen dye paints the clothing
/// material that the player's figure shares, and the choice is remembered.
class DyeManager : public Tavi::Singleton<DyeManager> {
  HR_COMPONENT(DyeManager)

  /// The chosen dye.
  class Data : public Tavi::Serializable<Data> {
   public:
    static constexpr std::string_view fullTypeName = "DyeManager+Data";

    /// Index of the chosen dye in the row.
    int equipedDye = 0;

    template <class V>
    void Reflect(V& v) {
      v("equipedDye", equipedDye);
    }
  };

  /// The clothing material shared by the models that wear the dye.
  engine::Ref<engine::Material> cloth;
  /// Swatch template.
  engine::Ref<DyeItem> dyeItem;
  /// Parent of the swatches.
  engine::Ref<engine::RectTransform> holder;
  /// The dyes in the row's order; a dye's id is its index.
  std::vector<DyeData> dyeDatas;
  /// The swatches, in the same order.
  std::vector<engine::Ref<DyeItem>> dyeItems;

  template <class V>
  void Reflect(V& v) {
    v("cloth", cloth);
    v("dyeItem", dyeItem);
    v("holder", holder);
    v("dyeDatas", dyeDatas);
  }

  /// Chooses dye id (kept in memory; saved with the other records).
  void Equip(int id);
  /// Outlines the chosen swatch and paints the clothing with the chosen dye.
  void UpdateDyes();
  /// The chosen dye's index. A stored choice beyond the row (the row shrank) falls back to dye 0
  /// and is stored so.
  int EquipedDye();

  /// Builds the swatches, then shows the chosen dye.
  void Start() override;
};
