#pragma once
// The baked "extentions" bundle opened directly, the types its content needs, and a counter of
// warnings and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/match/MatchTypes.h"

namespace Quarlow::Testing {

inline void RegisterContentTypes() {
    Engine::RenderTypes::Register();
    Engine::RegisterAudioTypes();
    Projects::Ironhowl::Effects::RegisterTypes();
    Projects::Ironhowl::Match::RegisterTypes();
}

inline std::filesystem::path BakedExtentions() {
    return std::filesystem::path(IRONHOWL_BAKED_CONTENT_DIR) / "extentions";
}
// The built-in resources, where the effects' materials are.
inline std::filesystem::path BakedResources() { return std::filesystem::path(IRONHOWL_BAKED_CONTENT_DIR) / "resources"; }

// Warnings and errors logged while it lives, console kept quiet.
class ProblemLog {
public:
    ProblemLog() {
        Engine::Debug::SetConsoleOutput(false);
        id_ = Engine::Debug::AddListener([this](const Engine::LogEntry& e) {
            if (e.type == Engine::LogType::Warning || e.type == Engine::LogType::Error) messages.push_back(e.message);
        });
    }
    ~ProblemLog() {
        Engine::Debug::RemoveListener(id_);
        Engine::Debug::SetConsoleOutput(true);
    }
    std::vector<std::string> messages;

private:
    int id_;
};

}  // namespace Quarlow::Testing
