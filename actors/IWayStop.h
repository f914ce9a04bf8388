#pragma once

class Enemy;

/// A way point where the level takes over a bot's steering for a while (a lift it rides): a bot
/// that reaches such a point asks it to take over instead of going on to the next way item, and
/// waits for the stop to hand it back (Enemy::LeaveWayStop).
class IWayStop {
 public:
  virtual ~IWayStop() = default;
  /// Takes the bot over; false leaves it to go on as from any way point.
  virtual bool Arrive(Enemy& bot) = 0;
};
