// Registers the audio components with the scene loader.
#include "platform/audio/audio.h"
#include "platform/core/registry.h"

namespace hy {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>(); }

}  // namespace hy
