#pragma once
// SIGINT and SIGTERM end the run cleanly: the frame in progress finishes, then the game quits
// with 128 + the signal number (130, 143) and shuts down as after any quit. A second signal
// kills at once, for a frame that never ends.
#include "engine/runtime/Runtime.h"

namespace Quarlow::Projects::Ironhowl::App {

class QuitSignals : public Engine::EngineSystem {
public:
    QuitSignals();            // installs the handlers
    ~QuitSignals() override;  // restores the defaults
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    void PollInput() override;
};

}  // namespace Quarlow::Projects::Ironhowl::App
