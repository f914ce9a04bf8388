#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Color32.h"
#include "foundation/CurrencyFormatter.h"
#include "platform/core/Math.h"

namespace Tavi {

/// Text helpers, including the colour markup that wraps the library's own log lines.
class String {
 public:
  /// pattern with its numbered placeholders {0}, {1}, ... replaced by values.
  template <class... Values>
  static std::string format(std::string_view pattern, const Values&... values) {
    return fmt::format(fmt::runtime(pattern), values...);
  }
  /// before + value + after.
  static std::string insert(std::string_view value, std::string_view before,
                            std::string_view after);
  /// text + value.
  static std::string insertBefore(std::string_view value, std::string_view text);
  /// value + text.
  static std::string insertAfter(std::string_view value, std::string_view text);

  /// "<color=#{colour}>{text}</color>" with the colour text unchanged ("FF0000").
  static std::string color(std::string_view text, std::string_view colour);
  /// The same tag with eight lower-case hex digits r, g, b, a, each round(channel * 255).
  static std::string color(std::string_view text, const engine::Color& colour);
  /// The same tag with the byte channels.
  static std::string color(std::string_view text, const Color32& colour);

  /// Lower-case hex digits of a non-negative value, at least two, followed by suffix.
  static std::string toHex(long long value, std::string_view suffix = "");

  /// A number for display: rounded to an integer (halves away from zero); below 1000 that
  /// integer; otherwise the whole part in units of maxValue / 1000 of the smallest step above
  /// the number, a point, one truncated decimal and the step's output ("1.5K", "2.0M").
  /// Numbers beyond the last step use the last step.
  static std::string toCurrency(
      double number, const std::vector<CurrencyFormatter>& formats = CurrencyFormatter::Standard());
  static std::string toCurrency(long long number, const std::vector<CurrencyFormatter>& formats =
                                                      CurrencyFormatter::Standard());
};

}  // namespace Tavi
