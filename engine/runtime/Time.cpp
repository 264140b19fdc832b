/*
 * Gives static access to the current runtime's time state, looked up again on each call. Inside a
 * fixed step, deltaTime and time switch to fixed-step values, so the same hook code works in both
 * loops.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {
// Before a Runtime exists (static set-up, tools) time reads as the start of a run.
TimeState& State() {
    // Values set here do not carry over to a Runtime made later, which starts from its own
    // defaults.
    static TimeState idle;
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->time() : idle;
}
}  // namespace

float Time::deltaTime() {
    TimeState& s = State();
    // A hook can set the scale to zero while steps are still left in the accumulator; those steps
    // then read a delta of 0.
    return s.inFixedStep ? s.fixedDeltaTime * (s.timeScale > 0.0f ? 1.0f : 0.0f) : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedUnscaledDeltaTime() {
    TimeState& s = State();
    // At scale 0.5, a 0.02 step spans 0.04 unscaled seconds. Scale zero is kept out of the
    // division.
    return s.timeScale > 0.0f ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
}
// The lower bound keeps the number of steps per frame finite.
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::time() {
    TimeState& s = State();
    return s.inFixedStep ? s.fixedTime : s.time;
}
double Time::unscaledTime() { return State().unscaledTime; }
double Time::fixedTime() { return State().fixedTime; }
double Time::realtimeSinceStartup() {
    Runtime* runtime = Runtime::Current();
    // On the virtual clock this is the value stored at the start of the frame.
    return runtime && !runtime->options().virtualClock ? runtime->ClockNow() : State().realtime;
}
int64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace Engine
