#pragma once

// The small figure whose controller the animator tests share.

namespace animator_testing {

// A small figure: an arm that is raised by some states and a body that hops.
inline constexpr const char* kFigureController = R"({
  "description": "test figure",
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Jump", "type": "trigger"},
    {"name": "Hit", "type": "bool"},
    {"name": "Mood", "type": "int", "default": 2}
  ],
  "clips": [
    {"name": "Rest", "length": 1, "curves": [
      {"path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]]}]},
    {"name": "Raise", "length": 1, "curves": [
      {"path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 90], [1, 0, 0, 90]]}]},
    {"name": "Hop", "length": 0.5, "loop": false, "curves": [
      {"path": "Body", "property": "position", "interpolation": "linear",
       "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0]]}]},
    {"name": "Swing", "length": 2, "curves": [
      {"path": "Arm", "property": "rotation", "interpolation": "linear",
       "keys": [[0, 0, 0, 0], [1, 0, 0, 40], [2, 0, 0, 0]]}]}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "Rest"},
      {"name": "Move", "blend": {"parameter": "Speed", "motions": [
        {"clip": "Rest", "threshold": 0}, {"clip": "Raise", "threshold": 1}]}},
      {"name": "Jump", "clip": "Hop"},
      {"name": "Hit", "clip": "Raise"},
      {"name": "Swing", "clip": "Swing"},
      {"name": "Sulk", "clip": "Raise"}
    ],
    "transitions": [
      {"from": "Idle", "to": "Move", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
      {"from": "Move", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]},
      {"from": "Move", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
      {"from": "Jump", "to": "Idle", "exitTime": 1},
      {"from": "Any", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "if"}], "duration": 0.2},
      {"from": "Hit", "to": "Idle", "conditions": [{"parameter": "Hit", "mode": "ifNot"}]},
      {"from": "Idle", "to": "Sulk", "conditions": [{"parameter": "Mood", "mode": "equals", "threshold": 0}]}
    ]
  }]
})";

}  // namespace animator_testing
