/*
 * Gives assets ids from a shared atomic counter and queues the ids of destroyed ones until
 * TakeReleased swaps the queue for an empty one.
 */
#include "engine/render/GpuAsset.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

std::atomic<uint64_t> g_nextAssetId{1};
// Assets may die on worker threads (decoders), so the queue is locked.
std::mutex g_releasedMutex;
std::vector<uint64_t> g_released;
std::atomic<bool> g_collecting{false};

}  // namespace

GpuAsset::GpuAsset() : assetId_(g_nextAssetId++) {}
GpuAsset::GpuAsset(const GpuAsset& other) : assetId_(g_nextAssetId++), version_(other.version_) {}

// Keeps the target's id and steps its own version; copying the source's version could repeat a
// number already seen for this id.
GpuAsset& GpuAsset::operator=(const GpuAsset& other) {
    if (this != &other) MarkChanged();
    return *this;
}

GpuAsset::~GpuAsset() {
    if (!g_collecting) return;
    std::lock_guard lock(g_releasedMutex);
    g_released.push_back(assetId_);
}

std::vector<uint64_t> GpuAsset::TakeReleased() {
    g_collecting = true;
    std::lock_guard lock(g_releasedMutex);
    return std::exchange(g_released, {});
}

}  // namespace Engine
