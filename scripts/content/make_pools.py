#!/usr/bin/env python3
"""Writes the levels' spawn pools, the copies of the effects that repeat during a level, made
when the level loads so that none is created or destroyed while it plays:

  prefabs/RacePools.json     the finish's confetti (one burst per qualifier, 5 s each)
  prefabs/CannonPools.json   the confetti, the cannons' balls (a shot every ~2 s per
                             cannon, each ball lives 6 s) and the chutes' rolling logs

Both are named "Pools", the pool the game's effects come from.

Run from the repository root: python3 scripts/content/make_pools.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402

# Up to 25 contestants qualify; a burst lasts 5 s, so at most that many run at once.
CONFETTI = ("QualifiedFx", 32)
# Two cannons, a ball each ~2 s that lives 6 s: about 8 in flight, of either kind.
BALLS = [("Bullet_BeachBall", 10), ("Bullet_CannonBall", 10)]
# Two log chutes, a log each 3 s that lasts at most 10 s: up to 8 rolling at once.
LOGS = ("RollingLog", 10)


def pools(description, templates):
    return {"description": description,
            "root": {"name": "Pools", "components": [{
                "type": "SpawnPool",
                "templatePools": [{"source": {"prefab": name}, "preloadAmount": amount}
                                  for name, amount in templates]}]}}


def main():
    write("prefabs/RacePools.json",
          pools("A race's spawn pool: the finish's confetti bursts.", [CONFETTI]))
    write("prefabs/CannonPools.json",
          pools("The spawn pool of a race with cannons and log chutes: the finish's confetti "
                "bursts, the cannons' balls and the rolling logs.", [CONFETTI] + BALLS + [LOGS]))


if __name__ == "__main__":
    main()
