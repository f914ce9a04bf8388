#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A named input of a controller, set by game code (SetFloat, SetBool, SetTrigger...).
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

/// if: a bool is true or a trigger is set; ifNot: a bool is false; greater, less: a float or
/// integer against threshold; equals, notEqual: an integer against threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

/// A way from one state (or from any state) to another, taken in the first frame in which
/// all its conditions hold (and its exit time has come, if it has one). The crossfade blends
/// from the old state to the new over duration seconds; the new state starts at offset
/// (normalized time).
struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state
  float duration = 0.0f;  // seconds
  float offset = 0.0f;    // normalized time of the destination state
  bool canTransitionToSelf = false;
};

/// One motion of a blend: the clip plays fully at threshold and blends linearly with its
/// neighbours in between.
struct BlendMotion {
  int clip = 0;
  float threshold = 0.0f;
};

/// A state plays one clip, or blends clips by a float parameter (all of them in step, at one
/// normalized time).
struct AnimatorState {
  std::string name;
  int clip = -1;
  int blendParameter = -1;
  std::vector<BlendMotion> blend;
  float speed = 1.0f;
};

/// States and transitions that run together; a layer above the first overrides the
/// properties its clips drive, by its weight.
struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones first, each group in file order
  std::vector<bool> drives;                     // per channel: driven by one of the layer's clips
};

/// One property of one child transform that some clip drives.
struct AnimatorChannel {
  std::string path;  // below the animator's object, names joined by '/'
  ClipProperty property = ClipProperty::Rotation;
};

/// An animator controller asset (assets/animators/<Name>.json): parameters, clips, and layers
/// of states with the transitions between them. Read-only once parsed; shared by every
/// animator that names it.
class AnimatorController {
 public:
  /// Parses a controller document; bad content is a ContentError naming file and JSON path.
  static std::unique_ptr<AnimatorController> Parse(const nlohmann::json& document,
                                                   const std::string& name,
                                                   const std::string& file);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  const std::vector<AnimatorChannel>& channels() const { return channels_; }

  /// Index of the named parameter, or -1.
  int FindParameter(std::string_view name) const;
  /// Index of the named state on a layer, or -1.
  int FindState(int layer, std::string_view name) const;
  int FindClip(std::string_view name) const;

 private:
  friend class AnimatorControllerParser;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorLayer> layers_;
  std::vector<AnimatorChannel> channels_;
  std::map<std::string, int, std::less<>> parameterIndex_;
};

}  // namespace engine
