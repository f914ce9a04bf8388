#pragma once

#include <string>

namespace testing_support {

/// Scene objects (JSON, to go inside a scene's "objects" list) of a plain course for the
/// player's controller: a floor 40 m square, a camera 8 m up and 10 m behind looking down the +Z
/// axis, a level controller that starts at once (after its one-step count-down), and the
/// player's contestant at the origin.
inline const char* const kFlatCourseObjects = R"(
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
    "components": [{ "type": "BoxCollider", "friction": 1.0 }] },
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 8, -10], "rotation": [30, 0, 0],
    "components": [{ "type": "Camera" }] },
  { "name": "Rules", "components": [{ "type": "RuleManager", "delayStartGame": 0 }] },
  { "prefab": "PlayerContestant", "name": "Player", "position": [0, 0, 0] })";

/// A canvas object (JSON) with the on-screen stick of joystickName: a round base of 200 x 200
/// pixels centred at (150, 810) of a 540 x 960 screen (the canvas is 1:1) with its 80-pixel
/// knob travelling handleRange of the base's radius, then the given further children.
inline std::string StickCanvas(const std::string& joystickName, float handleRange,
                               const std::string& moreChildren = "") {
  return R"({ "name": "Canvas", "components": [ { "type": "RectTransform" },
      { "type": "Canvas", "referenceResolution": [540, 960] } ],
    "children": [
      { "name": "Stick", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "anchoredPosition": [150, 150], "sizeDelta": [200, 200] },
          { "type": "Image", "cornerRadius": 100 },
          { "type": "JoystickView", "joystickName": ")" +
         joystickName + R"(", "handle": "Knob", "handleRange": )" + std::to_string(handleRange) +
         R"( } ],
        "children": [ { "name": "Knob", "components": [
            { "type": "RectTransform", "sizeDelta": [80, 80] },
            { "type": "Image", "cornerRadius": 40 } ] } ] })" +
         (moreChildren.empty() ? "" : ",\n" + moreChildren) + "] }";
}

}  // namespace testing_support
