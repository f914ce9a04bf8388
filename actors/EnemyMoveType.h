#pragma once

/// How a bot finds its way: along the level's way network (race and obstacle courses), or to
/// random spots over the tiles left on a vanishing hexagon floor (survival levels).
enum class EnemyMoveType { Waypoint = 0, HexFloor = 1 };
