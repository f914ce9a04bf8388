/*
 * Checks that faulty animator content is refused with a ContentError that says where the fault is.
 * Most of the work is a table: each row makes one edit to a fresh copy of a working controller,
 * which is then parsed, and the error text is searched for the row's message. Two further tests
 * ask for a controller that has no file, once directly from the animator system and once through a
 * scene that names it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/World.h"
#include "platform/data/ContentError.h"
#include "tests/platform/animation/FigureController.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;
using nlohmann::json;

namespace {

// The figure controller of the animator tests, spoiled one way at a time.
using animator_testing::kFigureController;

// The message is matched as a part of the error text, so a row may leave out the file name and
// start at the JSON path.
struct BadCase {
  const char* name;
  std::function<void(json&)> spoil;
  const char* message;
};

// The edits reach into the figure controller by position, so reordering its parameters, clips,
// states or transitions means updating the indices here. A wrong index may not fail at once:
// writing past the end of a JSON array through operator[] fills the gap with nulls, and the parser
// then reports something else.
const BadCase kBadControllers[] = {
    {"unknown member", [](json& j) { j["colour"] = 1; }, "test.json: /colour: unknown member"},
    {"parameter type", [](json& j) { j["parameters"][0]["type"] = "number"; },
     "/parameters/0/type: expected \"float\", \"int\", \"bool\" or \"trigger\""},
    {"duplicate parameter", [](json& j) { j["parameters"][1]["name"] = "Speed"; },
     "/parameters/1/name: 'Speed' is already a parameter"},
    {"key shape",
     [](json& j) {
       // Three numbers instead of four: a time and only two of the three coordinates.
       j["clips"][0]["curves"][0]["keys"][1] = json::array({1, 0, 0});
     },
     "/clips/0/curves/0/keys/1: expected a key [time, x, y, z] of four numbers"},
    {"key times", [](json& j) { j["clips"][3]["curves"][0]["keys"][1][0] = 0; },
     "/clips/3/curves/0/keys/1: key times must rise from key to key"},
    {"key outside the clip", [](json& j) { j["clips"][2]["curves"][0]["keys"][1][0] = 0.7; },
     "/clips/2/curves/0/keys/1: the key time must lie within the clip"},
    {"open loop", [](json& j) { j["clips"][3]["length"] = 3; },
     "/clips/3/curves/0/keys: a looping clip's curves need keys at 0 and at its length"},
    {"property", [](json& j) { j["clips"][0]["curves"][0]["property"] = "colour"; },
     "/clips/0/curves/0/property: expected \"position\", \"rotation\" or \"scale\""},
    {"root path", [](json& j) { j["clips"][0]["curves"][0]["path"] = "/Arm"; },
     "/clips/0/curves/0/path: expected child names joined by '/'"},
    {"unknown clip", [](json& j) { j["layers"][0]["states"][0]["clip"] = "Nope"; },
     "/layers/0/states/0/clip: no clip is called 'Nope'"},
    {"clip and blend", [](json& j) { j["layers"][0]["states"][1]["clip"] = "Rest"; },
     "/layers/0/states/1: a state plays either a \"clip\" or a \"blend\""},
    {"blend by a bool", [](json& j) { j["layers"][0]["states"][1]["blend"]["parameter"] = "Hit"; },
     "/layers/0/states/1/blend/parameter: expected the name of a float parameter"},
    {"default state", [](json& j) { j["layers"][0]["defaultState"] = "Dance"; },
     "/layers/0/defaultState: no state is called 'Dance'"},
    {"transition target", [](json& j) { j["layers"][0]["transitions"][0]["to"] = "Dance"; },
     "/layers/0/transitions/0/to: no state of this layer is called 'Dance'"},
    {"condition mode",
     [](json& j) { j["layers"][0]["transitions"][2]["conditions"][0]["mode"] = "ifNot"; },
     "/layers/0/transitions/2/conditions/0/mode: \"ifNot\" does not fit the trigger parameter "
     "'Jump'"},
    {"threshold missing",
     [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0].erase("threshold"); },
     "/layers/0/transitions/0/conditions/0/threshold: missing; it is required"},
    {"transition that always fires",
     [](json& j) { j["layers"][0]["transitions"][3].erase("exitTime"); },
     "/layers/0/transitions/3: a transition needs conditions, an exit time, or both"},
    {"no layers", [](json& j) { j["layers"] = json::array(); },
     "/layers: expected at least one entry"},
};

TEST(AnimatorControllerTest, BadControllersNameFileJsonPathAndProblem) {
  for (const BadCase& c : kBadControllers) {
    SCOPED_TRACE(c.name);
    // Parsed anew for each row, so that one row's damage does not reach the next.
    json j = json::parse(kFigureController);
    c.spoil(j);
    try {
      // The file name is only a label for the messages here, as the JSON is passed in directly.
      AnimatorController::Parse(j, "Test", "test.json");
      ADD_FAILURE() << "no error for: " << c.name;
    } catch (const ContentError& e) {
      // An exception of another type is not caught and fails the test, so a raw JSON library error
      // does not count as a proper report.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(AnimatorControllerTest, MissingControllerFileIsAContentError) {
  testing_support::AssetWorlds assets;
  auto world = assets.NewWorld();
  // The name is looked up on demand, and the failure must come out as an exception, not as an
  // empty controller.
  EXPECT_THROW(AnimatorSystem::Get().Controller("Nobody"), ContentError);
}

TEST(AnimatorControllerTest, ASceneNamingAMissingControllerFailsToLoadWithItsFileName) {
  testing_support::AssetWorlds assets;
  assets.SetBuildOrder(R"(["Broken"])");
  // The scene itself is well formed; the only fault is the controller name, which has to be
  // resolved during the load for the error to appear there.
  assets.Scene("Broken", R"([{"name": "Figure", "components": [
      {"type": "Animator", "controller": "Nobody"}]}])");
  auto world = assets.NewWorld();
  try {
    world->LoadSceneNow("Broken");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    // The scene gives just "Nobody", so the folder and extension in the message show which file
    // was looked for.
    EXPECT_NE(std::string(e.what()).find("animators/Nobody.json"), std::string::npos) << e.what();
  }
  // The world must still run after the failed load. These frames are outside the try block, so an
  // exception from them fails the test.
  world->RunFrames(3);
}

}  // namespace
