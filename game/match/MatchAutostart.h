#pragma once
// Starts one match without the menu as soon as the boot is ready (the command line's --match
// and the demo). Lives on a hidden host that survives scene changes and removes itself once the
// match is loading.
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/runtime/Component.h"

namespace Quarlow::Projects::Ironhowl::Match {

class MatchAutostart final : public Engine::Component {
public:
    IRONHOWL_COMPONENT(MatchAutostart)
    using FailureAction = std::function<void(const std::string& why)>;

    // Catalog ids; an absent one is drawn from the catalog at random.
    struct Choice {
        std::optional<int> carId;
        std::optional<int> arenaId;
    };

    // onFailed (after the error is logged) when the match cannot start.
    static MatchAutostart* Install(Choice choice, FailureAction onFailed = nullptr);

    void Update() override;

private:
    void Fail(const std::string& why);

    Choice choice_;
    FailureAction onFailed_;
    double bootDeadline_ = 0.0;  // steady-clock seconds
};

}  // namespace Quarlow::Projects::Ironhowl::Match
