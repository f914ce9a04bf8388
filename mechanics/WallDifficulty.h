#pragma once

/// How hard a level's swapping obstacles (and its wall belt) are.
enum class WallDifficulty { none = 0, easy = 1, medium = 2, hard = 3 };
