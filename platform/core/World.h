#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace engine {

class SceneSource;

/// Everything the engine runs: the objects of the loaded scene and those that survive scene
/// loads, the templates, the clock, the routines and the subsystems, and the frame that drives
/// them. One World is current at a time; game code reaches it through the static facades
/// (Time, SceneManager, Instantiate, Destroy...).
///
/// One frame: input, fixed steps (FixedUpdate, physics, contacts), pending Starts, Update,
/// routines, tweens, animators, LateUpdate, render, end-of-frame routines, deferred destroys,
/// then a requested scene load.
class World {
 public:
  struct Settings {
    std::filesystem::path assetsDir = "assets";
    /// Virtual clock: every frame advances real time by exactly frameTime seconds.
    bool virtualClock = true;
    float frameTime = 1.0f / 60.0f;
    /// With a real clock, a longer frame counts as this long (a debugger pause, a hitch).
    float maxFrameTime = 0.1f;
    unsigned seed = 1;
  };

  World();
  explicit World(Settings settings);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world. Creating a World makes it current; destroying it restores the previous.
  static World& Current();
  static World* TryCurrent();

  const Settings& settings() const { return settings_; }
  const std::filesystem::path& assetsDir() const { return settings_.assetsDir; }
  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }

  // ---- Objects -------------------------------------------------------------------------
  /// A new active object in the loaded scene (under parent if given), alive at once.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// A new object that is built but not yet alive: used by loaders, which call BringToLife on
  /// the root once the whole tree and its references are in place.
  GameObject* CreateUnbornObject(std::string name, Transform* parent = nullptr);
  /// A template object (prefab asset): kept for the world's life, never alive, only copied.
  GameObject* CreateTemplateObject(std::string name, Transform* parent = nullptr);
  /// Makes an unborn tree live: Awake and OnEnable for the active parts.
  void BringToLife(GameObject* root);

  /// Deep copy of original and its children (components copy-constructed); references that
  /// point inside the copied tree are remapped to the copy. The copy is alive at once.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool worldPositionStays = false);
  GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);
  /// Destroys a GameObject (with its children) or a single component at the end of the frame,
  /// or after delay scaled seconds.
  void Destroy(Object* target, float delay = 0.0f);
  /// Destroys a GameObject (with its children) at once, for authoring tools that rebuild part
  /// of a scene and write it out in the same breath; play code uses Destroy.
  void DestroyImmediate(GameObject* target);
  /// Keeps the root of object through scene loads.
  void DontDestroyOnLoad(GameObject* object);

  /// Every object of the world that is live or being built, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// First object with this name among the live roots and their descendants (a path with '/'
  /// starts at a root). Active objects only.
  GameObject* Find(std::string_view nameOrPath) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!Findable(*o, includeInactive)) continue;
      if (T* t = o->GetComponent<T>()) {
        if (includeInactive || ComponentActive(t)) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!Findable(*o, includeInactive)) continue;
      for (T* t : o->GetComponents<T>()) {
        if (includeInactive || ComponentActive(t)) out.push_back(t);
      }
    }
    return out;
  }

  // ---- Frame ---------------------------------------------------------------------------
  /// Runs one frame.
  void Frame();
  void RunFrames(int count);
  /// Runs frames until condition holds or maxFrames have run; true if the condition held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  /// Sets the time of each virtual-clock frame.
  void SetFrameTime(float seconds) { settings_.frameTime = seconds; }

  // ---- Scenes --------------------------------------------------------------------------
  void SetSceneSource(std::unique_ptr<SceneSource> source);
  SceneSource* sceneSource() const { return sceneSource_.get(); }
  /// Asks for a scene load at the end of this frame (the last request of a frame wins).
  void RequestSceneLoad(std::string name);
  /// Loads a scene now: destroys the objects that do not survive loads, then builds it.
  void LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneBuildIndex() const;
  bool sceneLoadPending() const { return !pendingScene_.empty(); }

  // ---- Application ---------------------------------------------------------------------
  void NotifyApplicationPause(bool paused);
  /// Raises OnApplicationQuit once and marks the world as quitting.
  void NotifyApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- Subsystems ----------------------------------------------------------------------
  template <class S>
  S* FindSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(S)));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }
  /// The world's system of type S, created (with no arguments) on first use.
  template <class S>
  S& GetSystem() {
    if (S* s = FindSystem<S>()) return *s;
    return AddSystem<S>(std::make_unique<S>());
  }
  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systemIndex_[std::type_index(typeid(S))] = system.get();
    InsertSystem(std::move(system));
    return ref;
  }

  // Called by Component and GameObject; not for game code.
  void ComponentEnabledChanged(Component* c);
  void AddComponentToLiveObject(Component* c);
  void SetObjectActive(GameObject* o, bool active);

 private:
  static bool Findable(const GameObject& o, bool includeInactive) {
    return o.isLive() && !o.isBeingDestroyed() && (includeInactive || o.activeInHierarchy());
  }
  static bool ComponentActive(const Component* c) { return c->isActiveAndEnabled(); }

  GameObject* NewObject(std::string name, Transform* parent, bool isTemplate);
  void InsertSystem(std::unique_ptr<EngineSystem> system);
  void AdvanceClock();
  void RunFixedSteps();
  void RunStarts();
  void ForEachBehaviour(int phase, void (Component::*call)());
  void RunSystems(void (EngineSystem::*phase)());
  void Enlist(Component* c);
  void Delist(Component* c);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void Activate(GameObject* o);
  void Deactivate(GameObject* o);
  void UpdateHierarchyActivity(GameObject* o, bool parentActive);
  void ProcessDestroys();
  void DestroyNow(GameObject* o);
  void DestroyComponentNow(Component* c);
  void CompactObjects();
  void CompactBehaviours();
  void UnloadSceneObjects();
  GameObject* CopyWithReferences(const GameObject& original, Transform* parent);
  GameObject* CopyTree(const GameObject& original, Transform* parent,
                       std::unordered_map<const Object*, Object*>& map);

  Settings settings_;
  World* previous_ = nullptr;
  TimeState time_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  /// Every enabled component but the transforms, in the order they were enabled; and those
  /// of them that override each frame phase's call (FixedUpdate, Update, LateUpdate), in the
  /// same order. Disabled ones leave holes (null) until enough of them are compacted away.
  std::vector<Component*> behaviours_;
  std::vector<Component*> phases_[3];
  std::vector<Component*> pendingStart_;
  size_t behaviourHoles_ = 0;
  struct PendingDestroy {
    Ref<Object> target;
    double at = 0.0;
  };
  std::vector<PendingDestroy> destroys_;
  std::vector<PendingDestroy> delayedDestroys_;
  bool objectsDirty_ = false;
  std::unique_ptr<SceneSource> sceneSource_;
  std::string activeScene_;
  std::string pendingScene_;
  double fixedAccumulator_ = 0.0;
  double lastRealTick_ = -1.0;
  bool tearingDown_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
};

// ---- Static facades for game code ---------------------------------------------------------
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& originalComponent, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*originalComponent.gameObject(), parent);
  return copy->GetComponent<T>();
}
template <class T>
T* Instantiate(const T& originalComponent, const Vec3& position, const Quat& rotation,
               Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*originalComponent.gameObject(), position, rotation, parent);
  return copy->GetComponent<T>();
}
void Destroy(Object* target, float delay = 0.0f);
void DestroyImmediate(GameObject* target);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
