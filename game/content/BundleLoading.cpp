/*
 * Turns a list of bundle keys into a chain of loads, where each bundle's completion callback
 * starts the next one, and lets a coroutine follow one engine request.
 */
#include "game/content/BundleLoading.h"

#include "engine/runtime/Application.h"

namespace Quarlow::Utils {

std::string StreamingAssetsFile(const std::string& bundleKey) {
    return Engine::Application::streamingAssetsPath().string() + "/" + bundleKey;
}

void LoadBundleQueue(std::vector<std::string> keys, int index, LoadOne loadOne, Progress onLoading, Action onComplete) {
    const int count = static_cast<int>(keys.size());
    if (index >= count) {  // an empty list has nothing to wait for
        if (onComplete) onComplete();
        return;
    }
    Progress share;
    // With 4 bundles, the one at index 1 being half loaded reports (1 + 0.5) / 4 = 0.375.
    if (onLoading)
        share = [onLoading, index, count](float p) { onLoading((static_cast<float>(index) + p) / static_cast<float>(count)); };
    // Copied out first, because the same call moves keys into the callback and the order in which
    // arguments are evaluated is not fixed.
    const std::string key = keys[index];
    loadOne(key, std::move(share), [keys = std::move(keys), index, loadOne, onLoading, onComplete]() {
        LoadBundleQueue(keys, index + 1, loadOne, onLoading, onComplete);
    });
}

Engine::Routine AwaitBundleRequest(std::shared_ptr<Engine::AssetBundleCreateRequest> request, Progress onLoading) {
    while (request->progress < 1.0f) {
        if (onLoading) onLoading(request->progress);
        co_await Engine::NextFrame{};
    }
    while (!request->isDone) co_await Engine::NextFrame{};
}

}  // namespace Quarlow::Utils
