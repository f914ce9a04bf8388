#pragma once

/// Whether a bot's physics body takes over from its navigation agent when the bot is flung:
/// with NoPhysics the agent stays on (only a knock-down hands the body to physics); with
/// BaseOnVelocity the agent is off while the body moves at limitVelocity or faster, and a bot
/// that stands still is given a fresh agent every few frames.
enum class EnemyPhysicType { NoPhysics = 0, BaseOnVelocity = 1 };
