#pragma once

#include <string_view>

#include "foundation/DateTime.h"
#include "foundation/Event.h"
#include "foundation/Serializable.h"

/// The player's persisted record: the coin balance, and the stamp and flag of the daily free
/// gacha spin. Every coin change goes through set_currency, which every coin display hears.
class GameData : public Tavi::Serializable<GameData> {
 public:
  static constexpr std::string_view fullTypeName = "GameData";

  /// Raised with the new balance whenever it is set, and by UpdateCurrency.
  static inline Tavi::Event<int> onCurrencyChanged;

  /// The coin balance.
  int currency() const { return _currency; }
  /// Stores value as the balance as it is (no limit, no sign check) and raises
  /// onCurrencyChanged with it; callers check affordability themselves.
  void set_currency(int value);
  /// Raises onCurrencyChanged with the current balance without changing it.
  void UpdateCurrency();

  int _currency = 0;
  /// When the last free gacha spin was granted; all zero until the first.
  Tavi::DateTime lastFreeGacha;
  /// A free gacha spin is available.
  bool isFreeGacha = true;
  /// Stored only.
  bool isRewardFirstWin = true;
  /// Stored only.
  bool isRequestRated = false;
  /// Stored only: haptic taps are always on.
  bool isHaptic = true;
  /// Stored only.
  bool isUserRated = false;

  template <class V>
  void Reflect(V& v) {
    v("_currency", _currency);
    v("lastFreeGacha", lastFreeGacha);
    v("isFreeGacha", isFreeGacha);
    v("isRewardFirstWin", isRewardFirstWin);
    v("isRequestRated", isRequestRated);
    v("isHaptic", isHaptic);
    v("isUserRated", isUserRated);
  }
};
