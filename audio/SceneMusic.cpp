/*
 * Hands the scene's clip to the shared music player and starts it looping.
 */
#include "audio/SceneMusic.h"

#include "audio/Audio.h"
#include "platform/data/ComponentRegistry.h"

namespace Tavi {

HR_REGISTER_COMPONENT(SceneMusic, "SceneMusic")

void SceneMusic::Start() {
  engine::AudioSource* music = Audio::backgroundMusic.get();
  if (!music || !clip) return;
  // Assigning and playing the same clip again would restart the loop.
  if (music->clip.get() == clip.get() && music->isPlaying()) return;
  music->clip = clip;
  music->loop = true;
  music->Play();
}

}  // namespace Tavi
