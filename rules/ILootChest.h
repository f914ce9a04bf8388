#pragma once

/// The level-end loot chest as the result flow sees it: a component placed below the level's
/// RuleManager that opens for a first place at the final victory and closes from its own close
/// button (which then hands back through RuleManager::CloseLoot).
class ILootChest {
 public:
  virtual ~ILootChest() = default;
  /// Shows the chest and lets the player open it.
  virtual void Open() = 0;
  /// Hides the chest.
  virtual void Close() = 0;
};
