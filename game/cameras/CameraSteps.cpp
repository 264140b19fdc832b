/*
 * Adds an automation step that compares one reading of the chase camera with an expected number.
 * Parsing picks a row of the quantity table by name, then takes the operator and the number, and
 * the instant step keeps copies of them. The camera is looked up only when the step runs, so it
 * need not exist at parse time; a missing camera or reading fails the step with a message.
 */
#include "game/cameras/CameraSteps.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "engine/automation/AutomationRunner.h"
#include "engine/automation/Comparison.h"
#include "engine/automation/StepHelpers.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "game/cameras/VeltraCamManager.h"
#include "game/cameras/VeltraCarCamera.h"

namespace Quarlow::Projects::Ironhowl::Cameras {

namespace {

using Engine::StepResult;

// A reading of the chase camera; nothing when the scene has none (or it follows no car, for the
// readings about the car).
struct Quantity {
    std::string_view name;
    // An empty result means the reading could not be taken, which differs from a reading of 0. A
    // plain function pointer is enough, as the readers capture nothing.
    std::optional<double> (*read)(const VeltraCarCamera& chase);
};

// The size must match the number of rows: a spare entry would have an empty name and a null read.
const std::array<Quantity, 5> kQuantities = {{
    {"mode",
     [](const VeltraCarCamera&) -> std::optional<double> {
         // The view number is held by the view switcher, so this reader ignores the camera it is
         // given.
         if (const VeltraCamManager* modes = VeltraCamManager::instance()) return modes->cameraChangeCount;
         return std::nullopt;
     }},
    {"fov",
     [](const VeltraCarCamera& chase) -> std::optional<double> {
         if (const Engine::Camera* camera = chase.gameObject()->GetComponent<Engine::Camera>()) return camera->fieldOfView;
         return std::nullopt;
     }},
    {"position", [](const VeltraCarCamera& chase) -> std::optional<double> { return static_cast<int>(chase.cameraPosition); }},
    {"distance",
     [](const VeltraCarCamera& chase) -> std::optional<double> {
         if (!chase.playerTransform) return std::nullopt;
         return Engine::Vector3::Distance(chase.transform()->position(), chase.playerTransform->position());
     }},
    {"live",
     [](const VeltraCarCamera& chase) -> std::optional<double> {
         if (!chase.playerTransform) return std::nullopt;
         // Goes by the followed object's tag alone: 1 for Player, 0 for any other.
         return chase.playerTransform->gameObject()->CompareTag("Player") ? 1.0 : 0.0;
     }},
}};

std::unique_ptr<Engine::Step> ExpectCamera(Engine::StepArgs& args) {
    std::array<std::string_view, kQuantities.size()> names;
    // Names are copied in table order, so the index of the chosen name is also the index of its
    // row.
    std::transform(kQuantities.begin(), kQuantities.end(), names.begin(), [](const Quantity& q) { return q.name; });
    const Quantity quantity = kQuantities[args.Choice("a camera quantity", names)];
    const Engine::Comparison op = Engine::ParseComparison(args, false);
    const double expected = args.Number("a number");
    // Captured by value, because the step runs after this function and its locals are gone.
    return Engine::MakeInstantStep([=](Engine::StepContext&) {
        const std::string wanted = std::string(quantity.name) + " " +
                                   Engine::DescribeExpectation(op, Engine::FormatFloat(static_cast<float>(expected)));
        const VeltraCarCamera* chase = VeltraCarCamera::instance();
        if (!chase) return StepResult::Failed(wanted + ", found no chase camera");
        const std::optional<double> found = quantity.read(*chase);
        if (!found) return StepResult::Failed(wanted + ", found no view switcher or no followed car");
        // The comparison gets the double values; only the message narrows them to float.
        return StepResult::Check(Engine::Compare(*found, op, expected),
                                 wanted + ", found " + Engine::FormatFloat(static_cast<float>(*found)));
    });
}

}  // namespace

void RegisterCameraSteps() {
    Engine::AutomationRunner::RegisterStep("expect camera", [](Engine::StepArgs& args) { return ExpectCamera(args); });
}

}  // namespace Quarlow::Projects::Ironhowl::Cameras
