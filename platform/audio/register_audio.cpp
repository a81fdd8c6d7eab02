// Placeholder until the audio components land.
#include "platform/core/registry.h"
namespace hy { void RegisterAudioComponents() {} }
