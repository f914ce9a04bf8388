#pragma once

// Usage: the audio catalogue and the player's two switches (assets/resources/Audio.json).
//
//   Tavi::Audio::Play(Tavi::AudioList::Btn);       // once, on the sound-effect player
//   Tavi::Audio::instance()->ToggleMusic();        // bound to the home screen's music switch
//
// The two global players ("SOUND EFFECT", "BACKGROUND MUSIC") are made once, when the first
// AudioInitiator wakes, and kept across scene loads. The switches live in the save record
// Audio::Data and are announced through onSoundStateChanged / onMusicStateChanged.

#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioInfo.h"
#include "audio/AudioList.h"
#include "audio/AudioSetting.h"
#include "foundation/Event.h"
#include "foundation/ScriptableSingleton.h"
#include "foundation/Serializable.h"
#include "platform/audio/AudioSource.h"

namespace Tavi {

class Audio : public ScriptableSingleton<Audio> {
 public:
  /// The player's switches, saved with the other records.
  class Data : public Serializable<Data> {
   public:
    static constexpr std::string_view fullTypeName = "Tavi.Audio+Data";
    bool enableMusic = true;
    bool enableSound = true;

    template <class V>
    void Reflect(V& v) {
      v("enableMusic", enableMusic);
      v("enableSound", enableSound);
    }
  };

  std::vector<AudioInfo> audioList;
  AudioSetting soundSetting;
  AudioSetting musicSetting;

  template <class V>
  void Reflect(V& v) {
    v("audioList", audioList);
    v("soundSetting", soundSetting);
    v("musicSetting", musicSetting);
  }

  static inline engine::Ref<engine::AudioSource> soundEffect;
  static inline engine::Ref<engine::AudioSource> backgroundMusic;
  /// Raised with the new "enabled" state of each switch.
  static inline Event<bool> onSoundStateChanged;
  static inline Event<bool> onMusicStateChanged;

  /// Plays the first catalogue clip under key once on the sound-effect player, at volumeScale
  /// times its volume; nothing when no entry has that key (or before the players exist).
  static void Play(AudioList key, float volumeScale = 1.0f);
  /// The first clip of the catalogue under key, or null.
  engine::AudioClip* Find(AudioList key) const;

  /// Mutes the sound-effect player when sound is off, then raises onSoundStateChanged.
  void LoadSoundState();
  /// Mutes the music player when music is off, then raises onMusicStateChanged.
  void LoadMusicState();
  void ChangeSound(bool enabled);
  void ToggleSound();
  void ChangeMusic(bool enabled);
  void ToggleMusic();

  /// Copies every field of setting onto player.
  static void LoadSetting(engine::AudioSource& player, const AudioSetting& setting);
  /// A catalogue key from a clip's name: letters, digits only ("Player's Splat" gives
  /// "PlayerSplat"), with "_" before a leading digit.
  static std::string GetKey(std::string_view name);

  /// Makes the two global players (after the "Initialized" line).
  void OnInitialized() override;

 private:
  /// The player, or null with an error naming the operation: the switches are applied to the
  /// players, which exist only once the asset has been initialised.
  static engine::AudioSource* RequirePlayer(const engine::Ref<engine::AudioSource>& player,
                                            const char* operation);
};

}  // namespace Tavi
