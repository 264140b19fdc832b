#pragma once
// The loading steps both bundle stores share: where a bundle file lives, the one-after-another
// load of a list with progress in equal shares, and following an engine load request to its end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/runtime/Routine.h"

namespace Quarlow::Utils {

using Action = std::function<void()>;
using Progress = std::function<void(float)>;

// The bundle file of a key in the streaming-assets folder: the key is the file name.
std::string StreamingAssetsFile(const std::string& bundleKey);

// Loads one bundle with its own progress 0..1, then calls onDone.
using LoadOne = std::function<void(const std::string& bundleKey, Progress onLoading, Action onDone)>;

// Loads keys[index], keys[index + 1], ... strictly in turn; while bundle i is at p the overall
// progress is (i + p) ÷ count. onLoading and onComplete may be empty; onLoading is then never
// called. Bundles that complete at once (already loaded) make the whole list complete in this call.
void LoadBundleQueue(std::vector<std::string> keys, int index, LoadOne loadOne, Progress onLoading, Action onComplete);

// Once a frame while the request's progress is below 1: onLoading(progress) (when given); then
// waits, frame by frame, until the request is done.
Engine::Routine AwaitBundleRequest(std::shared_ptr<Engine::AssetBundleCreateRequest> request, Progress onLoading);

}  // namespace Quarlow::Utils
