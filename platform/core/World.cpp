/*
 * Owns the scene's objects and drives them through their lives and through each frame. New objects
 * are unborn until BringToLife marks the tree live and Activate calls Awake and OnEnable; enabled
 * components then stand in the per-phase lists that Frame walks. Leaving a list writes null into
 * the slot, and destroyed objects stay allocated until CompactObjects, so a callback can disable
 * or destroy things while a loop is running. Destroy requests and scene loads are queued and
 * carried out at the end of Frame. Systems run between the component passes, in order of priority.
 */
#include "platform/core/World.h"

// Index of this file:
// [SECTION] Construction and the current world
// [SECTION] Creating objects and bringing them to life
// [SECTION] Activation and enabling
// [SECTION] Copies
// [SECTION] Destruction
// [SECTION] The frame
// [SECTION] Scenes
// [SECTION] Application notifications and static facades

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneSource.h"
#include "platform/data/Reflect.h"

namespace engine {

// [SECTION] Construction and the current world ------------------------------------------------

namespace {
// The newest world; each world remembers the one before it in previous_, which makes a stack.
World* gCurrent = nullptr;

// Only differences between two readings mean anything; the steady clock does not jump when the
// system time is set.
double RealSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

World::World() : World(Settings{}) {}

World::World(Settings settings) : settings_(std::move(settings)), previous_(gCurrent) {
  gCurrent = this;
  Random::InitState(settings_.seed);
}

World::~World() {
  // From here on Destroy and DestroyImmediate return at once, so an OnDestroy that asks for more
  // destruction queues nothing.
  tearingDown_ = true;
  routines_.Clear();
  // The scene goes as a whole: systems drop what they hold for it first (a navigation mesh
  // would otherwise be rebuilt for every obstacle leaving it).
  RunSystems(&EngineSystem::SceneUnloading);
  // Only roots are destroyed here, since DestroyNow takes the whole tree below them.
  for (auto& o : objects_) {
    if (o && !o->dead_ && !o->parentObject()) DestroyNow(o.get());
  }
  // Objects and templates are freed while the systems still exist, so component destructors run
  // before any system's.
  objects_.clear();
  templates_.clear();
  behaviours_.clear();
  for (auto& list : phases_)
    list.clear();
  pendingStart_.clear();
  while (!systems_.empty())
    systems_.pop_back();  // reverse order of priority
  systemIndex_.clear();
  // Hands the role back to the world that was current before, so overlapping worlds have to end in
  // reverse order of creation.
  gCurrent = previous_;
}

World& World::Current() {
  if (!gCurrent) {
    Log::Error("no engine world exists");
    std::abort();
  }
  return *gCurrent;
}

World* World::TryCurrent() {
  return gCurrent;
}

// Keeps systems_ sorted by rising priority. upper_bound places a newcomer after its equals: adding
// a second 10 to 10, 20 gives 10, 10, 20 with the new one in the middle.
void World::InsertSystem(std::unique_ptr<EngineSystem> system) {
  auto at = std::upper_bound(
      systems_.begin(), systems_.end(), system->priority(),
      [](int p, const std::unique_ptr<EngineSystem>& s) { return p < s->priority(); });
  systems_.insert(at, std::move(system));
}

// [SECTION] Creating objects and bringing them to life ----------------------------------------

GameObject* World::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* raw = object.get();
  raw->isTemplate_ = isTemplate;
  if (parent) {
    // Linked directly rather than through SetParent: a new transform starts dirty, so there is no
    // cached pose to flag, and the object is not live yet, so there is no activity to update.
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
  }
  (isTemplate ? templates_ : objects_).push_back(std::move(object));
  return raw;
}

// The object gets no Awake until BringToLife, which leaves time to add components and set the
// pose.
GameObject* World::CreateUnbornObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

// Templates go into a list of their own, so the searches and scene unloading, which walk objects_,
// do not meet them.
GameObject* World::CreateTemplateObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  GameObject* o = NewObject(std::move(name), parent, false);
  BringToLife(o);
  return o;
}

void World::BringToLife(GameObject* root) {
  if (root->isTemplate_) return;
  // Every part is live before any Awake, so that Awake can reach the whole tree.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->live_ = true;
    for (Transform* c : o->transform_->children_)
      stack.push_back(c->gameObject());
  }
  // Activates the tree from the top if the root's own flag and its parent allow it; otherwise
  // Awake waits for a later activation.
  SetObjectActive(root, root->activeSelf_);
}

// [SECTION] Activation and enabling ------------------------------------------------------------

void World::SetObjectActive(GameObject* o, bool) {
  // The unnamed argument is not used: the result comes from activeSelf_ and the parent's state, so
  // a caller must store activeSelf_ first. An object with activeSelf_ true under an inactive
  // parent stays inactive.
  const GameObject* parent = o->parentObject();
  const bool shouldBeActive = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (shouldBeActive == o->activeInHierarchy_) return;
  if (shouldBeActive) {
    Activate(o);
  } else {
    Deactivate(o);
  }
}

// Goes through the object's components first and then its children. Each component gets Awake,
// once in its life, and then OnEnable before the next component's turn, so a later component may
// still be asleep when an earlier one looks at it.
void World::Activate(GameObject* o) {
  o->activeInHierarchy_ = true;
  // Index loops: Awake and OnEnable may add components or children.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
      if (!o->activeInHierarchy_) return;  // Awake deactivated its own object
    }
    // Awake may already have enlisted the component by switching enabled off and on; the inLists_
    // test prevents a second OnEnable.
    if (c->enabled_ && !c->inLists_) EnableComponent(c);
    // OnEnable can deactivate the object too; Deactivate has then already undone the enabled
    // components, so going on would wake parts of an inactive object.
    if (!o->activeInHierarchy_) return;
  }
  for (size_t i = 0; i < o->transform_->children_.size(); ++i) {
    GameObject* child = o->transform_->children_[i]->gameObject();
    // An earlier callback may have activated this child already, and a child still being built is
    // not live; both are passed over.
    if (child->live_ && child->activeSelf_ && !child->activeInHierarchy_) Activate(child);
    if (!o->activeInHierarchy_) return;
  }
}

void World::Deactivate(GameObject* o) {
  // Cleared before any OnDisable runs, so that an Activate of the same object further up the call
  // stack sees it and stops.
  o->activeInHierarchy_ = false;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->inLists_) DisableComponent(c);
    // Stops routines of disabled components as well, not just of those that were in the lists.
    routines_.StopAll(c);
  }
  for (size_t i = 0; i < o->transform_->children_.size(); ++i) {
    GameObject* child = o->transform_->children_[i]->gameObject();
    if (child->activeInHierarchy_) Deactivate(child);
  }
}

// Records the component's position in each list, which lets Delist clear the slots without
// searching.
void World::Enlist(Component* c) {
  c->inLists_ = true;
  if (c == c->gameObject_->transform_) return;  // transforms have no per-frame calls
  c->listIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(c);
  // Bit 0 stands for FixedUpdate, bit 1 for Update and bit 2 for LateUpdate. A mask of 5 therefore
  // enters lists 0 and 2 and skips Update.
  const unsigned phases = c->framePhases();
  for (int p = 0; p < 3; ++p) {
    if (!(phases & (1u << p))) continue;
    c->phaseIndex_[p] = static_cast<int>(phases_[p].size());
    phases_[p].push_back(c);
  }
  if (!c->started_) pendingStart_.push_back(c);
}

// Writes null instead of erasing, because a pass may be walking these lists by index and erasing
// would shift the components behind the slot.
void World::Delist(Component* c) {
  c->inLists_ = false;
  if (c->listIndex_ >= 0) {
    behaviours_[static_cast<size_t>(c->listIndex_)] = nullptr;
    c->listIndex_ = -1;
    ++behaviourHoles_;
  }
  for (int p = 0; p < 3; ++p) {
    if (c->phaseIndex_[p] < 0) continue;
    phases_[p][static_cast<size_t>(c->phaseIndex_[p])] = nullptr;
    c->phaseIndex_[p] = -1;
  }
  // Only a component that has not started can be waiting here, so the linear search is spared for
  // the rest. If it is enabled again, Enlist puts it back.
  if (!c->started_) std::erase(pendingStart_, c);
}

void World::EnableComponent(Component* c) {
  // Enlisted before the callback, so that an OnEnable which disables its own component finds it in
  // the lists and is undone properly.
  Enlist(c);
  c->OnEnable();
}

void World::DisableComponent(Component* c) {
  // Delisted before the callback: with inLists_ already false, an enabled change made inside
  // OnDisable does not call OnDisable again.
  Delist(c);
  c->OnDisable();
}

// Acts only on a real change, by comparing enabled_ with list membership. On an inactive object
// nothing happens now; Activate reads enabled_ later.
void World::ComponentEnabledChanged(Component* c) {
  GameObject* o = c->gameObject_;
  if (!o->activeInHierarchy_) return;
  if (c->enabled_ && !c->inLists_) {
    EnableComponent(c);
  } else if (!c->enabled_ && c->inLists_) {
    DisableComponent(c);
  }
}

void World::AddComponentToLiveObject(Component* c) {
  GameObject* o = c->gameObject_;
  if (!o->activeInHierarchy_) return;  // Awake waits for the object's activation
  c->awoken_ = true;
  c->Awake();
  // Awake may have deactivated the object, disabled the component or already caused it to be
  // enlisted, so all three are checked afresh.
  if (o->activeInHierarchy_ && c->enabled_ && !c->inLists_) EnableComponent(c);
}

void World::CompactBehaviours() {
  // Compacting walks every list: wait until the holes are an eighth of the components, so
  // that a level losing a few of its thousands of tiles a frame does not walk them all.
  if (behaviourHoles_ == 0 || behaviourHoles_ * 8 < behaviours_.size()) return;
  behaviourHoles_ = 0;
  size_t out = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Component* c = behaviours_[i];
    if (!c) continue;
    // The stored index must follow the move, or a later Delist would clear another component's
    // slot. Order is kept, so components run in the same sequence as before.
    c->listIndex_ = static_cast<int>(out);
    behaviours_[out++] = c;
  }
  behaviours_.resize(out);
  for (int p = 0; p < 3; ++p) {
    std::vector<Component*>& list = phases_[p];
    out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (!c) continue;
      c->phaseIndex_[p] = static_cast<int>(out);
      list[out++] = c;
    }
    list.resize(out);
  }
}

// [SECTION] Copies -----------------------------------------------------------------------------

namespace {
/// Points every reflected reference into the copied tree at the copy.
class RefRemapVisitor final : public FieldVisitor {
 public:
  // The map is held by reference and must outlive the visitor.
  explicit RefRemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  void Field(const char*, bool&) override {}
  void Field(const char*, int&) override {}
  void Field(const char*, unsigned&) override {}
  void Field(const char*, float&) override {}
  void Field(const char*, double&) override {}
  void Field(const char*, std::string&) override {}
  void Field(const char*, Vec2&) override {}
  void Field(const char*, Vec3&) override {}
  void Field(const char*, Vec4&) override {}
  void Field(const char*, Quat&) override {}
  void Field(const char*, Color&) override {}
  void Field(const char*, RefSlot& ref) override {
    Object* target = ref.get();
    if (!target) return;
    // A target outside the copied tree is not in the map, so the copy goes on sharing it with the
    // original.
    auto it = map_.find(target);
    if (it != map_.end()) ref.Assign(it->second);
  }
  bool BeginStruct(const char*) override { return true; }
  void EndStruct() override {}
  bool BeginArray(const char*, ArrayAccess&) override { return true; }
  void BeginElement(size_t) override {}
  void EndElement() override {}
  void EndArray() override {}

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};
}  // namespace

// Copies the objects depth first and records each original with its copy in the map. References
// inside the components still point at the originals; CopyWithReferences fixes them afterwards.
GameObject* World::CopyTree(const GameObject& original, Transform* parent,
                            std::unordered_map<const Object*, Object*>& map) {
  GameObject* copy = NewObject(original.name(), parent, false);
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  Transform* t = copy->transform_;
  t->localPosition_ = original.transform_->localPosition_;
  t->localRotation_ = original.transform_->localRotation_;
  t->localScale_ = original.transform_->localScale_;
  map[&original] = copy;
  map[original.transform_] = t;
  // Starts at 1 because the first component is the Transform, which NewObject has created already
  // and whose pose was copied above.
  for (size_t i = 1; i < original.components_.size(); ++i) {
    const Component* source = original.components_[i].get();
    std::unique_ptr<Component> clone = source->Clone();
    if (!clone) {
      Log::Errorf("Instantiate: the component {} on '{}' cannot be copied", source->TypeName(),
                  original.name());
      // The rest of the object is still copied. The skipped component gets no map entry, so
      // references to it keep pointing at the original.
      continue;
    }
    clone->gameObject_ = copy;
    map[source] = clone.get();
    copy->components_.push_back(std::move(clone));
  }
  for (Transform* child : original.transform_->children_) {
    CopyTree(*child->gameObject(), t, map);
  }
  return copy;
}

// Needs two passes: a component may refer to an object that is copied after it, so remapping waits
// until the map is complete. Only the root's name gets the suffix.
GameObject* World::CopyWithReferences(const GameObject& original, Transform* parent) {
  std::unordered_map<const Object*, Object*> map;
  GameObject* copy = CopyTree(original, parent, map);
  copy->set_name(original.name() + "(Clone)");
  RefRemapVisitor remap(map);
  std::vector<GameObject*> stack{copy};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_)
      c->VisitFields(remap);
    for (Transform* c : o->transform_->children_)
      stack.push_back(c->gameObject());
  }
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
  GameObject* copy = CopyWithReferences(original, parent);
  // The copied pose is local. Without a parent, or with worldPositionStays, the original's world
  // position and rotation replace it; the scale stays the copied local one. Otherwise the local
  // pose applies under the new parent.
  if (!parent || worldPositionStays) {
    copy->transform_->SetPositionAndRotation(original.transform_->position(),
                                             original.transform_->rotation());
  }
  BringToLife(copy);
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, const Vec3& position,
                               const Quat& rotation, Transform* parent) {
  GameObject* copy = CopyWithReferences(original, parent);
  // Set before BringToLife, so that Awake and OnEnable see the final pose.
  copy->transform_->SetPositionAndRotation(position, rotation);
  BringToLife(copy);
  return copy;
}

// [SECTION] Destruction ------------------------------------------------------------------------

void World::Destroy(Object* target, float delay) {
  if (!target || tearingDown_) return;
  if (auto* o = dynamic_cast<GameObject*>(target); o && o->isTemplate_) {
    Log::Errorf("Destroy: '{}' is a template and cannot be destroyed", o->name());
    return;
  }
  if (auto* c = dynamic_cast<Component*>(target); c && c == c->gameObject()->transform()) {
    Log::Errorf("Destroy: the Transform of '{}' cannot be destroyed alone",
                c->gameObject()->name());
    return;
  }
  // Counts in scaled time: a delay of 1 asked for at time 2 falls due at 3, and waits longer if
  // timeScale is 0 in between.
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(target), time_.time + delay});
    return;
  }
  // The mark is set at once, while the object itself lives on until ProcessDestroys at the end of
  // the frame.
  if (auto* o = dynamic_cast<GameObject*>(target)) o->pendingDestroy_ = true;
  if (auto* c = dynamic_cast<Component*>(target)) c->pendingDestroy_ = true;
  destroys_.push_back({Ref<Object>(target), 0.0});
}

void World::DestroyImmediate(GameObject* target) {
  if (!target || tearingDown_) return;
  if (target->isTemplate_) {
    Log::Errorf("DestroyImmediate: '{}' is a template and cannot be destroyed", target->name());
    return;
  }
  DestroyNow(target);
}

void World::ProcessDestroys() {
  // Moves the delayed requests that have come due into the main queue. The small tolerance keeps
  // rounding in the summed time from costing an extra frame.
  for (auto& d : delayedDestroys_) {
    if (d.target && time_.time + 1e-7 >= d.at) {
      destroys_.push_back({d.target, 0.0});
      d.target.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const PendingDestroy& d) { return !d.target; });
  // OnDestroy may destroy more: keep going until nothing is left.
  while (!destroys_.empty()) {
    std::vector<PendingDestroy> batch;
    // Swapped out, because callbacks may append to destroys_ while the batch is being walked.
    batch.swap(destroys_);
    for (auto& d : batch) {
      Object* target = d.target.object();
      // The target may have gone already, for instance as a child of an object destroyed earlier
      // in the batch.
      if (!target) continue;
      if (auto* o = dynamic_cast<GameObject*>(target)) {
        DestroyNow(o);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(c);
      }
    }
  }
  CompactObjects();
}

// Works in stages over the whole tree: OnDisable through Deactivate, then OnDestroy, then
// unlinking, and last invalidating the references and marking the parts dead. Memory is not freed
// here; CompactObjects does that, so raw pointers in running loops stay valid until then.
void World::DestroyNow(GameObject* o) {
  if (o->dead_) return;
  o->pendingDestroy_ = true;
  if (o->activeInHierarchy_) Deactivate(o);
  // Collect the tree first: OnDestroy may re-parent or create objects.
  std::vector<GameObject*> tree{o};
  for (size_t i = 0; i < tree.size(); ++i) {
    for (Transform* c : tree[i]->transform_->children_)
      tree.push_back(c->gameObject());
  }
  for (GameObject* part : tree) {
    part->pendingDestroy_ = true;
    for (size_t i = 0; i < part->components_.size(); ++i) {
      Component* c = part->components_[i].get();
      routines_.StopAll(c);
      // A component that never awoke gets no OnDestroy, and the flag keeps it to one call.
      if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
      }
    }
  }
  // Without this a surviving parent would keep a pointer to a transform that is about to be freed.
  if (Transform* parent = o->transform_->parent_) {
    parent->RemoveChild(o->transform_);
    o->transform_->parent_ = nullptr;
  }
  for (GameObject* part : tree) {
    for (auto& c : part->components_) {
      // Catches components that a callback has put back into the lists; they leave without another
      // OnDisable.
      if (c->inLists_) Delist(c.get());
      c->Invalidate();
    }
    part->Invalidate();
    part->live_ = false;
    part->dead_ = true;
  }
  objectsDirty_ = true;
}

void World::DestroyComponentNow(Component* c) {
  GameObject* o = c->gameObject_;
  if (o->dead_) return;
  if (c->inLists_) DisableComponent(c);
  routines_.StopAll(c);
  if (c->awoken_ && !c->destroyCalled_) {
    c->destroyCalled_ = true;
    c->OnDestroy();
  }
  // OnDestroy may have enabled the component again. It is freed just below, so no list may still
  // point to it.
  if (c->inLists_) Delist(c);
  c->Invalidate();
  auto& list = o->components_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
             list.end());
}

void World::CompactObjects() {
  if (!objectsDirty_) return;
  objectsDirty_ = false;
  // Runs on its own threshold; slots of dead components are null by now, so freeing the objects is
  // fine even if the holes stay.
  CompactBehaviours();
  // Children are freed together with their roots; keep the tree links valid until then.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

// [SECTION] The frame --------------------------------------------------------------------------

void World::AdvanceClock() {
  float unscaled = settings_.frameTime;
  if (!settings_.virtualClock) {
    const double now = RealSeconds();
    // The first real-time frame has no earlier tick to measure from and uses the configured
    // frameTime. Later ones are capped at maxFrameTime, so a long stall does not turn into one
    // huge step.
    if (lastRealTick_ >= 0.0) {
      unscaled = static_cast<float>(std::min<double>(now - lastRealTick_, settings_.maxFrameTime));
    }
    lastRealTick_ = now;
  }
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaled;
  // With timeScale 0.5, a frame of 0.02 s advances time by 0.01 and unscaledTime by 0.02.
  time_.deltaTime = unscaled * time_.timeScale;
  time_.unscaledTime += unscaled;
  time_.time += time_.deltaTime;
}

void World::RunStarts() {
  // A Start may enable further components, so this repeats until no new ones turn up.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // An earlier Start in the batch may have disabled this component, or disabled and enabled
      // it, which puts it in pendingStart_ a second time; started_ keeps it to one Start.
      if (!c->inLists_ || c->started_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void World::ForEachBehaviour(int phase, void (Component::*call)()) {
  // Components enabled during this pass start next time; those disabled read as null.
  const std::vector<Component*>& list = phases_[phase];
  // The count is fixed up front, and access goes by index because the vector may grow and
  // reallocate during the calls.
  const size_t count = list.size();
  auto each = [&](auto callOne) {
    for (size_t i = 0; i < count; ++i) {
      Component* c = list[i];
      if (c && c->started_) callOne(c);
    }
  };
  // A plain virtual call for each of the frame's calls: through the member pointer every
  // call would test and jump once more.
  if (call == &Component::FixedUpdate) {
    each([](Component* c) { c->FixedUpdate(); });
  } else if (call == &Component::Update) {
    each([](Component* c) { c->Update(); });
  } else if (call == &Component::LateUpdate) {
    each([](Component* c) { c->LateUpdate(); });
  } else {
    each([call](Component* c) { (c->*call)(); });
  }
}

// Iterates over a copy of the pointers, so a system inserted during the pass does not upset the
// loop; it joins at the next pass.
void World::RunSystems(void (EngineSystem::*phase)()) {
  std::vector<EngineSystem*> list;
  list.reserve(systems_.size());
  for (auto& s : systems_)
    list.push_back(s.get());
  for (EngineSystem* s : list)
    (s->*phase)();
}

void World::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  // Collects scaled time and spends it in whole steps, carrying the rest over to the next frame.
  // While timeScale is 0 nothing is added.
  fixedAccumulator_ += time_.deltaTime;
  constexpr int kMaxStepsPerFrame = 8;
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= step && steps < kMaxStepsPerFrame) {
    // While this is set, Time::deltaTime and Time::time answer with the fixed step's values.
    time_.inFixedStep = true;
    time_.fixedTime += step;
    // Components enabled since the last step get their Start before their first FixedUpdate.
    RunStarts();
    ForEachBehaviour(0, &Component::FixedUpdate);
    std::vector<EngineSystem*> list;
    for (auto& s : systems_)
      list.push_back(s.get());
    for (EngineSystem* s : list)
      s->FixedStep(static_cast<float>(step));
    time_.inFixedStep = false;
    fixedAccumulator_ -= step;
    ++steps;
  }
  // Drops the backlog when a frame falls too far behind. With steps of 1/60 s, a frame of 0.25 s
  // asks for 15: 8 run and the other 7 are discarded, so slow frames do not pile up more work.
  if (steps == kMaxStepsPerFrame && fixedAccumulator_ > step) fixedAccumulator_ = 0.0;
}

// The order is what components rely on: Update sees the results of this frame's fixed steps, and
// LateUpdate sees the poses left by routines and the Animate systems before Render runs.
void World::Frame() {
  AdvanceClock();
  RunSystems(&EngineSystem::BeginFrame);
  RunFixedSteps();
  // Needed again here, since a frame may have no fixed step at all, or its last step may have
  // enabled new components.
  RunStarts();
  ForEachBehaviour(1, &Component::Update);
  routines_.RunFramePhase();
  RunSystems(&EngineSystem::AfterRoutines);
  RunSystems(&EngineSystem::Animate);
  ForEachBehaviour(2, &Component::LateUpdate);
  RunSystems(&EngineSystem::Render);
  routines_.RunEndOfFramePhase();
  ProcessDestroys();
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before loading, so that a scene requested by an Awake during the load is kept for
    // the next frame.
    name.swap(pendingScene_);
    LoadSceneNow(name);
  }
  CompactBehaviours();
}

void World::RunFrames(int count) {
  for (int i = 0; i < count; ++i)
    Frame();
}

// Tests before each frame and once more after the last one, so with maxFrames 0 the condition is
// still checked but no frame runs.
bool World::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Frame();
  }
  return condition();
}

// [SECTION] Scenes -----------------------------------------------------------------------------

void World::SetSceneSource(std::unique_ptr<SceneSource> source) {
  sceneSource_ = std::move(source);
}

void World::RequestSceneLoad(std::string name) {
  if (!sceneSource_ || !sceneSource_->Has(name)) {
    Log::Errorf("Scene '{}' couldn't be loaded because it is not a known scene", name);
    return;
  }
  // Waits for the end of the frame; a later request in the same frame replaces this one.
  pendingScene_ = std::move(name);
}

// Gives the active scene's position in the build order, or -1 without a source or when the scene
// is not listed.
int World::activeSceneBuildIndex() const {
  if (!sceneSource_) return -1;
  const auto order = sceneSource_->BuildOrder();
  auto it = std::find(order.begin(), order.end(), activeScene_);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

void World::UnloadSceneObjects() {
  RunSystems(&EngineSystem::SceneUnloading);
  // Gathered first, because OnDestroy may create objects and so reallocate objects_ during the
  // walk.
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    if (!o->dead_ && !o->parentObject() && !o->survivesSceneLoad_) roots.push_back(o.get());
  }
  for (GameObject* root : roots)
    DestroyNow(root);
  // Pending destroys of survivors still apply; those of the unloaded scene are void already.
  CompactObjects();
}

void World::LoadSceneNow(const std::string& name) {
  if (!sceneSource_ || !sceneSource_->Has(name)) {
    Log::Errorf("Scene '{}' couldn't be loaded because it is not a known scene", name);
    return;
  }
  UnloadSceneObjects();
  activeScene_ = name;
  // NewObject appends, so whatever stands at or beyond this index after a failed Build was created
  // by it.
  const size_t before = objects_.size();
  std::vector<GameObject*> roots;
  try {
    roots = sceneSource_->Build(*this, name);
  } catch (...) {
    // Leave no half-built scene behind.
    for (size_t i = before; i < objects_.size(); ++i)
      objects_[i]->dead_ = true;
    objectsDirty_ = true;
    CompactObjects();
    throw;
  }
  // Build has returned the whole scene before the first Awake, but the roots come to life one
  // after another, in the order given.
  for (GameObject* root : roots)
    BringToLife(root);
  RunSystems(&EngineSystem::SceneLoaded);
}

// Marks the root rather than the object itself, because UnloadSceneObjects looks only at roots.
// The whole tree survives with it.
void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parentObject())
    root = root->parentObject();
  root->survivesSceneLoad_ = true;
}

// A name with a slash is a path from a root: "Level/Door/Handle" looks for a root Level and then
// Door/Handle below it. If the object found is inactive, the next root of that name is tried. A
// plain name matches at any depth, first created first.
GameObject* World::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
      if (!Findable(*o, false) || o->parentObject() || o->name() != rootName) continue;
      if (Transform* t = o->transform_->Find(nameOrPath.substr(slash + 1))) {
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    }
    return nullptr;
  }
  for (const auto& o : objects_) {
    if (Findable(*o, false) && o->name() == nameOrPath) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (Findable(*o, false) && o->CompareTag(tag)) out.push_back(o.get());
  }
  return out;
}

// [SECTION] Application notifications and static facades ------------------------------------

void World::NotifyApplicationPause(bool paused) {
  // Works on a copy, since callbacks may enlist components and reallocate the list. The inLists_
  // test skips those that an earlier callback disabled.
  const std::vector<Component*> list = behaviours_;
  for (Component* c : list) {
    if (c && c->inLists_) c->OnApplicationPause(paused);
  }
}

void World::NotifyApplicationQuit() {
  // Later calls do nothing, so components hear of the quit once.
  if (quitNotified_) return;
  quitNotified_ = true;
  quitRequested_ = true;
  const std::vector<Component*> list = behaviours_;
  for (Component* c : list) {
    if (c && c->inLists_) c->OnApplicationQuit();
  }
}

// The free functions forward to the current world, and World::Current aborts the program if there
// is none.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return World::Current().Instantiate(original, parent);
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  return World::Current().Instantiate(original, position, rotation, parent);
}

void Destroy(Object* target, float delay) {
  World::Current().Destroy(target, delay);
}

void DestroyImmediate(GameObject* target) {
  World::Current().DestroyImmediate(target);
}

void DontDestroyOnLoad(GameObject* object) {
  World::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
