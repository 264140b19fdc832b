/*
 * Holds the application's identity, quit request and screen settings in file-level variables
 * behind static accessors. Configure replaces the identity as a whole and has to run before
 * deviceUniqueIdentifier, which mixes the identifier in. Quit only records a request and returns;
 * the code that runs the program has to poll IsQuitRequested.
 */
#include "engine/runtime/Application.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

namespace Engine {
namespace {
ApplicationInfo g_info;
std::atomic<bool> g_quit{false};
std::atomic<int> g_exitCode{0};
bool g_runInBackground = false;
int g_sleepTimeout = Screen::SystemSetting;
int g_screenWidth = 1280;
int g_screenHeight = 720;

// FNV-1a, with the seed mixed into the starting value so that one text can give two different
// hashes.
uint64_t Fnv1a(std::string_view text, uint64_t seed) {
    uint64_t h = 14695981039346656037ull ^ seed;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

void Application::Configure(ApplicationInfo info) { g_info = std::move(info); }
const ApplicationInfo& Application::Info() { return g_info; }

std::string Application::deviceUniqueIdentifier() {
    std::string machine;
    // The first file that yields a word wins; with neither, machines share a fixed fallback name.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        if (in >> machine) break;
    }
    if (machine.empty()) machine = "unknown-machine";
    std::string salted = machine + "/" + g_info.identifier;
    char out[33];
    // Two hashes of 16 hex digits each, plus the terminating null, fill the 33 bytes exactly.
    std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(Fnv1a(salted, 0)),
                  static_cast<unsigned long long>(Fnv1a(salted, 0x9e3779b97f4a7c15ull)));
    return out;
}

void Application::Quit(int exitCode) {
    // The code is stored before the flag, so a thread that sees the request also sees its exit
    // code.
    g_exitCode = exitCode;
    g_quit = true;
}
bool Application::IsQuitRequested() { return g_quit; }
int Application::ExitCode() { return g_exitCode; }
void Application::ResetQuit() {
    g_quit = false;
    g_exitCode = 0;
}

bool Application::runInBackground() { return g_runInBackground; }
void Application::SetRunInBackground(bool value) { g_runInBackground = value; }

int Screen::width() { return g_screenWidth; }
int Screen::height() { return g_screenHeight; }
void Screen::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        g_screenWidth = width;
        g_screenHeight = height;
    }
}
int Screen::sleepTimeout() { return g_sleepTimeout; }
void Screen::SetSleepTimeout(int value) { g_sleepTimeout = value; }

}  // namespace Engine
