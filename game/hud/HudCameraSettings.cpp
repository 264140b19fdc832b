// The pause screen's camera and audio settings. The three camera sliders set the chase camera's
// distance, height and look-at height within fixed ranges and store them; the default-camera
// toggle reads "on" exactly while the camera sits at the followed car's standard values, and
// clicking it (possible only once a slider moved away) puts the standard values back.
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Mathf.h"
#include "engine/prefs/Prefs.h"
#include "game/cameras/VeltraCarCamera.h"
#include "game/hud/UIManager.h"
#include "game/match/AudioManager.h"
#include "game/menu/PrefKeys.h"
#include "game/menu/Saves.h"
#include "game/vehicle/VeltraCarControllerV2.h"

namespace Quarlow::Projects::Ironhowl::Hud {
namespace {

using Cameras::VeltraCarCamera;
using Match::AudioManager;
namespace Mathf = Engine::Mathf;

// Values this close count as the standard camera: a slider round trip (value → fraction →
// value) does not give back the very same float.
constexpr float kSameValue = 1e-3f;

bool Same(float a, float b) { return std::fabs(a - b) <= kSameValue; }

float Fraction(float value, float min, float max) { return max != min ? (value - min) / (max - min) : 0.0f; }

// A stored camera value inside its range; nothing when absent or not a number.
std::optional<float> StoredCamValue(std::string_view key, float min, float max) {
    if (!Engine::Prefs::HasKey(key)) return std::nullopt;
    const float value = Engine::Prefs::GetFloat(key);
    if (!std::isfinite(value)) return std::nullopt;
    return Mathf::Clamp(value, Mathf::Min(min, max), Mathf::Max(min, max));
}

void StoreIfMissing(std::string_view key, float value) {
    if (!Engine::Prefs::HasKey(key)) Engine::Prefs::SetFloat(key, value);
}

void ListenTo(const Engine::Ref<Engine::Slider>& slider, UIManager& hud, void (UIManager::*handler)(float)) {
    if (Engine::Slider* s = slider.Get()) s->onValueChanged.AddListener([&hud, handler](float v) { (hud.*handler)(v); });
}

}  // namespace

void UIManager::ConnectSliders() {
    ListenTo(DistanceSlider, *this, &UIManager::SliderDistance);
    ListenTo(HeightSlider, *this, &UIManager::SliderHeight);
    ListenTo(AngleSlider, *this, &UIManager::SliderAngle);
    ListenTo(MusicsSlider, *this, &UIManager::SliderMusic);
    ListenTo(SoundsSlider, *this, &UIManager::SliderSounds);
    // Shown only: the camera takes its values when the match starts (StartMatch), once the
    // followed car's standard values are known.
    const struct {
        const Ref<Engine::Slider>& slider;
        std::string_view key;
        float min, max;
    } cameraSliders[] = {{DistanceSlider, PrefKeys::SetCamD, SetCamD1, SetCamD2},
                         {HeightSlider, PrefKeys::SetCamH, SetCamH1, SetCamH2},
                         {AngleSlider, PrefKeys::SetCamA, SetCamA1, SetCamA2}};
    for (const auto& [slider, key, min, max] : cameraSliders)
        if (Engine::Slider* s = slider.Get())
            if (const auto stored = StoredCamValue(key, min, max)) s->SetValueWithoutNotify(Fraction(*stored, min, max));
    if (Engine::Slider* music = MusicsSlider.Get()) music->SetValueWithoutNotify(AudioManager::VolumeMusic());
    if (Engine::Slider* sounds = SoundsSlider.Get()) sounds->SetValueWithoutNotify(AudioManager::VolumeSound());
}

void UIManager::ConnectToggles() {
    if (Engine::Toggle* toggle = DefaultCamToggle.Get()) {
        toggle->onValueChanged.AddListener([this](bool on) { ToggleCamEnabled(on); });
        toggle->SetIsOnWithoutNotify(GetStoredBool(PrefKeys::DefaultCam, true));
    }
    const bool slowMotion = GetStoredBool(PrefKeys::IsSlowMotion, true);
    if (Engine::Toggle* toggle = SlowMotionToggle.Get()) {
        toggle->onValueChanged.AddListener([this](bool on) { ToggleSlowMotion(on); });
        toggle->SetIsOnWithoutNotify(slowMotion);
    }
    if (VeltraCarCamera* camera = VeltraCarCamera::instance()) camera->enableSlowMotion = slowMotion;
}

void UIManager::SliderDistance(float value) {
    DistanceCam = Mathf::Lerp(SetCamD1, SetCamD2, value);
    if (VeltraCarCamera* camera = VeltraCarCamera::instance()) camera->distance = DistanceCam;
    onChangeDefaultCamSettings();
    Engine::Prefs::SetFloat(PrefKeys::SetCamD, DistanceCam);
}

void UIManager::SliderHeight(float value) {
    HeightCam = Mathf::Lerp(SetCamH1, SetCamH2, value);
    if (VeltraCarCamera* camera = VeltraCarCamera::instance()) camera->height = HeightCam;
    onChangeDefaultCamSettings();
    Engine::Prefs::SetFloat(PrefKeys::SetCamH, HeightCam);
}

void UIManager::SliderAngle(float value) {
    AngleCam = Mathf::Lerp(SetCamA1, SetCamA2, value);
    if (VeltraCarCamera* camera = VeltraCarCamera::instance()) camera->heightOffset = AngleCam;
    onChangeDefaultCamSettings();
    Engine::Prefs::SetFloat(PrefKeys::SetCamA, AngleCam);
}

void UIManager::SliderMusic(float value) { AudioManager::SetMusicVolume(value); }

void UIManager::SliderSounds(float value) {
    AudioManager::SetSoundVolume(value);
    if (VeltraCarCamera* camera = VeltraCarCamera::instance()) camera->onChangeSoundVolume();
}

void UIManager::onChangeDefaultCamSettings() {
    const VeltraCarCamera* camera = VeltraCarCamera::instance();
    Engine::Toggle* toggle = DefaultCamToggle.Get();
    if (!camera || !toggle) return;
    const bool standard = Same(camera->distance, SetCamD) && Same(camera->height, SetCamH) && Same(camera->heightOffset, SetCamA);
    toggle->interactable = !standard;
    toggle->SetIsOn(standard);
}

void UIManager::ToggleCamEnabled(bool on) {
    ReadCarCameraSettings();
    if (on && hasStandard_) {
        // The camera takes the standard values themselves: a car's standard may lie outside a
        // slider's range, where the slider can only show its end.
        CameraSettingsStandart();
        ShowCameraValues(SetCamD, SetCamH, SetCamA);
        Engine::Prefs::SetFloat(PrefKeys::SetCamD, SetCamD);
        Engine::Prefs::SetFloat(PrefKeys::SetCamH, SetCamH);
        Engine::Prefs::SetFloat(PrefKeys::SetCamA, SetCamA);
        onChangeDefaultCamSettings();
    }
    SetStoredBool(PrefKeys::DefaultCam, on);
}

void UIManager::ToggleSlowMotion(bool on) {
    if (VeltraCarCamera* camera = VeltraCarCamera::instance()) camera->enableSlowMotion = on;
    SetStoredBool(PrefKeys::IsSlowMotion, on);
}

void UIManager::ReadCarCameraSettings() {
    const VeltraCarCamera* camera = VeltraCarCamera::instance();
    const Vehicle::VeltraCarControllerV2* car = camera ? camera->playerController.Get() : nullptr;
    if (!car || !std::isfinite(car->CamSetD) || !std::isfinite(car->CamSetH) || !std::isfinite(car->CamSetA)) return;
    SetCamD = car->CamSetD;
    SetCamH = car->CamSetH;
    SetCamA = car->CamSetA;
    hasStandard_ = true;
    StoreIfMissing(PrefKeys::SetCamD, SetCamD);
    StoreIfMissing(PrefKeys::SetCamH, SetCamH);
    StoreIfMissing(PrefKeys::SetCamA, SetCamA);
}

void UIManager::CameraSettingsStandart() {
    ReadCarCameraSettings();
    VeltraCarCamera* camera = VeltraCarCamera::instance();
    if (!camera || !hasStandard_) return;  // no car has told its standard values yet
    camera->distance = SetCamD;
    camera->height = SetCamH;
    camera->heightOffset = SetCamA;
}

void UIManager::CameraSettingsSaved() {
    VeltraCarCamera* camera = VeltraCarCamera::instance();
    if (!camera) return;
    // A value never stored (or unreadable) stays at the standard, or where the camera has it.
    camera->distance = StoredCamValue(PrefKeys::SetCamD, SetCamD1, SetCamD2).value_or(hasStandard_ ? SetCamD : camera->distance);
    camera->height = StoredCamValue(PrefKeys::SetCamH, SetCamH1, SetCamH2).value_or(hasStandard_ ? SetCamH : camera->height);
    camera->heightOffset =
        StoredCamValue(PrefKeys::SetCamA, SetCamA1, SetCamA2).value_or(hasStandard_ ? SetCamA : camera->heightOffset);
}

void UIManager::OnChangeCarCameraSettings() {
    const Engine::Toggle* toggle = DefaultCamToggle.Get();
    if (!toggle || toggle->isOn()) CameraSettingsStandart();
    else CameraSettingsSaved();
}

void UIManager::ShowCameraSettings() {
    OnChangeCarCameraSettings();
    const VeltraCarCamera* camera = VeltraCarCamera::instance();
    if (!camera) return;
    ShowCameraValues(camera->distance, camera->height, camera->heightOffset);
    onChangeDefaultCamSettings();
}

void UIManager::ShowCameraValues(float distance, float height, float angle) {
    DistanceCam = distance;
    HeightCam = height;
    AngleCam = angle;
    if (Engine::Slider* s = DistanceSlider.Get()) s->SetValueWithoutNotify(Fraction(distance, SetCamD1, SetCamD2));
    if (Engine::Slider* s = HeightSlider.Get()) s->SetValueWithoutNotify(Fraction(height, SetCamH1, SetCamH2));
    if (Engine::Slider* s = AngleSlider.Get()) s->SetValueWithoutNotify(Fraction(angle, SetCamA1, SetCamA2));
}

}  // namespace Quarlow::Projects::Ironhowl::Hud
