/*
 * Turns a JSON controller document into an AnimatorController and answers name lookups on the
 * result. Parse creates an empty controller and hands it to a parser, which fills it in place in
 * the order parameters, clips, layers. Later stages resolve names through the controller's own
 * Find methods, so whatever they refer to must already be stored. Names become indices into the
 * controller's vectors, and curves of different clips that move the same property of the same
 * child share one channel index. The first problem throws a ContentError, so a caller gets either
 * a complete controller or none.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <set>

#include "platform/data/ContentError.h"
#include "platform/data/JsonFieldReader.h"

// Index of this file:
// [SECTION] Reading helpers
// [SECTION] Parameters
// [SECTION] Clips
// [SECTION] Layers, states and transitions
// [SECTION] Lookups

namespace engine {

using nlohmann::json;

// [SECTION] Reading helpers -------------------------------------------------------------------

namespace {
std::string TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}
}  // namespace

/// Reads one controller document, failing with the file and JSON path of the first problem.
class AnimatorControllerParser {
 public:
  // Keeps a reference to the controller, which must outlive the parser; the file name serves error
  // messages only.
  AnimatorControllerParser(AnimatorController& out, std::string file)
      : out_(out), file_(std::move(file)) {}

  void Document(const json& j);

 private:
  // Being noreturn matters to the callers: code after a failed check relies on the check having
  // held, and branches that end in Fail need no return value.
  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw ContentError(file_, path, problem);
  }

  // Rejects members outside the allowed list, so a misspelt optional member such as "lenght" is an
  // error instead of silently leaving the default in place. Callers run it before reading members,
  // which also settles that j is an object.
  void Object(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) Fail(path, "expected an object, found " + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
      // A named copy: lambdas cannot capture structured bindings in every compiler we build with.
      const std::string& key = it.key();
      const bool known =
          std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
      if (!known) Fail(JsonPathJoin(path, key), "unknown member");
    }
  }
  // The pointer refers into j and is null when the key is absent; a member that is present with
  // the value null still gives a pointer, and so fails the type checks of the readers below.
  const json* Member(const json& j, const char* key) const {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  }
  const json& Required(const json& j, const std::string& path, const char* key) {
    const json* m = Member(j, key);
    if (!m) Fail(JsonPathJoin(path, key), "missing; it is required");
    return *m;
  }
  // Refuses the empty string as well, which lets Curve call front() and back() on a path without a
  // further check.
  std::string String(const json& j, const std::string& path, const char* key) {
    const json& m = Required(j, path, key);
    if (!m.is_string())
      Fail(JsonPathJoin(path, key), "expected a string, found " + JsonTypeName(m));
    std::string s = m.get<std::string>();
    if (s.empty()) Fail(JsonPathJoin(path, key), "expected a non-empty string");
    return s;
  }
  // The fallback covers only an absent member; one of the wrong type is an error. Ranges are left
  // to the caller, since they differ from member to member.
  float Number(const json& j, const std::string& path, const char* key, float fallback) {
    const json* m = Member(j, key);
    if (!m) return fallback;
    if (!m->is_number())
      Fail(JsonPathJoin(path, key), "expected a number, found " + JsonTypeName(*m));
    return Finite(*m, JsonPathJoin(path, key));
  }
  /// A number within the range of a float; beyond it the key would be an infinity.
  float Finite(const json& n, const std::string& path) {
    // Compared as a double, before narrowing: 1e39 fits a double but not a float, and is caught
    // here.
    const double value = n.get<double>();
    if (std::fabs(value) > FLT_MAX) Fail(path, "expected a number within the range of a float");
    return static_cast<float>(value);
  }
  bool Bool(const json& j, const std::string& path, const char* key, bool fallback) {
    const json* m = Member(j, key);
    if (!m) return fallback;
    if (!m->is_boolean())
      Fail(JsonPathJoin(path, key), "expected true or false, found " + JsonTypeName(*m));
    return m->get<bool>();
  }
  // With required set, the array must be present and hold at least one entry; otherwise an absent
  // member reads as an empty list and a present one may be empty.
  const json& Array(const json& j, const std::string& path, const char* key, bool required) {
    // Static because the method returns a reference, which must stay valid after the call when the
    // member is absent.
    static const json kEmpty = json::array();
    const json* m = Member(j, key);
    if (!m) {
      if (required) Fail(JsonPathJoin(path, key), "missing; it is required");
      return kEmpty;
    }
    if (!m->is_array())
      Fail(JsonPathJoin(path, key), "expected an array, found " + JsonTypeName(*m));
    if (required && m->empty()) Fail(JsonPathJoin(path, key), "expected at least one entry");
    return *m;
  }

  void Parameters(const json& list, const std::string& path);
  void Clips(const json& list, const std::string& path);
  ClipCurve Curve(const json& j, const std::string& path, const AnimationClip& clip,
                  std::set<std::pair<std::string, int>>& seen);
  void Layers(const json& list, const std::string& path);
  AnimatorState State(const json& j, const std::string& path);
  AnimatorTransition Transition(const json& j, const std::string& path, const AnimatorLayer& layer);
  AnimatorCondition Condition(const json& j, const std::string& path);
  int ClipIndex(const json& j, const std::string& path, const char* key);
  int Channel(const std::string& path, ClipProperty property);

  // Filled step by step, so FindParameter and FindClip on it see just the entries stored so far.
  AnimatorController& out_;
  std::string file_;
};

// The order of the calls matters: State and Condition look parameters up by name, State also looks
// up clips, and Layers sizes its drives by the channels that Clips has collected. Parameters may
// be left out, but clips and layers need at least one entry. A description is accepted and not
// read.
void AnimatorControllerParser::Document(const json& j) {
  Object(j, "", {"description", "parameters", "clips", "layers"});
  Parameters(Array(j, "", "parameters", false), "/parameters");
  Clips(Array(j, "", "clips", true), "/clips");
  Layers(Array(j, "", "layers", true), "/layers");
}

// [SECTION] Parameters ------------------------------------------------------------------------

void AnimatorControllerParser::Parameters(const json& list, const std::string& path) {
  // Only the default field that matches the type is read from the document; the other two keep
  // their initial values.
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = JsonPathJoin(path, i);
    const json& j = list[i];
    Object(j, at, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = String(j, at, "name");
    if (out_.parameterIndex_.count(p.name))
      Fail(JsonPathJoin(at, "name"), "'" + p.name + "' is already a parameter");
    const std::string type = String(j, at, "type");
    const std::string defaultAt = JsonPathJoin(at, "default");
    const json* d = Member(j, "default");
    if (type == "float") {
      p.type = AnimatorParameterType::Float;
      p.defaultFloat = Number(j, at, "default", 0.0f);
    } else if (type == "int") {
      p.type = AnimatorParameterType::Int;
      // The check goes by how the number is written: 1 is accepted, while 1.0 is held as a
      // floating-point value and refused.
      if (d && !d->is_number_integer()) Fail(defaultAt, "expected an integer");
      p.defaultInt = d ? d->get<int>() : 0;
    } else if (type == "bool") {
      p.type = AnimatorParameterType::Bool;
      p.defaultBool = Bool(j, at, "default", false);
    } else if (type == "trigger") {
      p.type = AnimatorParameterType::Trigger;
      if (d) Fail(defaultAt, "a trigger has no default: it starts unset");
    } else {
      Fail(JsonPathJoin(at, "type"),
           "expected \"float\", \"int\", \"bool\" or \"trigger\", found \"" + type + "\"");
    }
    // The size before push_back is the index the parameter is about to get. This line must also
    // come before the move below, which gives p's name away.
    out_.parameterIndex_[p.name] = static_cast<int>(out_.parameters_.size());
    out_.parameters_.push_back(std::move(p));
  }
}

// [SECTION] Clips -----------------------------------------------------------------------------

void AnimatorControllerParser::Clips(const json& list, const std::string& path) {
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = JsonPathJoin(path, i);
    const json& j = list[i];
    Object(j, at, {"name", "length", "loop", "curves"});
    AnimationClip clip;
    clip.name = String(j, at, "name");
    // The clip under construction is not in the controller yet, so this finds earlier clips only.
    if (out_.FindClip(clip.name) >= 0)
      Fail(JsonPathJoin(at, "name"), "'" + clip.name + "' is already a clip");
    clip.loop = Bool(j, at, "loop", true);
    const json& curves = Array(j, at, "curves", true);
    // The length defaults to the last key time of any curve.
    float lastKey = 0.0f;
    // Runs ahead of Curve because Curve checks key times against the length. Curves ending at 0.5
    // and 1.2 give a default of 1.2. Badly shaped entries are merely skipped, as Curve examines
    // each one in full afterwards. Looking at the last key is enough, since Curve insists that
    // times rise.
    for (const json& c : curves) {
      if (!c.is_object()) continue;
      auto keys = c.find("keys");
      if (keys == c.end() || !keys->is_array() || keys->empty()) continue;
      const json& k = keys->back();
      if (k.is_array() && !k.empty() && k[0].is_number())
        lastKey = std::max(lastKey, k[0].get<float>());
    }
    clip.length = Number(j, at, "length", lastKey);
    // Also catches a clip without a length whose curves have their only key at time 0, because the
    // default is then 0.
    if (clip.length <= 0.0f) Fail(JsonPathJoin(at, "length"), "expected a length above 0 seconds");
    // Shared by the curves of this one clip, to find two that drive the same property of the same
    // child; other clips may drive it too.
    std::set<std::pair<std::string, int>> seen;
    for (size_t c = 0; c < curves.size(); ++c) {
      clip.curves.push_back(
          Curve(curves[c], JsonPathJoin(JsonPathJoin(at, "curves"), c), clip, seen));
    }
    out_.clips_.push_back(std::move(clip));
  }
}

// Reads one curve and ties it to its channel. The clip must already have its name, loop flag and
// length, as the checks and messages here use them. Here at is the place in the JSON document,
// while path is the child the curve moves.
ClipCurve AnimatorControllerParser::Curve(const json& j, const std::string& at,
                                          const AnimationClip& clip,
                                          std::set<std::pair<std::string, int>>& seen) {
  Object(j, at, {"path", "property", "interpolation", "keys"});
  ClipCurve curve;
  const std::string path = String(j, at, "path");
  if (path.front() == '/' || path.back() == '/') {
    Fail(JsonPathJoin(at, "path"), "expected child names joined by '/', like \"Hips/Body\"");
  }
  const std::string property = String(j, at, "property");
  if (property == "position") {
    curve.property = ClipProperty::Position;
  } else if (property == "rotation") {
    curve.property = ClipProperty::Rotation;
  } else if (property == "scale") {
    curve.property = ClipProperty::Scale;
  } else {
    Fail(JsonPathJoin(at, "property"),
         "expected \"position\", \"rotation\" or \"scale\", found \"" + property + "\"");
  }
  // insert reports false in second when the pair was already there. Position and rotation curves
  // for "Hips" can stand side by side, but a second position curve for it fails.
  if (!seen.insert({path, static_cast<int>(curve.property)}).second) {
    Fail(at, "clip '" + clip.name + "' already has a " + property + " curve for '" + path + "'");
  }
  if (const json* interp = Member(j, "interpolation")) {
    // A value that is not a string matches neither word and so ends in the same error. With no
    // member at all, the curve keeps the default of ClipCurve.
    const std::string v = interp->is_string() ? interp->get<std::string>() : "";
    if (v == "smooth") {
      curve.interpolation = CurveInterpolation::Smooth;
    } else if (v == "linear") {
      curve.interpolation = CurveInterpolation::Linear;
    } else {
      Fail(JsonPathJoin(at, "interpolation"), "expected \"smooth\" or \"linear\"");
    }
  }
  const json& keys = Array(j, at, "keys", true);
  for (size_t k = 0; k < keys.size(); ++k) {
    const std::string keyAt = JsonPathJoin(JsonPathJoin(at, "keys"), k);
    const json& key = keys[k];
    // The size and type tests come first so that the indexing and number conversions below cannot
    // meet a missing or non-numeric element.
    const bool shaped =
        key.is_array() && key.size() == 4 &&
        std::all_of(key.begin(), key.end(), [](const json& n) { return n.is_number(); });
    if (!shaped) Fail(keyAt, "expected a key [time, x, y, z] of four numbers");
    ClipKey ck{Finite(key[0], keyAt),
               Vec3(Finite(key[1], keyAt), Finite(key[2], keyAt), Finite(key[3], keyAt))};
    // The small tolerance absorbs rounding in the file: with a length of 0.33333, a last key at
    // 0.333333 is only 0.000003 over and passes.
    if (ck.time < 0.0f || ck.time > clip.length + 1e-5f) {
      Fail(keyAt, "the key time must lie within the clip, 0 to " + std::to_string(clip.length) +
                      " seconds");
    }
    // Equal times fail too, so neighbouring keys are always some time apart.
    if (!curve.keys.empty() && ck.time <= curve.keys.back().time)
      Fail(keyAt, "key times must rise from key to key");
    curve.keys.push_back(ck);
  }
  // In a looping clip of length 1, keys at 0 and 0.5 fail, because the curve would have no value
  // of its own for the end of the loop. Clips that do not loop may start late or end early.
  // front() and back() are valid as Array demanded at least one key.
  if (clip.loop &&
      (curve.keys.front().time > 1e-5f || curve.keys.back().time < clip.length - 1e-5f)) {
    Fail(JsonPathJoin(at, "keys"), "a looping clip's curves need keys at 0 and at its length (" +
                                       std::to_string(clip.length) +
                                       " s), so that the loop closes");
  }
  curve.channel = Channel(path, curve.property);
  return curve;
}

// Finds the channel for this child and property, or appends it. Channels are only ever appended
// during parsing, so an index stored in an earlier curve stays valid. If two clips both rotate
// "Hips", their curves get the same index.
int AnimatorControllerParser::Channel(const std::string& path, ClipProperty property) {
  auto& channels = out_.channels_;
  for (size_t i = 0; i < channels.size(); ++i) {
    if (channels[i].path == path && channels[i].property == property) return static_cast<int>(i);
  }
  channels.push_back({path, property});
  return static_cast<int>(channels.size() - 1);
}

// [SECTION] Layers, states and transitions ----------------------------------------------------

void AnimatorControllerParser::Layers(const json& list, const std::string& path) {
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = JsonPathJoin(path, i);
    const json& j = list[i];
    Object(j, at, {"name", "weight", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    layer.name = String(j, at, "name");
    layer.weight = Number(j, at, "weight", 1.0f);
    if (layer.weight < 0.0f || layer.weight > 1.0f)
      Fail(JsonPathJoin(at, "weight"), "expected a weight from 0 to 1");
    const json& states = Array(j, at, "states", true);
    for (size_t s = 0; s < states.size(); ++s) {
      const std::string stateAt = JsonPathJoin(JsonPathJoin(at, "states"), s);
      AnimatorState state = State(states[s], stateAt);
      // State names need be unique only within their layer, so two layers can each have an "Idle".
      for (const AnimatorState& other : layer.states) {
        if (other.name == state.name)
          Fail(JsonPathJoin(stateAt, "name"),
               "'" + state.name + "' is already a state of this layer");
      }
      layer.states.push_back(std::move(state));
    }
    // Resolved after the states are read, so the default may be any of them and not just the
    // first.
    const std::string defaultName = String(j, at, "defaultState");
    auto found = std::find_if(layer.states.begin(), layer.states.end(),
                              [&](const AnimatorState& s) { return s.name == defaultName; });
    if (found == layer.states.end())
      Fail(JsonPathJoin(at, "defaultState"), "no state is called '" + defaultName + "'");
    layer.defaultState = static_cast<int>(found - layer.states.begin());
    // Transitions come after the states because Transition resolves both ends against
    // layer.states, wherever the members stand in the file.
    const json& transitions = Array(j, at, "transitions", false);
    std::vector<AnimatorTransition> fromAny, fromStates;
    for (size_t t = 0; t < transitions.size(); ++t) {
      AnimatorTransition tr =
          Transition(transitions[t], JsonPathJoin(JsonPathJoin(at, "transitions"), t), layer);
      (tr.from == AnimatorTransition::kAnyState ? fromAny : fromStates).push_back(std::move(tr));
    }
    // Any-state transitions go in front while each group keeps its file order: A to B, Any to C, B
    // to A is stored as Any to C, A to B, B to A.
    layer.transitions = std::move(fromAny);
    layer.transitions.insert(layer.transitions.end(), fromStates.begin(), fromStates.end());
    out_.layers_.push_back(std::move(layer));
  }
  // Which channels each layer drives (channels are known once every clip is read).
  for (AnimatorLayer& layer : out_.layers_) {
    // One flag per channel of the whole controller, not just of this layer, so a channel index can
    // be used directly on drives.
    layer.drives.assign(out_.channels_.size(), false);
    for (const AnimatorState& s : layer.states) {
      // State fills either clip or blend, so this gathers the one clip or those of the blend. A
      // clip listed twice merely sets the same flags again.
      std::vector<int> clips;
      if (s.clip >= 0) clips.push_back(s.clip);
      for (const BlendMotion& m : s.blend)
        clips.push_back(m.clip);
      for (int c : clips) {
        for (const ClipCurve& curve : out_.clips_[static_cast<size_t>(c)].curves) {
          layer.drives[static_cast<size_t>(curve.channel)] = true;
        }
      }
    }
  }
}

// Resolves a member that names a clip. The result is a valid index into clips_, so callers need no
// check for -1.
int AnimatorControllerParser::ClipIndex(const json& j, const std::string& path, const char* key) {
  const std::string name = String(j, path, key);
  const int index = out_.FindClip(name);
  if (index < 0) Fail(JsonPathJoin(path, key), "no clip is called '" + name + "'");
  return index;
}

// Reads a state of one of two kinds: a clip state has clip at 0 or above and an empty blend, a
// blend state has clip at -1 and at least one motion. Layers tells them apart by these values.
AnimatorState AnimatorControllerParser::State(const json& j, const std::string& at) {
  Object(j, at, {"name", "clip", "blend", "speed"});
  AnimatorState state;
  state.name = String(j, at, "name");
  // Transition reads "Any" in "from" as the any-state marker, so a state with that name would make
  // it ambiguous.
  if (state.name == "Any")
    Fail(JsonPathJoin(at, "name"), "'Any' names every state in transitions; choose another name");
  state.speed = Number(j, at, "speed", 1.0f);
  if (state.speed < 0.0f) Fail(JsonPathJoin(at, "speed"), "expected a speed of 0 or more");
  const bool hasClip = Member(j, "clip") != nullptr;
  const bool hasBlend = Member(j, "blend") != nullptr;
  // The two flags are equal when both members are present or both are absent, and either case is
  // refused.
  if (hasClip == hasBlend) Fail(at, "a state plays either a \"clip\" or a \"blend\"");
  if (hasClip) {
    state.clip = ClipIndex(j, at, "clip");
    return state;
  }
  const std::string blendAt = JsonPathJoin(at, "blend");
  // Indexing a const json requires the key to exist; hasBlend is certain here, because the check
  // above passed and the clip case has returned.
  const json& blend = j["blend"];
  Object(blend, blendAt, {"parameter", "motions"});
  const std::string parameter = String(blend, blendAt, "parameter");
  state.blendParameter = out_.FindParameter(parameter);
  // The test for -1 must come first, since the index is used on parameters_ right after it.
  if (state.blendParameter < 0 ||
      out_.parameters_[static_cast<size_t>(state.blendParameter)].type !=
          AnimatorParameterType::Float) {
    Fail(JsonPathJoin(blendAt, "parameter"),
         "expected the name of a float parameter, found '" + parameter + "'");
  }
  const json& motions = Array(blend, blendAt, "motions", true);
  for (size_t m = 0; m < motions.size(); ++m) {
    const std::string motionAt = JsonPathJoin(JsonPathJoin(blendAt, "motions"), m);
    Object(motions[m], motionAt, {"clip", "threshold"});
    BlendMotion motion;
    motion.clip = ClipIndex(motions[m], motionAt, "clip");
    // Number would quietly supply its fallback for an absent threshold, so presence is checked
    // separately.
    if (!Member(motions[m], "threshold"))
      Fail(JsonPathJoin(motionAt, "threshold"), "missing; it is required");
    motion.threshold = Number(motions[m], motionAt, "threshold", 0.0f);
    // Thresholds 0, 0.5, 1 pass and 0, 0.5, 0.5 fails: a strict rise leaves a span above zero
    // between neighbours to blend over.
    if (!state.blend.empty() && motion.threshold <= state.blend.back().threshold) {
      Fail(JsonPathJoin(motionAt, "threshold"), "thresholds must rise from motion to motion");
    }
    state.blend.push_back(motion);
  }
  return state;
}

// Reads a transition between states of the given layer, whose states must be complete by now
// because their positions are stored as from and to.
AnimatorTransition AnimatorControllerParser::Transition(const json& j, const std::string& at,
                                                        const AnimatorLayer& layer) {
  Object(j, at,
         {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
  auto stateIndex = [&](const char* key) {
    const std::string name = String(j, at, key);
    for (size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == name) return static_cast<int>(i);
    }
    // "Any" counts only as a source; as a destination it falls through to the error, since a
    // transition must lead to one definite state.
    if (std::string(key) == "from" && name == "Any") return AnimatorTransition::kAnyState;
    Fail(JsonPathJoin(at, key), "no state of this layer is called '" + name + "'");
  };
  AnimatorTransition tr;
  tr.from = stateIndex("from");
  tr.to = stateIndex("to");
  // Kept apart from the value because exitTime is 1 both when the file says so and when it says
  // nothing; only the flag tells whether to wait for it.
  tr.hasExitTime = Member(j, "exitTime") != nullptr;
  tr.exitTime = Number(j, at, "exitTime", 1.0f);
  // There is no upper limit here, unlike for offset: an exit time of 2.5 is accepted.
  if (tr.exitTime < 0.0f)
    Fail(JsonPathJoin(at, "exitTime"), "expected a normalized time of 0 or more");
  // An exit time is measured on the source state, and an any-state transition has no single
  // source.
  if (tr.hasExitTime && tr.from == AnimatorTransition::kAnyState) {
    Fail(JsonPathJoin(at, "exitTime"), "a transition from any state cannot wait for an exit time");
  }
  tr.duration = Number(j, at, "duration", 0.0f);
  if (tr.duration < 0.0f) Fail(JsonPathJoin(at, "duration"), "expected 0 or more seconds");
  tr.offset = Number(j, at, "offset", 0.0f);
  if (tr.offset < 0.0f || tr.offset > 1.0f)
    Fail(JsonPathJoin(at, "offset"), "expected a normalized time from 0 to 1");
  tr.canTransitionToSelf = Bool(j, at, "canTransitionToSelf", false);
  const json& conditions = Array(j, at, "conditions", false);
  for (size_t c = 0; c < conditions.size(); ++c) {
    tr.conditions.push_back(
        Condition(conditions[c], JsonPathJoin(JsonPathJoin(at, "conditions"), c)));
  }
  // With neither, nothing would hold the transition back. An exit time alone is enough, for
  // instance to move on when a clip has played once.
  if (tr.conditions.empty() && !tr.hasExitTime) {
    Fail(at, "a transition needs conditions, an exit time, or both");
  }
  return tr;
}

// Reads one condition and checks that its mode suits the type of its parameter and that a
// threshold is given exactly when the mode compares against one.
AnimatorCondition AnimatorControllerParser::Condition(const json& j, const std::string& at) {
  Object(j, at, {"parameter", "mode", "threshold"});
  AnimatorCondition c;
  const std::string name = String(j, at, "parameter");
  c.parameter = out_.FindParameter(name);
  if (c.parameter < 0) Fail(JsonPathJoin(at, "parameter"), "no parameter is called '" + name + "'");
  const AnimatorParameterType type = out_.parameters_[static_cast<size_t>(c.parameter)].type;
  const std::string mode = String(j, at, "mode");
  static const std::pair<const char*, ConditionMode> kModes[] = {
      {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
      {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
      {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
  auto m = std::find_if(std::begin(kModes), std::end(kModes),
                        [&](const auto& p) { return mode == p.first; });
  if (m == std::end(kModes)) {
    Fail(JsonPathJoin(at, "mode"),
         "expected \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
  }
  c.mode = m->second;
  bool fits = false;
  // A trigger can only be tested for being set, and a bool for either value. Floats get no
  // equality tests, while ints take the four comparing modes. So "equals" on a float parameter
  // fails below.
  switch (type) {
    case AnimatorParameterType::Trigger:
      fits = c.mode == ConditionMode::If;
      break;
    case AnimatorParameterType::Bool:
      fits = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
      break;
    case AnimatorParameterType::Float:
      fits = c.mode == ConditionMode::Greater || c.mode == ConditionMode::Less;
      break;
    case AnimatorParameterType::Int:
      fits = c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
      break;
  }
  if (!fits) {
    Fail(JsonPathJoin(at, "mode"),
         "\"" + mode + "\" does not fit the " + TypeName(type) + " parameter '" + name + "'");
  }
  const bool needsThreshold = c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
  if (needsThreshold && !Member(j, "threshold"))
    Fail(JsonPathJoin(at, "threshold"), "missing; it is required");
  // Refused instead of ignored, since a threshold beside "if" suggests that a comparison was
  // meant. The stored threshold is then the fallback 0.
  if (!needsThreshold && Member(j, "threshold"))
    Fail(JsonPathJoin(at, "threshold"), "\"" + mode + "\" takes no threshold");
  c.threshold = Number(j, at, "threshold", 0.0f);
  return c;
}

// [SECTION] Lookups ---------------------------------------------------------------------------

std::unique_ptr<AnimatorController> AnimatorController::Parse(const json& document,
                                                              const std::string& name,
                                                              const std::string& file) {
  // Owned here while parsing, so an exception from Document destroys the half-filled controller on
  // the way out.
  auto controller = std::make_unique<AnimatorController>();
  controller->name_ = name;
  AnimatorControllerParser(*controller, file).Document(document);
  return controller;
}

int AnimatorController::FindParameter(std::string_view name) const {
  // The map's std::less<> allows a search by string_view without building a std::string for each
  // call.
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  // A layer index out of range gives the same -1 as an unknown name, so callers need not check it
  // first.
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Scans in file order and returns -1 for an unknown name; Clips relies on that to detect
// duplicates.
int AnimatorController::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
