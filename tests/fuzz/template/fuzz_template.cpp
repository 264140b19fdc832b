// libFuzzer target: any bytes loaded as a template (and as a scene) and instantiated twice in a
// headless Runtime. Loading must warn and refuse, or build what it can; never crash or throw.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "tests/fuzz/template/FuzzTypes.h"

namespace {
Engine::Runtime* g_runtime = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetConsoleOutput(false);
    Engine::Resources::SetRoot("/nonexistent/ironhowl-fuzz");  // asset references find nothing
    FuzzTypes::Register();
    g_runtime = new Engine::Runtime();  // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    auto asTemplate = Engine::AssetLoaders::Load(bytes, {"fuzz/input.json", "fuzz input.json", {}});
    if (auto tmpl = std::dynamic_pointer_cast<Engine::TemplateAsset>(asTemplate)) {
        Engine::Object::Destroy(tmpl->Instantiate());
        Engine::Object::Destroy(tmpl->Instantiate(Engine::Vector3(1, 2, 3), Engine::Quaternion::Euler(0, 90, 0)));
    }
    auto asScene = Engine::AssetLoaders::Load(bytes, {"fuzz/input.scene", "fuzz input.scene", {}});
    if (auto scene = std::dynamic_pointer_cast<Engine::SceneAsset>(asScene))
        for (Engine::GameObject* root : scene->Instantiate()) Engine::Object::Destroy(root);
    g_runtime->RunFrame();  // awakes, starts, and flushes the destroys
    return 0;
}
