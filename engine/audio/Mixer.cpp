/*
 * Keeps a list of playing sounds, moves their playheads and decides which of them get a device
 * voice. Play, Stop, SetPaused and Seek edit the list between updates; Update then runs Advance,
 * which drops finished sounds and those whose source is gone, and Mix, which computes gains, ranks
 * the audible sounds and hands out voices. A voice index sits either in freeVoices_ or in one
 * playback, so playbacks leave the list only through Remove. The device, if there is one, must
 * outlive the mixer, whose destructor still stops voices on it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Transform.h"

namespace Engine {
namespace {
constexpr float kMaxPitch = 3.0f;
constexpr float kInaudible = 1e-4f;

// A source that died leaves its sounds behind until the next update; a new one at its address
// must not take them over.
bool Owns(const Ref<AudioSource>& ref, const AudioSource& source) { return ref.Get() == &source; }
// A negative pitch counts as 0: the playhead stands still and Mix gives the sound no voice.
float PitchOf(const AudioSource& s) { return Mathf::Clamp(s.pitch, 0.0f, kMaxPitch); }
}  // namespace

Mixer::Mixer(OpenAlDevice* device) : device_(device) {
    if (device_)
        for (int v = device_->voiceCount(); v-- > 0;) freeVoices_.push_back(v);
}

Mixer::~Mixer() {
    while (!playbacks_.empty()) Remove(playbacks_.size() - 1);
}

// Play keeps at most one such playback per source. The pointer leads into playbacks_ and is good
// only until the list next changes.
Mixer::Playback* Mixer::MainOf(const AudioSource& source) {
    auto it = std::find_if(playbacks_.begin(), playbacks_.end(),
                           [&](auto& p) { return !p.oneShot && Owns(p.source, source); });
    return it == playbacks_.end() ? nullptr : &*it;
}
const Mixer::Playback* Mixer::MainOf(const AudioSource& source) const {
    return const_cast<Mixer*>(this)->MainOf(source);
}

// No voice is taken here; the next Update gives one if the sound ranks high enough. The clip must
// not be null, since Advance uses it unchecked.
void Mixer::Play(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot) {
    if (!oneShot)
        if (Playback* main = MainOf(source)) Remove(static_cast<size_t>(main - playbacks_.data()));
    Playback p;
    p.source.Reset(&source);
    p.clip = std::move(clip);
    p.volumeScale = volumeScale;
    p.oneShot = oneShot;
    playbacks_.push_back(std::move(p));
}

void Mixer::Stop(const AudioSource& source) {
    // Runs backwards because Remove fills the gap with the last playback, which has then already
    // been looked at.
    for (size_t i = playbacks_.size(); i-- > 0;)
        if (Owns(playbacks_[i].source, source)) Remove(i);
}

void Mixer::SetPaused(const AudioSource& source, bool paused) {
    for (auto& p : playbacks_)
        if (Owns(p.source, source)) p.paused = paused;
}

bool Mixer::IsPlaying(const AudioSource& source) const {
    return std::any_of(playbacks_.begin(), playbacks_.end(),
                       [&](auto& p) { return !p.paused && Owns(p.source, source); });
}

double Mixer::Position(const AudioSource& source) const {
    const Playback* main = MainOf(source);
    return main ? main->position : 0.0;
}

void Mixer::Seek(const AudioSource& source, double seconds) {
    Playback* main = MainOf(source);
    if (!main) return;
    main->position = Mathf::Clamp(seconds, 0.0, static_cast<double>(main->clip->length()));
    // Without a voice the new position is enough: Mix starts the sound from there once it gets
    // one.
    if (main->voice >= 0) device_->Seek(main->voice, static_cast<int>(main->position * main->clip->frequency()));
}

int Mixer::voicesInUse() const { return device_ ? device_->voiceCount() - static_cast<int>(freeVoices_.size()) : 0; }

bool Mixer::Held(const Playback& p, const AudioSource& source, bool listenerPaused) const {
    return p.paused || (listenerPaused && !source.ignoreListenerPause);
}

void Mixer::Update(double deltaSeconds, const ListenerPose& listener, bool listenerPaused) {
    Advance(deltaSeconds, listenerPaused);
    if (device_) Mix(listener, listenerPaused);
}

void Mixer::Advance(double deltaSeconds, bool listenerPaused) {
    for (size_t i = playbacks_.size(); i-- > 0;) {
        Playback& p = playbacks_[i];
        const AudioSource* source = p.source.Get();
        if (!source) {
            Remove(i);
            continue;
        }
        if (Held(p, *source, listenerPaused)) continue;
        // Held sounds are passed over before this test, so one paused at birth stays fresh until
        // its first unpaused update.
        if (p.fresh) {
            p.fresh = false;
            continue;
        }
        p.position += deltaSeconds * PitchOf(*source);
        const double length = p.clip->length();
        if (p.position < length) continue;
        // The overshoot is kept: 9.9 s into a 10 s clip, 0.3 s more gives 10.2, which wraps to
        // 0.2. An empty clip is removed even when looping, as fmod by 0 gives NaN.
        if (!p.oneShot && source->loop && length > 0.0) p.position = std::fmod(p.position, length);
        else Remove(i);
    }
}

void Mixer::Mix(const ListenerPose& listener, bool listenerPaused) {
    for (auto& p : playbacks_) {
        // Advance has just removed the playbacks with a dead source, so Get() is not null here.
        const AudioSource& s = *p.source.Get();
        const SpatialMix mix =
            Spatialize(listener, s.transform()->position(), s.spatialBlend, s.minDistance, s.maxDistance);
        p.params.gain = s.mute ? 0.0f : Mathf::Clamp01(s.volume) * p.volumeScale * mix.gain;
        p.params.pitch = PitchOf(s);
        p.params.direction = mix.direction;
        p.params.loop = !p.oneShot && s.loop;
        // A muted or too quiet sound gives up its voice while its playhead runs on, so it comes
        // back at the right place.
        p.wantsVoice = !Held(p, s, listenerPaused) && p.params.gain > kInaudible && p.params.pitch > 0.0f &&
                       p.clip->samples() > 0;
    }
    RankForVoices();
    // Releases come before any start: with at most voiceCount() playbacks still wanting a voice,
    // freeVoices_ then has one for each that lacks it.
    for (auto& p : playbacks_)
        if (!p.wantsVoice) ReleaseVoice(p);
    for (auto& p : playbacks_) {
        if (!p.wantsVoice) continue;
        if (p.voice >= 0) {
            device_->Set(p.voice, p.params);
        } else {
            p.voice = freeVoices_.back();
            freeVoices_.pop_back();
            device_->Start(p.voice, p.clip, static_cast<int>(p.position * p.clip->frequency()), p.params);
        }
    }
}

// Leaves wantsVoice set on at most as many playbacks as the device has voices: the most
// important first, then the loudest. A sound that has a voice counts a little louder, so two
// of about the same loudness do not trade voices every frame.
void Mixer::RankForVoices() {
    ranking_.clear();
    for (size_t i = 0; i < playbacks_.size(); ++i)
        if (playbacks_[i].wantsVoice) ranking_.push_back(i);
    const auto voices = static_cast<size_t>(device_->voiceCount());
    if (ranking_.size() <= voices) return;
    // A sound with a voice at gain 0.4 counts as 0.5, so a rival of equal priority needs more than
    // 0.5 to displace it.
    auto loudness = [](const Playback& p) { return p.params.gain * (p.voice >= 0 ? 1.25f : 1.0f); };
    auto before = [&](size_t a, size_t b) {
        const Playback& pa = playbacks_[a];
        const Playback& pb = playbacks_[b];
        const int priorityA = pa.source->priority, priorityB = pb.source->priority;
        // The lower number is the more important one.
        if (priorityA != priorityB) return priorityA < priorityB;
        return loudness(pa) > loudness(pb);
    };
    std::nth_element(ranking_.begin(), ranking_.begin() + static_cast<std::ptrdiff_t>(voices), ranking_.end(), before);
    for (size_t r = voices; r < ranking_.size(); ++r) playbacks_[ranking_[r]].wantsVoice = false;
}

void Mixer::ReleaseVoice(Playback& p) {
    if (p.voice < 0) return;
    device_->Stop(p.voice);
    freeVoices_.push_back(p.voice);
    p.voice = -1;
}

// The voice lets go of the clip's buffer while this playback still holds the clip. The order of
// the list is not kept.
void Mixer::Remove(size_t index) {
    ReleaseVoice(playbacks_[index]);
    playbacks_[index] = std::move(playbacks_.back());
    playbacks_.pop_back();
}

}  // namespace Engine
