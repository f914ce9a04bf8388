/*
 * The balance is stored before listeners hear of it, so currency() already agrees.
 */
#include "flow/GameData.h"

void GameData::set_currency(int value) {
  _currency = value;
  onCurrencyChanged.Invoke(value);
}

void GameData::UpdateCurrency() {
  onCurrencyChanged.Invoke(_currency);
}
