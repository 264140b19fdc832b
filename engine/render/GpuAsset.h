#pragma once
// Base of assets that the GPU backend mirrors (meshes, textures). Each has a unique id and a
// version that changes with its content, so the backend re-uploads only what changed and frees
// what was destroyed. A copy is a new asset with its own id.
#include <cstdint>
#include <vector>

namespace Engine {

class GpuAsset {
public:
    GpuAsset();
    GpuAsset(const GpuAsset& other);
    GpuAsset& operator=(const GpuAsset& other);
    virtual ~GpuAsset();

    uint64_t assetId() const { return assetId_; }
    uint64_t version() const { return version_; }

    // The ids of assets destroyed since the last call (for the GPU backend to free their copies).
    // Nothing is collected until a backend asks for it once.
    static std::vector<uint64_t> TakeReleased();

protected:
    void MarkChanged() { ++version_; }

private:
    uint64_t assetId_;
    uint64_t version_ = 1;
};

}  // namespace Engine
