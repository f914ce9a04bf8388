/*
 * Holds the display steps in ascending order, built on first use and shared afterwards.
 */
#include "foundation/CurrencyFormatter.h"

namespace Tavi {

const std::vector<CurrencyFormatter>& CurrencyFormatter::Standard() {
  static const std::vector<CurrencyFormatter> standard{
      {1e3, " "}, {1e6, "K"}, {1e9, "M"}, {1e12, "B"}};
  return standard;
}

}  // namespace Tavi
