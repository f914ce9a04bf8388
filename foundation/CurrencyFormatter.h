#pragma once

#include <string>
#include <vector>

namespace Tavi {

/// One step of the large-number display: numbers below maxValue (and at or above the previous
/// step's) are shown in units of maxValue / 1000, followed by output.
struct CurrencyFormatter {
  double maxValue = 0.0;
  std::string output;

  /// (1,000, " "), (1,000,000, "K"), (1,000,000,000, "M"), (1,000,000,000,000, "B").
  static const std::vector<CurrencyFormatter>& Standard();
};

}  // namespace Tavi
