#pragma once

#include <string>
#include <string_view>

#include "foundation/Serializable.h"
#include "foundation/Singleton.h"

/// The home screen's player identity manager, owner of the identity record.
class PlayerSelectManager : public Tavi::Singleton<PlayerSelectManager> {
  HR_COMPONENT(PlayerSelectManager)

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
