#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace engine {

class AudioSource;

/// The mixer: every sound the players start is a voice, mixed into interleaved stereo float at
/// kMixRate and handed once a frame to the backend, which says how much it wants: the SDL
/// device of windowed runs keeps its queue topped up; the null backend (the default: headless
/// runs and tests) takes the frame's real time of sound and plays nothing, so voices end on
/// time, and tests read the output through Mix or a capture. Everything runs on the main thread.
/// Also the store of loaded clips and of the mixer groups.
class AudioSystem : public EngineSystem {
 public:
  static constexpr int kMixRate = 48000;

  AudioSystem();
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// After the renderer, once the frame's sounds have been started.
  int priority() const override { return 20; }
  void Render() override;

  /// Where the sound goes from now on (null: the null backend).
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  /// True if the sound reaches a device.
  bool playsSound() const { return backend_->playsSound(); }

  /// Mixes the next frames (left, right pairs) of every voice and advances them.
  std::vector<float> Mix(int frames);
  /// From now on, keep a copy of everything mixed (tests listen to whole frames this way).
  void StartCapture();
  /// The samples mixed since StartCapture (interleaved stereo); capturing goes on.
  const std::vector<float>& capture() const { return capture_; }
  void StopCapture();

  /// Linear gain of everything, in [0, 1].
  float masterVolume = 1.0f;
  /// Voices mixed at once; starting one more drops the least important (highest priority
  /// number, oldest first) if it is not more important than the newcomer.
  int maxVoices = 32;
  /// Voices now playing or paused.
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  /// Silent: clips are loaded by their length only (no samples held) and voices play on
  /// without being mixed. Off by default; a headless run that nobody listens to turns it on
  /// before anything loads, which keeps the music (tens of megabytes of samples) out of memory.
  void set_silent(bool silent) { silent_ = silent; }
  bool silent() const { return silent_; }

  /// The clip of a WAV file below the assets directory, loaded once; null with a reason in
  /// error if it cannot be read.
  AudioClip* LoadClip(const std::string& path, std::string& error);
  /// The mixer group of that name, made on first request.
  AudioMixerGroup* Group(const std::string& name);

  // Called by AudioSource.
  void StartVoice(AudioSource* source, AudioClip* clip, float volumeScale, bool oneShot);
  void StopVoices(AudioSource* source, bool mainOnly);
  /// Frames into the main clip of source, or -1 if it has none playing.
  double MainPosition(const AudioSource* source) const;

 private:
  struct Voice {
    Ref<AudioSource> source;
    Ref<AudioClip> clip;
    double position = 0.0;
    float volumeScale = 1.0f;
    bool oneShot = false;
    uint64_t order = 0;
  };
  void MixInto(float* out, int frames);
  /// Adds the voice into out; false once it has ended.
  bool MixVoice(Voice& voice, float* out, int frames);
  bool MakeRoomFor(int priority);

  std::vector<Voice> voices_;
  uint64_t nextOrder_ = 1;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::map<std::string, std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<float> scratch_;
  std::vector<float> capture_;
  bool capturing_ = false;
  std::unique_ptr<AudioBackend> backend_;
  bool silent_ = false;
};

}  // namespace engine
