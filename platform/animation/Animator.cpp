/*
 * Runs a controller's state machine and turns the result into a pose on child transforms. Evaluate
 * drives it: it binds the children if needed, moves the layers on in time, lets requests and
 * transitions change their states, then blends clips into shared work arrays and writes them out.
 * Parameter setters, Play and CrossFade touch no transform; they leave values or a request that
 * the next Evaluate picks up. The bindings and pose arrays are indexed by channel, values_ by
 * parameter and layers_ by layer, all in the controller's order, so they must be rebuilt when the
 * controller changes.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ComponentRegistry.h"

// Index of this file:
// [SECTION] Life and settings
// [SECTION] Parameters
// [SECTION] States
// [SECTION] Advancing and transitions
// [SECTION] Pose

namespace engine {

HR_REGISTER_COMPONENT(Animator, "Animator")

namespace {

// Tolerance for lengths, normalized times and crossfade seconds, so that rounding in summed frame
// steps does not delay an event by a frame.
constexpr float kEpsilon = 1e-6f;

// Returns q or -q, whichever lies on the same side as reference. Both stand for the same rotation,
// but in a weighted sum opposite signs would cancel each other instead of blending.
Quat Aligned(const Quat& q, const Quat& reference) {
  return glm::dot(q, reference) < 0.0f ? -q : q;
}

}  // namespace

// [SECTION] Life and settings -----------------------------------------------------------------

Animator::Animator(const Animator& other)
    : Component(other),
      controller(other.controller),
      applyRootMotion(other.applyRootMotion),
      speed(other.speed),
      unscaledTime(other.unscaledTime),
      drawnOnly(other.drawnOnly),
      asset_(other.asset_) {
  // Builds fresh layer and parameter state from the shared asset. The bindings are left empty on
  // purpose: those of other point at the children of the other object.
  Reset();
}

// An asset already present, from a copy or an earlier SetController, is kept; the lookup by name
// runs just when there is none.
void Animator::Awake() {
  if (!asset_ && !controller.empty()) asset_ = &AnimatorSystem::Get().Controller(controller);
  Reset();
}

void Animator::OnEnable() {
  enabledFrame_ = Time::frameCount();
  AnimatorSystem::Get().Register(this);
}

void Animator::OnDisable() {
  AnimatorSystem::Get().Unregister(this);
}

void Animator::SetController(const std::string& name) {
  controller = name;
  asset_ = name.empty() ? nullptr : &AnimatorSystem::Get().Controller(name);
  Reset();
}

// Puts layers and parameters back to the controller's defaults and drops the bindings, so the next
// Evaluate binds again and takes a new rest pose. Pending requests and running crossfades are lost
// with the layer states. Without an asset everything stays empty.
void Animator::Reset() {
  layers_.clear();
  values_.clear();
  bindings_.clear();
  bound_ = false;
  if (!asset_) return;
  for (const AnimatorLayer& layer : asset_->layers()) {
    LayerState s;
    s.state = layer.defaultState;
    layers_.push_back(s);
  }
  for (const AnimatorParameter& p : asset_->parameters()) {
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
}

// Keeps one binding per channel, at the channel's own index, even where the child is not found;
// skipping the entry instead would shift the later ones. The rest values are whatever the children
// show at this moment, so a call in the middle of an animation makes the animated pose the rest
// pose.
void Animator::Rebind() {
  bindings_.clear();
  bound_ = false;
  if (!asset_) return;
  const auto& channels = asset_->channels();
  bindings_.resize(channels.size());
  for (size_t i = 0; i < channels.size(); ++i) {
    const AnimatorChannel& c = channels[i];
    Transform* t = transform()->Find(c.path);
    if (!t) {
      Warn("bind:" + c.path, "Animator on '" + gameObject()->name() + "': controller '" +
                                 asset_->name() + "' drives '" + c.path +
                                 "', which is not below this object");
      continue;
    }
    Binding& b = bindings_[i];
    b.transform = t;
    switch (c.property) {
      case ClipProperty::Position:
        b.restVector = t->localPosition();
        break;
      case ClipProperty::Scale:
        b.restVector = t->localScale();
        break;
      case ClipProperty::Rotation:
        b.restRotation = t->localRotation();
        break;
    }
  }
  const size_t n = channels.size();
  poseVector_.assign(n, Vec3(0.0f));
  poseRotation_.assign(n, Quat(1, 0, 0, 0));
  layerVector_.assign(n, Vec3(0.0f));
  layerRotation_.assign(n, Quat(1, 0, 0, 0));
  layerWeight_.assign(n, 0.0f);
  bound_ = true;
}

// The insert succeeds just once per key, so a call repeated every frame with the same mistake logs
// a single line for this animator. Reset does not clear the set.
void Animator::Warn(const std::string& key, const std::string& text) const {
  if (warned_.insert(key).second) Log::Warning(text);
}

// [SECTION] Parameters ------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, int type, const char* call) const {
  // Maps a name to its index in values_, or -1 after a warning. The type must match exactly:
  // SetBool on a trigger is refused although both are stored in the b member. Callers test for -1,
  // which makes a bad setter do nothing and a bad getter return 0 or false.
  if (!asset_) {
    Warn("no-controller", "Animator on '" + gameObject()->name() + "' has no controller; " + call +
                              "(\"" + std::string(name) + "\") does nothing");
    return -1;
  }
  const int index = asset_->FindParameter(name);
  if (index < 0) {
    Warn("param:" + std::string(name), "Animator on '" + gameObject()->name() + "': parameter '" +
                                           std::string(name) + "' does not exist in controller '" +
                                           asset_->name() + "'");
    return -1;
  }
  const AnimatorParameterType actual = asset_->parameters()[static_cast<size_t>(index)].type;
  if (static_cast<int>(actual) != type) {
    Warn("type:" + std::string(name), "Animator on '" + gameObject()->name() + "': " + call +
                                          " does not fit the type of parameter '" +
                                          std::string(name) + "'");
    return -1;
  }
  return index;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float), "SetFloat");
  if (i >= 0) values_[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float), "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Int), "SetInteger");
  if (i >= 0) values_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Int), "GetInteger");
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool), "SetBool");
  if (i >= 0) values_[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool), "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger), "SetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger), "ResetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)].b = false;
}

bool Animator::GetTrigger(std::string_view name) const {
  const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger), "GetTrigger");
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

bool Animator::HasParameter(std::string_view name) const {
  return asset_ && asset_->FindParameter(name) >= 0;
}

// [SECTION] States ----------------------------------------------------------------------------

int Animator::StateIndex(std::string_view state, int layer, const char* call) const {
  if (!asset_) {
    Warn("no-controller", "Animator on '" + gameObject()->name() + "' has no controller; " + call +
                              "(\"" + std::string(state) + "\") does nothing");
    return -1;
  }
  const int index = asset_->FindState(layer, state);
  if (index < 0) {
    Warn("state:" + std::to_string(layer) + ":" + std::string(state),
         "Animator on '" + gameObject()->name() + "': " + call + ": controller '" + asset_->name() +
             "' has no state '" + std::string(state) + "' on layer " + std::to_string(layer));
  }
  return index;
}

// Stores the request instead of switching at once, so the current state's name and time stay as
// they are until the next Evaluate. A later Play or CrossFade on the same layer before then
// replaces it.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int index = StateIndex(state, layer, "Play");
  if (index < 0) return;
  layers_[static_cast<size_t>(layer)].request = Request{index, normalizedTime, 0.0f};
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
  const int index = StateIndex(state, layer, "CrossFade");
  if (index < 0) return;
  // A duration of 0 or less makes this the same as Play: BeginTransition then jumps without a
  // blend.
  layers_[static_cast<size_t>(layer)].request =
      Request{index, normalizedTime, std::max(0.0f, seconds)};
}

std::string_view Animator::currentStateName(int layer) const {
  if (!asset_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerState& s = layers_[static_cast<size_t>(layer)];
  return asset_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)].name;
}

std::string_view Animator::nextStateName(int layer) const {
  if (!asset_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const LayerState& s = layers_[static_cast<size_t>(layer)];
  if (s.next < 0) return {};
  return asset_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s.next)].name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  return asset_ && !currentStateName(layer).empty() && currentStateName(layer) == state;
}

bool Animator::IsInTransition(int layer) const {
  return asset_ && layer >= 0 && layer < static_cast<int>(layers_.size()) &&
         layers_[static_cast<size_t>(layer)].next >= 0;
}

// The value is not wrapped: 2.25 is a quarter into the third loop. While a crossfade runs it
// belongs to the state being left.
float Animator::normalizedTime(int layer) const {
  if (!asset_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
  return layers_[static_cast<size_t>(layer)].normalized;
}

// [SECTION] Advancing and transitions ---------------------------------------------------------

void Animator::Evaluate(float dt, bool pose) {
  // All layers advance before any is sampled, so the pose reflects the states chosen in this call.
  // With pose false the states, crossfades and triggers still move on, and a later call with pose
  // true shows where they have got to. A negative speed counts as 0: nothing plays backwards.
  if (!asset_) return;
  if (!bound_) Rebind();
  const float step = dt * std::max(0.0f, speed);
  for (size_t l = 0; l < layers_.size(); ++l)
    UpdateLayer(l, step);
  if (!pose) return;
  for (size_t l = 0; l < layers_.size(); ++l)
    SampleLayer(l);
  WritePose();
}

void Animator::UpdateLayer(size_t layer, float dt) {
  LayerState& s = layers_[layer];
  if (s.request) {
    // A state asked for by Play or CrossFade starts where it was asked to, this very frame.
    const Request r = *s.request;
    s.request.reset();
    // A running crossfade is dropped and the state it was leaving becomes the source of the new
    // one. No time is added in this call, so the requested state begins exactly at its requested
    // time.
    s.next = -1;
    BeginTransition(layer, r.state, r.normalizedTime, r.duration);
  } else {
    Advance(layer, dt);
  }
  // A layer in a crossfade takes no further transition until the blend ends. A crossfade that
  // Advance has just finished, or a jump without a blend, leaves next at -1, so the new state can
  // already be left in this same call.
  if (s.next < 0) CheckTransitions(layer);
}

// Seconds for one loop of a state. For a blend it is the weighted mean of the clip lengths: clips
// of 1 s and 2 s at weights 0.25 and 0.75 give 1.75 s, so the pace shifts smoothly with the blend
// parameter.
float Animator::StateLength(size_t layer, int state) const {
  const AnimatorState& st = asset_->layers()[layer].states[static_cast<size_t>(state)];
  const auto& clips = asset_->clips();
  if (st.clip >= 0) return clips[static_cast<size_t>(st.clip)].length;
  BlendWeights(layer, state, lengthWeights_);
  float length = 0.0f;
  for (size_t m = 0; m < st.blend.size(); ++m) {
    length += lengthWeights_[m] * clips[static_cast<size_t>(st.blend[m].clip)].length;
  }
  return length;
}

bool Animator::StateLoops(size_t layer, int state) const {
  const AnimatorState& st = asset_->layers()[layer].states[static_cast<size_t>(state)];
  // A blend follows the loop flag of its first clip.
  const int clip = st.clip >= 0 ? st.clip : st.blend.front().clip;
  return asset_->clips()[static_cast<size_t>(clip)].loop;
}

// Splits a weight of 1 between the two entries whose thresholds enclose the parameter; outside the
// range the nearest end gets it all. Thresholds must ascend. With 0, 2 and 6 and a value of 3, f
// is (3 - 2) / (6 - 2) = 0.25 and the weights are 0, 0.75 and 0.25.
void Animator::BlendWeights(size_t layer, int state, std::vector<float>& weights) const {
  const AnimatorState& st = asset_->layers()[layer].states[static_cast<size_t>(state)];
  const size_t n = st.blend.size();
  weights.assign(n, 0.0f);
  const float v = values_[static_cast<size_t>(st.blendParameter)].f;
  if (v <= st.blend.front().threshold) {
    weights.front() = 1.0f;
    return;
  }
  if (v >= st.blend.back().threshold) {
    weights.back() = 1.0f;
    return;
  }
  for (size_t m = 0; m + 1 < n; ++m) {
    const float a = st.blend[m].threshold;
    const float b = st.blend[m + 1].threshold;
    // Two equal thresholds can never satisfy this test, so the division below has no zero divisor.
    if (v >= a && v < b) {
      const float f = (v - a) / (b - a);
      weights[m] = 1.0f - f;
      weights[m + 1] = f;
      return;
    }
  }
}

void Animator::Advance(size_t layer, float dt) {
  LayerState& s = layers_[layer];
  // Normalized time gained per second: a state of speed 2 and length 4 s gains 0.5. A state of
  // practically no length stands still rather than dividing by zero.
  const auto rate = [&](int state) {
    const float length = StateLength(layer, state);
    const float stateSpeed = asset_->layers()[layer].states[static_cast<size_t>(state)].speed;
    return length > kEpsilon ? stateSpeed / length : 0.0f;
  };
  s.previous = s.normalized;
  s.normalized += dt * rate(s.state);
  if (s.next < 0) return;
  const float nextBefore = s.nextNormalized;
  s.nextNormalized += dt * rate(s.next);
  s.elapsed += dt;
  // The destination takes over with the time it has played during the blend. Its time before this
  // step becomes previous, because ExitTimeReached compares the two; keeping the old state's value
  // would miss or invent a crossing.
  if (s.elapsed + kEpsilon >= s.duration) {
    s.state = s.next;
    s.previous = nextBefore;
    s.normalized = s.nextNormalized;
    s.next = -1;
  }
}

// For a state that does not loop, or an exit time of 1 or more, this stays true once the time is
// reached.
bool Animator::ExitTimeReached(size_t layer, float exitTime) const {
  const LayerState& s = layers_[layer];
  if (!StateLoops(layer, s.state) || exitTime >= 1.0f) return s.normalized + kEpsilon >= exitTime;
  // A looping state reaches an exit time below 1 once in every loop.
  return s.normalized + kEpsilon >= exitTime && std::floor(s.normalized + kEpsilon - exitTime) >
                                                    std::floor(s.previous + kEpsilon - exitTime);
}

// All conditions must hold; a transition without conditions holds at once and is then governed by
// its exit time, if it has one.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterValue& v = values_[static_cast<size_t>(c.parameter)];
    const AnimatorParameterType type = asset_->parameters()[static_cast<size_t>(c.parameter)].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If:
        holds = v.b;
        break;
      case ConditionMode::IfNot:
        holds = !v.b;
        break;
      case ConditionMode::Greater:
        holds = number > c.threshold;
        break;
      case ConditionMode::Less:
        holds = number < c.threshold;
        break;
      case ConditionMode::Equals:
        // Thresholds are floats, so they are rounded to the nearest integer before the exact
        // comparison.
        holds = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case ConditionMode::NotEqual:
        holds = v.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Takes the first transition in the controller's order that fits, so that order is the priority.
// Parameters are shared by all layers and the layers run in ascending order: a trigger used up by
// layer 0 is no longer set when layer 1 tests it in the same call.
void Animator::CheckTransitions(size_t layer) {
  const LayerState& s = layers_[layer];
  for (const AnimatorTransition& t : asset_->layers()[layer].transitions) {
    if (t.from == AnimatorTransition::kAnyState) {
      // Without this test, an any-state transition whose conditions stay true would restart its
      // own target again and again.
      if (t.to == s.state && !t.canTransitionToSelf) continue;
    } else if (t.from != s.state) {
      continue;
    }
    if (t.hasExitTime && !ExitTimeReached(layer, t.exitTime)) continue;
    if (!ConditionsHold(t)) continue;
    // Taking the transition uses up the triggers it tested.
    for (const AnimatorCondition& c : t.conditions) {
      if (asset_->parameters()[static_cast<size_t>(c.parameter)].type ==
          AnimatorParameterType::Trigger) {
        values_[static_cast<size_t>(c.parameter)].b = false;
      }
    }
    BeginTransition(layer, t.to, t.offset, t.duration);
    return;
  }
}

// Without a duration the state changes immediately, and previous equals normalized so that no exit
// point counts as passed by the jump. With one, the current state keeps playing as the source and
// Advance completes the change.
void Animator::BeginTransition(size_t layer, int to, float normalized, float duration) {
  LayerState& s = layers_[layer];
  if (duration <= 0.0f) {
    s.state = to;
    s.normalized = normalized;
    s.previous = normalized;
    s.next = -1;
    return;
  }
  s.next = to;
  s.nextNormalized = normalized;
  s.elapsed = 0.0f;
  s.duration = duration;
}

// [SECTION] Pose ------------------------------------------------------------------------------

void Animator::AddClip(int clipIndex, float normalized, float weight) {
  // Adds one clip's weighted values to the layer's sums; the caller must have cleared them.
  // Weights are summed per channel because a clip may drive just some of the channels.
  if (weight <= 0.0f) return;
  const AnimationClip& clip = asset_->clips()[static_cast<size_t>(clipIndex)];
  // Turns loops back into seconds: 1.25 on a clip of 2 s is 2.5 s, which wraps to 0.5 s if the
  // clip loops and is held at 2 s if not.
  const float t = clip.ClipTime(normalized * clip.length);
  for (const ClipCurve& curve : clip.curves) {
    const size_t c = static_cast<size_t>(curve.channel);
    const Vec3 value = clip.Sample(curve, t);
    if (curve.property == ClipProperty::Rotation) {
      // Every contribution to a channel is aligned to the same rest rotation, so the signs agree
      // whatever the order of adding.
      const Quat q = Aligned(QuatFromEuler(value), bindings_[c].restRotation);
      layerRotation_[c] += q * weight;
    } else {
      layerVector_[c] += value * weight;
    }
    layerWeight_[c] += weight;
  }
}

void Animator::AddState(size_t layer, int state, float normalized, float weight) {
  if (weight <= 0.0f) return;
  const AnimatorState& st = asset_->layers()[layer].states[static_cast<size_t>(state)];
  if (st.clip >= 0) {
    AddClip(st.clip, normalized, weight);
    return;
  }
  // All clips of the blend are sampled at the same normalized time, so clips of different length
  // stay in step, such as the footfalls of a walk and a run.
  BlendWeights(layer, state, blendWeights_);
  for (size_t m = 0; m < st.blend.size(); ++m) {
    AddClip(st.blend[m].clip, normalized, weight * blendWeights_[m]);
  }
}

void Animator::SampleLayer(size_t layer) {
  const LayerState& s = layers_[layer];
  const size_t n = bindings_.size();
  std::fill(layerVector_.begin(), layerVector_.end(), Vec3(0.0f));
  // The sums start from an all-zero quaternion, not the identity, which would count as an extra
  // contribution of weight 1.
  std::fill(layerRotation_.begin(), layerRotation_.end(), Quat(0, 0, 0, 0));
  std::fill(layerWeight_.begin(), layerWeight_.end(), 0.0f);
  float nextWeight = 0.0f;
  // The destination's share grows linearly with the crossfade: 0.3 s into 1.2 s gives it 0.25 and
  // the source 0.75.
  if (s.next >= 0) nextWeight = std::clamp(s.elapsed / std::max(s.duration, kEpsilon), 0.0f, 1.0f);
  AddState(layer, s.state, s.normalized, 1.0f - nextWeight);
  if (s.next >= 0) AddState(layer, s.next, s.nextNormalized, nextWeight);
  const auto& channels = asset_->channels();
  const AnimatorLayer& def = asset_->layers()[layer];
  for (size_t c = 0; c < n; ++c) {
    // Layer 0 overwrites every channel, which also clears the last pose; higher layers change just
    // the channels they drive. Layers must therefore be sampled in ascending order.
    if (layer > 0 && !def.drives[c]) continue;
    // What the playing clips leave undriven goes back to the rest pose.
    const float rest = std::max(0.0f, 1.0f - layerWeight_[c]);
    const Binding& b = bindings_[c];
    Vec3 vector = poseVector_[c];
    Quat rotation = poseRotation_[c];
    if (channels[c].property == ClipProperty::Rotation) {
      const Quat sum = layerRotation_[c] + b.restRotation * rest;
      // Normalizing turns the weighted sum back into a rotation. Contributions that cancel out
      // leave nothing to normalize, so the rest rotation stands in.
      rotation = glm::length(sum) > kEpsilon ? glm::normalize(sum) : b.restRotation;
    } else {
      vector = layerVector_[c] + b.restVector * rest;
    }
    if (layer == 0) {
      poseVector_[c] = vector;
      poseRotation_[c] = rotation;
      continue;
    }
    // A higher layer is mixed over the pose built so far: weight 0 leaves that pose alone, weight
    // 1 replaces it.
    const float w = def.weight;
    poseVector_[c] = glm::mix(poseVector_[c], vector, w);
    poseRotation_[c] = glm::normalize(glm::slerp(poseRotation_[c], rotation, w));
  }
}

// Channels whose child was not found have no transform and are skipped. The exact comparisons
// avoid setting a value that is already in place, so a still pose costs no transform writes.
void Animator::WritePose() {
  const auto& channels = asset_->channels();
  for (size_t c = 0; c < bindings_.size(); ++c) {
    Transform* t = bindings_[c].transform.get();
    if (!t) continue;
    switch (channels[c].property) {
      case ClipProperty::Position:
        if (t->localPosition() != poseVector_[c]) t->set_localPosition(poseVector_[c]);
        break;
      case ClipProperty::Scale:
        if (t->localScale() != poseVector_[c]) t->set_localScale(poseVector_[c]);
        break;
      case ClipProperty::Rotation:
        if (t->localRotation() != poseRotation_[c]) t->set_localRotation(poseRotation_[c]);
        break;
    }
  }
}

}  // namespace engine
