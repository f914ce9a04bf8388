/*
 * Builds display strings: joined text, colour tags, hex digits and shortened amounts. The colour
 * overloads form a chain, from float channels to bytes to hex digits to the tag, so the tag's form
 * is set in one place. The whole-number toCurrency likewise goes through the double one.
 */
#include "foundation/String.h"

#include <cmath>

#include "foundation/Int.h"

namespace Tavi {

std::string String::insert(std::string_view value, std::string_view before,
                           std::string_view after) {
  std::string out(before);
  out += value;
  out += after;
  return out;
}

std::string String::insertBefore(std::string_view value, std::string_view text) {
  std::string out(text);
  out += value;
  return out;
}

std::string String::insertAfter(std::string_view value, std::string_view text) {
  std::string out(value);
  out += text;
  return out;
}

std::string String::color(std::string_view text, std::string_view colour) {
  return fmt::format("<color=#{1}>{0}</color>", text, colour);
}

namespace {
uint8_t ToByte(float channel) {
  // Rounding comes before the clamp, so channels outside 0 to 1 end at 0 or 255 instead of
  // wrapping in the byte: 1.2 gives 306 and then 255.
  return static_cast<uint8_t>(Int::clamp(Int::round(channel * 255.0f), 0, 255));
}
}  // namespace

std::string String::color(std::string_view text, const engine::Color& colour) {
  return color(text,
               Color32{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)});
}

std::string String::color(std::string_view text, const Color32& c) {
  return color(text, fmt::format("{:02x}{:02x}{:02x}{:02x}", c.r, c.g, c.b, c.a));
}

std::string String::toHex(long long value, std::string_view suffix) {
  return fmt::format("{:02x}{}", value, suffix);
}

std::string String::toCurrency(double number, const std::vector<CurrencyFormatter>& formats) {
  const double whole = std::round(number);  // halves away from zero
  // The step is chosen by magnitude and the sign put back at the end, so negative amounts shorten
  // just like positive ones.
  const double magnitude = std::fabs(whole);
  const std::string sign = whole < 0 ? "-" : "";
  if (magnitude < 1000.0 || formats.empty()) return fmt::format("{:.0f}", whole);
  // The smallest step above the number; past the largest step, the largest.
  const CurrencyFormatter* step = nullptr;
  for (const auto& f : formats) {
    // The comparison is strict: a number equal to a step's maxValue moves on to the next larger
    // step. The list need not be sorted.
    if (f.maxValue > magnitude && (!step || f.maxValue < step->maxValue)) step = &f;
  }
  if (!step) {
    for (const auto& f : formats) {
      if (!step || f.maxValue > step->maxValue) step = &f;
    }
  }
  const double unit = step->maxValue / 1000.0;
  // With maxValue 1,000,000 and output K, 1,550 gives unit 1,000, tenths 15, units 1 and decimal
  // 5: "1.5K". Cutting off instead of rounding keeps 999,999 at "999.9K", where rounding would
  // show "1000.0K".
  const double tenths = std::floor(magnitude * 10.0 / unit);
  const double units = std::floor(tenths / 10.0);
  const int decimal = static_cast<int>(tenths - units * 10.0);
  return fmt::format("{}{:.0f}.{}{}", sign, units, decimal, step->output);
}

std::string String::toCurrency(long long number, const std::vector<CurrencyFormatter>& formats) {
  return toCurrency(static_cast<double>(number), formats);
}

}  // namespace Tavi
