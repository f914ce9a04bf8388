/*
 * Formats a reference format's size and aspect as one line for logs.
 */
#include "camera/AspectFilter.h"

#include <fmt/format.h>

std::string AspectFilter::ToString() const {
  return fmt::format("Width: {}, Height: {}, Aspect: {}", width, height, Aspect());
}
