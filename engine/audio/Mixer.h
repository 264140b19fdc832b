#pragma once
// Everything that plays: the clip of each source and its one-shots. Each keeps its own playhead
// on the engine clock; when a device is open, the most important audible ones (priority, then
// loudness) get its voices each frame and the rest keep time silently until a voice frees up.
#include <memory>
#include <vector>

#include "engine/audio/Spatial.h"
#include "engine/audio/VoiceParams.h"
#include "engine/runtime/Object.h"

namespace Engine {

class AudioClip;
class AudioSource;
class OpenAlDevice;

class Mixer {
public:
    // device: nullptr for silent runs.
    explicit Mixer(OpenAlDevice* device);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // oneShot false: the source's clip, replacing the one it plays.
    void Play(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot);
    void Stop(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    // Seconds into the source's clip, 0 when none plays.
    double Position(const AudioSource& source) const;
    void Seek(const AudioSource& source, double seconds);

    // Once per frame, with the unscaled frame time.
    void Update(double deltaSeconds, const ListenerPose& listener, bool listenerPaused);

    int playbackCount() const { return static_cast<int>(playbacks_.size()); }
    int voicesInUse() const;

private:
    struct Playback {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;
        bool fresh = true;  // started this frame: its time starts with the next frame
        int voice = -1;     // device voice, -1 while keeping time silently
        VoiceParams params;
        bool wantsVoice = false;
    };

    Playback* MainOf(const AudioSource& source);
    const Playback* MainOf(const AudioSource& source) const;
    bool Held(const Playback& p, const AudioSource& source, bool listenerPaused) const;
    void Advance(double deltaSeconds, bool listenerPaused);
    void Mix(const ListenerPose& listener, bool listenerPaused);
    void RankForVoices();
    void Remove(size_t index);
    void ReleaseVoice(Playback& p);

    OpenAlDevice* device_;
    std::vector<Playback> playbacks_;
    std::vector<int> freeVoices_;
    std::vector<size_t> ranking_;  // reused each frame
};

}  // namespace Engine
