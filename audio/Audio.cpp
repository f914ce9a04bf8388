/*
 * Plays catalogue sounds and applies the stored sound and music switches to the two global
 * players. A change is written to the Data record first, then the matching Load method reads it
 * back, sets the player's mute flag and raises the event that other components follow. The players
 * are static and made in OnInitialized; until then Play does nothing, while the Load methods log
 * an error but still raise their event. Buttons reach the switch operations through named UI
 * actions.
 */
#include "audio/Audio.h"

#include "foundation/CatalogueKey.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiActions.h"

namespace Tavi {

namespace {

// The switches as button calls: {"action": "Audio.ToggleMusic"} (the target is not used).
// ChangeSound and ChangeMusic take "true" or "false".
void AddSwitchAction(const char* name, void (Audio::*operation)()) {
  engine::UiActions::Add(name, [operation](engine::GameObject*, const std::string&) {
    if (Audio* audio = Audio::instance()) (audio->*operation)();
  });
}

void AddChangeAction(const char* name, void (Audio::*operation)(bool)) {
  engine::UiActions::Add(name, [operation](engine::GameObject*, const std::string& argument) {
    // Only the exact text "true" switches on; "True", "1" or an empty argument switches off.
    if (Audio* audio = Audio::instance()) (audio->*operation)(argument == "true");
  });
}

// Initialising this constant runs the registrations during static initialisation, so nothing has
// to call them. The Audio asset need not exist yet, because instance() is looked up at each button
// call.
const bool kActions = [] {
  AddSwitchAction("Audio.ToggleSound", &Audio::ToggleSound);
  AddSwitchAction("Audio.ToggleMusic", &Audio::ToggleMusic);
  AddChangeAction("Audio.ChangeSound", &Audio::ChangeSound);
  AddChangeAction("Audio.ChangeMusic", &Audio::ChangeMusic);
  return true;
}();

}  // namespace

void Audio::Play(AudioList key, float volumeScale) {
  const Audio* asset = instance();
  engine::AudioSource* player = soundEffect.get();
  if (!asset || !player) return;
  if (engine::AudioClip* clip = asset->Find(key)) player->PlayOneShot(clip, volumeScale);
}

engine::AudioClip* Audio::Find(AudioList key) const {
  const std::string_view name = AudioListName(key);
  for (const AudioInfo& info : audioList) {
    // With duplicate keys the earlier entry wins, and a matching entry whose clip is unset gives
    // null without a look at later ones.
    if (info.key == name) return info.clip.get();
  }
  return nullptr;
}

engine::AudioSource* Audio::RequirePlayer(const engine::Ref<engine::AudioSource>& player,
                                          const char* operation) {
  if (!player) {
    engine::Log::Errorf("Audio.{}: the audio is not initialised yet (no AudioInitiator has woken)",
                        operation);
  }
  return player.get();
}

void Audio::LoadSoundState() {
  const bool enabled = Data::instance().enableSound;
  if (engine::AudioSource* player = RequirePlayer(soundEffect, "LoadSoundState"))
    player->mute = !enabled;
  onSoundStateChanged.Invoke(enabled);
}

void Audio::LoadMusicState() {
  const bool enabled = Data::instance().enableMusic;
  if (engine::AudioSource* player = RequirePlayer(backgroundMusic, "LoadMusicState"))
    player->mute = !enabled;
  onMusicStateChanged.Invoke(enabled);
}

void Audio::ChangeSound(bool enabled) {
  Data::instance().enableSound = enabled;
  LoadSoundState();
}

// Flips the stored switch, not the player's mute flag: a stored true becomes ChangeSound(false),
// which ends in mute = true.
void Audio::ToggleSound() {
  ChangeSound(!Data::instance().enableSound);
}

void Audio::ChangeMusic(bool enabled) {
  Data::instance().enableMusic = enabled;
  LoadMusicState();
}

void Audio::ToggleMusic() {
  ChangeMusic(!Data::instance().enableMusic);
}

void Audio::LoadSetting(engine::AudioSource& player, const AudioSetting& setting) {
  player.clip = setting.audioClip;
  player.output = setting.output;
  // This is the setting's own mute, not the stored switch; the next LoadSoundState or
  // LoadMusicState for this player overwrites it.
  player.mute = setting.mute;
  player.bypassEffects = setting.bypassEffects;
  player.bypassListenerEffects = setting.bypassListenerEffects;
  player.bypassReverbZones = setting.bypassReverbZones;
  player.playOnAwake = setting.playOnAwake;
  player.loop = setting.loop;
  player.priority = setting.priority;
  player.volume = setting.volume;
  player.pitch = setting.pitch;
  player.stereoPan = setting.stereoPan;
  player.spatialBlend = setting.spatialBlend;
  player.reverbZoneMix = setting.preverbZoneMix;
}

std::string Audio::GetKey(std::string_view name) {
  return CatalogueKey(name);
}

void Audio::OnInitialized() {
  ScriptableSingleton<Audio>::OnInitialized();
  engine::World& world = engine::World::Current();
  // The player is added before it has a clip, so configuring it does not start it: the players
  // are set up here and started by whoever plays on them.
  auto makePlayer = [&](const char* name, const AudioSetting& setting) {
    engine::GameObject* object = world.CreateGameObject(name);
    auto* player = object->AddComponent<engine::AudioSource>();
    LoadSetting(*player, setting);
    // The static references below must outlive the current scene, so their objects are kept across
    // scene loads.
    engine::DontDestroyOnLoad(object);
    return player;
  };
  soundEffect = makePlayer("SOUND EFFECT", soundSetting);
  backgroundMusic = makePlayer("BACKGROUND MUSIC", musicSetting);
}

}  // namespace Tavi
