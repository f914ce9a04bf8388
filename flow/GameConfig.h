#pragma once

#include <string>
#include <vector>

#include "actors/Character.h"
#include "foundation/ScriptableSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSource.h"
#include "shop/ShopDataBase.h"

/// The read-only configuration of the product (assets/resources/GameConfig.json): the number
/// of level scenes, the bullet and character templates, the bot names and the shop catalogue.
/// docs/data-formats/game-config.md lists the fields.
class GameConfig : public Tavi::ScriptableSingleton<GameConfig> {
 public:
  struct Data {
    /// Number of level scenes, "Level_0" to "Level_" + (maxLevel - 1).
    int maxLevel = 5;
    /// Projectiles that guns fire.
    std::vector<engine::Ref<engine::GameObject>> bullets;
    /// Character models by character id; bots always use id 1.
    std::vector<engine::Ref<Character>> characters;
    /// The pool of bot names.
    std::vector<std::string> characterNames;
    /// The shop catalogue.
    ShopDataBase shopDataBase;

    template <class V>
    void Reflect(V& v) {
      v("maxLevel", maxLevel);
      v("bullets", bullets);
      v("characters", characters);
      v("characterNames", characterNames);
      v("shopDataBase", shopDataBase);
    }
  };

  Data data;

  template <class V>
  void Reflect(V& v) {
    v("data", data);
  }

  /// The configuration, loaded and checked on first use. A missing asset, or one that breaks
  /// what the game relies on (two characters, a name, parallel catalogue lists, a hat mount on
  /// every character), is a ContentError naming the field.
  static GameConfig& Require();

  /// Throws a ContentError for the first expectation the data breaks.
  void Check() const;
  /// Throws a ContentError naming maxLevel when one of the level scenes it counts, "Level_0" to
  /// "Level_" + (maxLevel - 1), is not among scenes: match making would load it.
  void CheckLevelScenes(const engine::SceneSource& scenes) const;
  /// The scene of level number n: "Level_" + n.
  static std::string LevelScene(int n);

 private:
  bool checked_ = false;
};
