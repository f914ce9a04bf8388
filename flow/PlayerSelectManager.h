#pragma once

#include <string>
#include <string_view>

#include "foundation/Serializable.h"
#include "foundation/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"

class Player;

/// The home screen's player identity manager, owner of the identity record: it shows the
/// player's figure dancing centre stage in the worn hat and lets the player rename themselves.
/// Entering the home scene abandons any match in progress.
class PlayerSelectManager : public Tavi::Singleton<PlayerSelectManager> {
  HR_COMPONENT(PlayerSelectManager)

  /// The display figure (a Player that loads no model of its own and ignores input).
  engine::Ref<Player> player;
  /// The name field.
  engine::Ref<engine::InputField> playerName;

  template <class V>
  void Reflect(V& v) {
    v("player", player);
    v("playerName", playerName);
  }

  /// Abandons any match in progress, shows the figure and the stored name, and binds the name
  /// field.
  void Start() override;
  /// Abandons any match in progress: the next play starts a new match.
  void CleanMatch();
  /// The name field changed: stores value as the player's name (any text, empty included).
  void UpdatePlayerName(const std::string& value);
  /// The name field shows the stored name.
  void LoadPlayerName();
  /// Loads the selected model on the figure, moves it by the model's homeSelectOffset, puts on
  /// the worn hat and sets it dancing.
  void ShowSelectedCharacter();

  /// The player's identity record; only playerName ever changes.
  class Data : public Tavi::Serializable<Data> {
   public:
    static constexpr std::string_view fullTypeName = "PlayerSelectManager+Data";

    /// The player's display name.
    std::string playerName = "Player";
    /// Character id of the player's model (index into the configuration's characters).
    int currentCharacter = 0;
    /// Stored only.
    std::string currentVersion = "1.0";

    /// Why this record would break the game (a value outside what the configuration holds),
    /// or "": such a file is damaged.
    std::string Problem() const;

    template <class V>
    void Reflect(V& v) {
      v("playerName", playerName);
      v("currentCharacter", currentCharacter);
      v("currentVersion", currentVersion);
    }
  };
};
