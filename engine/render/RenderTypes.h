#pragma once
// The render module's content types: the ".glb"/".gltf" (Model), ".png" (TextureAsset) and ".mat"
// (MaterialAsset) loaders, the "Material" settings asset, the components with their fields under
// their class names (Camera, Light, LensFlare, MotionBlur, RenderSettings, MeshFilter,
// MeshRenderer, ParticleSystem) and their enums and structs.
namespace Engine {

class RenderTypes final {
public:
    // Call at start-up, before content loads; calling again is harmless.
    static void Register();
};

}  // namespace Engine
