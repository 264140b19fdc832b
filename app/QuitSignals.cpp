/*
 * Splits the work in two: the handler just stores the signal number, and PollInput later logs and
 * quits from the frame, since neither belongs in a signal handler.
 */
#include "app/QuitSignals.h"

#include <atomic>
#include <csignal>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

namespace Quarlow::Projects::Ironhowl::App {
namespace {

// Lock-free, so the handler may set it.
std::atomic<int> g_caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int signal) { g_caught.store(signal); }

void Install(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

QuitSignals::QuitSignals() {
    g_caught = 0;
    // SA_RESETHAND restores the default action of the delivered signal.
    Install(OnQuitSignal, SA_RESETHAND);
}

QuitSignals::~QuitSignals() { Install(SIG_DFL, 0); }

void QuitSignals::PollInput() {
    // Reads and clears in one step, so a signal arriving in between is not lost.
    int signal = g_caught.exchange(0);
    if (signal == 0) return;
    Engine::Debug::Log(std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") + " received; quitting");
    Engine::Application::Quit(128 + signal);
}

}  // namespace Quarlow::Projects::Ironhowl::App
