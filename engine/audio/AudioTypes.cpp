/*
 * Connects audio to content loading by registering the clip loaders and the two components, so
 * documents can refer to them by name.
 */
#include "engine/audio/Audio.h"

namespace Engine {

void RegisterAudioTypes() {
    // One loader serves both extensions, since FromBytes looks at the bytes: an Ogg file named
    // ".wav" still decodes.
    auto loadClip = [](std::span<const uint8_t> bytes, const AssetLoadContext& context) -> std::shared_ptr<Asset> {
        return AudioClip::FromBytes(bytes, context.source);
    };
    // AnyThread lets this run off the main thread, so loadClip must not touch World objects.
    AssetLoaders::Register(".wav", loadClip, LoaderThreading::AnyThread);
    AssetLoaders::Register(".ogg", loadClip, LoaderThreading::AnyThread);

    Registry::Component<AudioSource>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("priority", &AudioSource::priority)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    Registry::Component<AudioListener>();
}

}  // namespace Engine
