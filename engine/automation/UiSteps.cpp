/*
 * Adds the steps that act on UI objects or check their text. Each factory reads its arguments
 * while the script line is parsed and captures them by value in a callable; the object itself is
 * looked up when the step ticks. Failures are reported as "expected ..., found ...", with the
 * helpers at the top supplying what was found. The touch and lift steps work through the run's
 * input system and share only the finger id.
 */
#include "engine/automation/UiSteps.h"

#include "engine/automation/AutomationRunner.h"
#include "engine/automation/ObjectLookup.h"
#include "engine/automation/ScriptError.h"
#include "engine/automation/StepHelpers.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiAutomation.h"

namespace Engine {

namespace {

std::string NoUiObject(const std::string& name) {
    return "expected a UI object '" + name + "', found " + DescribeObjectState(name);
}

// What the pointer reaches at the object's centre, for a click that went elsewhere.
std::string TopmostAt(GameObject* object) {
    EventSystem* events = EventSystem::current();
    // Without a current event system the list stays empty and the answer is "nothing".
    const auto hits = events ? events->RaycastAll(UiAutomation::ScreenCenter(object)) : std::vector<RaycastResult>{};
    return hits.empty() ? "nothing" : "'" + hits.front().gameObject->name() + "'";
}

// Text that was read comes back in quotes and a missing object's state without them, so a message
// can't confuse the two.
std::string TextOf(const std::string& name) {
    GameObject* object = UiAutomation::Find(name);
    return object ? QuoteForScript(UiAutomation::ReadText(object)) : DescribeObjectState(name);
}

// The comparison is exact and case-sensitive. A missing object counts as not showing the text,
// even when the expected text is empty, so a wait carries on until the object appears.
bool ShowsText(const std::string& name, const std::string& text) {
    GameObject* object = UiAutomation::Find(name);
    return object && UiAutomation::ReadText(object) == text;
}

// Fingers are numbered from 0, as a touchscreen numbers them; negative ids are the UI's own pointers.
int FingerId(StepArgs& args) {
    const int finger = args.Int("a finger id");
    // Int accepts negative numbers, so the range is checked here, while the line is parsed and not
    // when the step runs.
    if (finger < 0) throw ScriptError("a finger id is 0 or more, got " + std::to_string(finger));
    return finger;
}

void RegisterPointerSteps() {
    AutomationRunner::RegisterStep("click", [](StepArgs& args) {
        std::string name = args.Text("a UI object name or path");
        return MakeInstantStep([name](StepContext&) {
            // Looking the object up on the tick lets a click name something that didn't exist when
            // the line was parsed.
            GameObject* object = UiAutomation::Find(name);
            if (!object) return StepResult::Failed(NoUiObject(name));
            // Taken before the click, because the click's handlers may hide or move things and the
            // message would then name the wrong object.
            const std::string topmost = TopmostAt(object);
            return StepResult::Check(UiAutomation::Click(object),
                                     "expected the click to reach '" + name + "', found " + topmost + " on top");
        });
    });
    AutomationRunner::RegisterStep("drag", [](StepArgs& args) {
        std::string name = args.Text("a UI object name or path");
        // The braces matter: a braced list is evaluated left to right, so the horizontal word is
        // read first. Function-style parentheses on a constructor would leave that order open.
        const Vector2 delta{args.Float("a horizontal distance in pixels"), args.Float("a vertical distance in pixels")};
        return MakeInstantStep([name, delta](StepContext&) {
            GameObject* object = UiAutomation::Find(name);
            if (!object) return StepResult::Failed(NoUiObject(name));
            const Vector2 from = UiAutomation::ScreenCenter(object);
            // With the centre at (100, 200), "drag NAME 30 -10" ends at (130, 190).
            UiAutomation::Drag(from, from + delta);
            return StepResult::Done();
        });
    });
    // Fingers go through the input system like a touchscreen's, so the UI and every touch reader see them.
    AutomationRunner::RegisterStep("touch", [](StepArgs& args) {
        const int finger = FingerId(args);
        std::string name = args.Text("a UI object name or path");
        return MakeInstantStep([finger, name](StepContext& context) {
            // The input system comes with the context, so its absence can only be noticed on the
            // tick.
            if (!context.input) return StepResult::Failed("expected an input system, found none in this run");
            GameObject* object = UiAutomation::Find(name);
            if (!object) return StepResult::Failed(NoUiObject(name));
            context.input->TouchBegin(finger, UiAutomation::ScreenCenter(object));
            return StepResult::Done();
        });
    });
    AutomationRunner::RegisterStep("lift", [](StepArgs& args) {
        const int finger = FingerId(args);
        return MakeInstantStep([finger](StepContext& context) {
            if (!context.input) return StepResult::Failed("expected an input system, found none in this run");
            // The finger is lifted at its own last position, wherever it has moved since it
            // touched down. Returning right after TouchEnd keeps the loop from going on over
            // touches that the call may have changed.
            for (const Touch& touch : context.input->Touches())
                if (touch.fingerId == finger) {
                    context.input->TouchEnd(finger, touch.position);
                    return StepResult::Done();
                }
            return StepResult::Failed("expected finger " + std::to_string(finger) + " on the screen, found none");
        });
    });
    AutomationRunner::RegisterStep("type", [](StepArgs& args) {
        std::string text = args.Text("the text to type");
        return MakeInstantStep([text](StepContext&) {
            return StepResult::Check(UiAutomation::Type(text),
                                     "expected a selected input field to type into, found none");
        });
    });
}

void RegisterTextSteps() {
    AutomationRunner::RegisterStep("wait text", [](StepArgs& args) {
        std::string name = args.Text("a UI object name or path");
        std::string text = args.Text("the text it shows");
        // "timeout 5" gives 5 seconds, and leaving it out gives 30. A quoted "timeout" isn't the
        // keyword; it stays unread and is rejected as a leftover word.
        const double timeout = args.Keyword("timeout") ? args.NonNegative("a time-out in seconds") : kDefaultWaitTimeout;
        return MakeWaitStep([name, text](StepContext&) { return ShowsText(name, text); }, timeout,
                            [name, text](StepContext&) {
                                // Runs only on a time-out, so the text is read again then and the
                                // message shows its latest value.
                                return "expected " + QuoteForScript(text) + " on '" + name + "', found " + TextOf(name);
                            });
    });
    AutomationRunner::RegisterStep("expect text", [](StepArgs& args) {
        std::string name = args.Text("a UI object name or path");
        std::string text = args.Text("the text it shows");
        // One look, with no waiting: text that appears a frame later fails here, where "wait text"
        // would catch it. The message is built even when the check passes.
        return MakeInstantStep([name, text](StepContext&) {
            return StepResult::Check(ShowsText(name, text),
                                     "expected " + QuoteForScript(text) + " on '" + name + "', found " + TextOf(name));
        });
    });
}

}  // namespace

void RegisterUiObjectSteps() {
    RegisterPointerSteps();
    RegisterTextSteps();
}

void RegisterUiSteps() {
    RegisterUiObjectSteps();
    RegisterScreenshotSteps();
}

}  // namespace Engine
