// Core::Classes::Project: the running edition and the graphics quality.
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Application.h"
#include "game/config/Core.h"
#include "game/menu/PrefKeys.h"
#include "game/menu/Saves.h"

namespace Quarlow::Projects::Ironhowl {

namespace {
// Setter and getter both go through here, so they use the same key.
Saves::SaveInt StoredQuality() { return Saves::SaveInt(std::string(PrefKeys::Quality)); }
}  // namespace

Enums::Version Core::Classes::Project::version() const {
    // Only an exact match means PAID; every other id counts as FREE.
    return Engine::Application::identifier() == m_androidIDPaid ? Enums::Version::PAID : Enums::Version::FREE;
}

ApplicationIdentifier Core::Classes::Project::identifier() const {
    // The Apple id is chosen by version(), so both ids belong to one edition.
    return {Engine::Application::identifier(), version() == Enums::Version::PAID ? m_appleIDPaid : m_appleIDFree};
}

void Core::Classes::Project::QualitySet(int value) const {
    StoredQuality().Set(value);
    // Reads the level back, so the engine gets what the store returns; the recheck comes last,
    // once the new level is applied.
    Engine::QualitySettings::SetQualityLevel(QualityGet());
    if (showroomLensFlareRecheck) showroomLensFlareRecheck();
}

int Core::Classes::Project::QualityGet() const { return StoredQuality().Get(); }

}  // namespace Quarlow::Projects::Ironhowl
