#pragma once
// One row of the results table: its rank, name, destructions and score texts.
#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Text.h"

namespace Quarlow::Projects::Ironhowl::Match {

class RankPosition final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(RankPosition)

    Engine::Ref<Engine::Text> textRank;
    Engine::Ref<Engine::Text> textName;
    Engine::Ref<Engine::Text> textDestructions;
    Engine::Ref<Engine::Text> textScores;
};

}  // namespace Quarlow::Projects::Ironhowl::Match
