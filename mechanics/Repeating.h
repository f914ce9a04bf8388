#pragma once

#include <functional>

#include "platform/core/Routine.h"

/// A routine that calls call after firstDelay game seconds and then every period game seconds
/// for as long as it runs. The calls keep to the times first + k × period, so they do not
/// drift by a frame per period. A period of 0 or less calls once.
engine::Routine Repeating(float firstDelay, float period, std::function<void()> call);
