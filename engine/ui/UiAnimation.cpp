/*
 * Plays named animations as changes to a saved base pose. Play saves the pose if none is held,
 * Update advances the clocks, and Apply rebuilds the pose from the base each time, so effects
 * combine without drifting.
 */
#include "engine/ui/UiAnimation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

int UiAnimation::KindOf(std::string_view name) {
    // In the order of Kind, so the index found is also the enum value.
    constexpr std::string_view kNames[KindCount] = {"pulse", "idle", "rotate", "shake"};
    for (int k = 0; k < KindCount; ++k)
        if (kNames[k] == name) return k;
    return -1;
}

void UiAnimation::Play(std::string_view name) {
    const int kind = KindOf(name);
    if (kind < 0) {
        Debug::LogWarning("UiAnimation on '" + gameObject()->name() + "': no animation named '" + std::string(name) + "'");
        return;
    }
    // Saved only by the first animation; a later one would capture an object that is already
    // displaced.
    if (!posed_) {
        baseAnchored_ = rectTransform()->anchoredPosition;
        baseScale_ = transform()->localScale();
        baseRotation_ = transform()->localRotation();
        posed_ = true;
    }
    playing_[kind] = true;
    elapsed_[kind] = 0.0f;
}

void UiAnimation::Stop(std::string_view name) {
    const int kind = KindOf(name);
    if (kind < 0 || !playing_[kind]) return;
    playing_[kind] = false;
    Apply();
}

void UiAnimation::StopAll() {
    for (bool& p : playing_) p = false;
    Apply();
}

bool UiAnimation::IsPlaying(std::string_view name) const {
    const int kind = KindOf(name);
    return kind >= 0 && playing_[kind];
}

void UiAnimation::Update() {
    if (!posed_) return;
    for (int k = 0; k < KindCount; ++k)
        if (playing_[k]) elapsed_[k] += Time::unscaledDeltaTime();
    // Ended before Apply, so that the same call puts the object back if nothing else plays.
    if (playing_[Shake] && elapsed_[Shake] >= shakeDuration) playing_[Shake] = false;
    Apply();
}

void UiAnimation::Apply() {
    if (!posed_) return;
    constexpr float kTau = 2.0f * Mathf::PI;
    Vector2 offset;
    float scale = 1.0f, angle = 0.0f;
    // Starts at the base scale and peaks half a period in, where the cosine is -1: with pulseScale
    // 0.08 the factor is 1.08.
    if (playing_[Pulse]) scale += pulseScale * 0.5f * (1.0f - std::cos(kTau * pulseFrequency * elapsed_[Pulse]));
    if (playing_[Idle]) offset.y += idleAmplitude * std::sin(kTau * idleFrequency * elapsed_[Idle]);
    if (playing_[Rotate]) angle = rotateSpeed * elapsed_[Rotate];
    if (playing_[Shake]) {
        // Fades linearly: 0.1 s into a 0.4 s shake, 0.75 of the amplitude is left.
        const float fade = 1.0f - Mathf::Clamp01(elapsed_[Shake] / shakeDuration);
        offset.x += shakeAmplitude * fade * std::sin(kTau * shakeFrequency * elapsed_[Shake]);
    }
    rectTransform()->anchoredPosition = baseAnchored_ + offset;
    transform()->SetLocalScale(baseScale_ * scale);
    transform()->SetLocalRotation(baseRotation_ * Quaternion::Euler(0.0f, 0.0f, Mathf::Repeat(angle, 360.0f)));
    // The base pose has just been written back, so it can be dropped; the next Play saves a fresh
    // one.
    if (std::none_of(std::begin(playing_), std::end(playing_), [](bool p) { return p; })) posed_ = false;
}

}  // namespace Engine
