#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Outline.h"
#include "shop/DyeData.h"

/// One swatch of the dye row: a button in the dye's colour, outlined while it is the chosen dye.
class DyeItem : public engine::Component {
  HR_COMPONENT(DyeItem)

  DyeData data;
  /// Shown on the chosen dye.
  engine::Ref<engine::Outline> outline;
  /// The dye's index in the row.
  int id = 0;

  /// Binds the swatch's button, takes its dye and shows it.
  void LoadData(int dyeId, const DyeData& dye);
  /// Colours the swatch with the dye, then shows or hides the outline.
  void ApplyData();
  /// Outlines the swatch exactly when it is the chosen dye.
  void UpdateData();
  /// Swatch tapped: this dye becomes the chosen one.
  void Equip();
};
