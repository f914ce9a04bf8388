#pragma once

/// The four directions the multi-view camera can turn the main camera to: behind the
/// contestant, ahead of it, to its left and to its right.
enum class ViewDirection { Back = 0, Forward = 1, Left = 2, Right = 3 };
