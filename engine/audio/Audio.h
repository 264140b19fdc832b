#pragma once
// The audio module's front door: clips, sources, the listener and the system that plays them.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

// Registers the ".wav" and ".ogg" asset loaders and the AudioSource and AudioListener
// components with their fields, so content can name them. Call at start-up, before content loads.
void RegisterAudioTypes();

}  // namespace Engine
