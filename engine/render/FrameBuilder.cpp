/*
 * Turns the scene into one frame description per camera and passes each to the backend. Lights are
 * gathered and batches refreshed once, then the shared frame_ is refilled for every drawable
 * camera in ascending depth and rendered before the next one overwrites it. The steps within a
 * camera depend on each other: matrices come before culling, and the shadow fit reads the finished
 * opaque list. Lights are referred to by their index in sources_, which therefore must not change
 * between CollectLights and the last camera. Draw items hold raw pointers to meshes, materials and
 * textures, and the counters in stats_ add up over all cameras.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/render/BuiltinAssets.h"
#include "engine/render/LensFlare.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShadowCascadeFit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

// PickLights sizes a stack array with this and stores light indices in a uint8_t, so the limit
// cannot go above 256 without changing that type.
constexpr size_t kMaxFrameLights = 64;

const Texture* ResolveTexture(const Material& material) {
    const Texture* texture = material.mainTexture.get();
    if (!texture) return material.shaderKind == ShaderKind::Particle ? BuiltinAssets::SoftDisc().get()
                                                                     : Texture2D::whiteTexture().get();
    // Only a Texture2D can be flagged missing here; any other kind of texture passes through as it
    // is.
    if (auto* image = dynamic_cast<const Texture2D*>(texture); image && image->isMissing()) {
        BuiltinAssets::ReportMissing("texture", image->name);
        return BuiltinAssets::PlaceholderTexture().get();
    }
    return texture;
}

float Luminance(const Color& c) { return c.grayscale(); }

// Ghost sprites of a flare: where along the line from the screen centre (0) through the light (1),
// their size as a fraction of the view height, and their tint.
struct FlareElement {
    float position;
    float size;
    Color tint;
};
constexpr FlareElement kFlareElements[] = {
    {1.0f, 0.30f, {1.0f, 1.0f, 1.0f, 0.9f}},  {1.0f, 0.70f, {1.0f, 0.9f, 0.7f, 0.25f}},
    {0.55f, 0.05f, {0.6f, 0.8f, 1.0f, 0.35f}}, {0.25f, 0.03f, {1.0f, 0.7f, 0.4f, 0.35f}},
    {-0.3f, 0.08f, {0.5f, 1.0f, 0.6f, 0.25f}}, {-0.6f, 0.14f, {0.6f, 0.6f, 1.0f, 0.2f}},
    {-1.0f, 0.06f, {1.0f, 0.5f, 0.5f, 0.3f}},
};

}  // namespace

RenderStats FrameBuilder::RenderFrame() {
    ++frameNumber_;
    stats_ = {};
    backend_.BeginFrame();
    CollectLights();
    stats_.lights = static_cast<int>(sources_.size());
    batches_.Update(MeshRenderer::All());

    // Sorts a copy, so the registry keeps its enable order. The sort is stable, so cameras of
    // equal depth draw in the order they were enabled.
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : cameras) {
        if (camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) continue;
        BuildCamera(*camera);
        backend_.RenderCamera(frame_);
        ++stats_.cameras;
    }
    backend_.FinishCameras();
    // Drops the fades of flare and camera pairs that CollectFlares did not touch this frame, such
    // as destroyed flares or those behind the camera. Without it the map would grow with every
    // pair ever seen. It must run after all cameras, because each one stamps its own entries.
    std::erase_if(flareFades_, [this](const auto& entry) { return entry.second.lastFrame != frameNumber_; });
    return stats_;
}

void FrameBuilder::CollectLights() {
    sources_.clear();
    for (const Light* light : Light::All()) {
        // Past the limit, lights are dropped in list order, not by brightness. Unlit ones are
        // skipped first and take no slot.
        if (light->intensity <= 0.0f || sources_.size() >= kMaxFrameLights) continue;
        LightSource s;
        s.component = light;
        s.mode = light->renderMode;
        s.brightness = light->intensity * Luminance(light->color);
        FrameLight& f = s.light;
        f.type = light->type;
        f.position = light->transform()->position();
        f.direction = light->transform()->forward();
        f.color = light->color * light->intensity;
        // PickLights divides by the range, so it must not be zero.
        f.range = std::max(light->range, 1e-3f);
        const float half = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
        // spotAngle is the full cone: 60 degrees gives a half angle of 30, an outer cosine of
        // 0.866 and, at 80 percent of the half angle, an inner one of 0.914. Other lights get -1,
        // the cosine of 180 degrees, which no direction falls outside.
        f.spotCosOuter = light->type == LightType::Spot ? std::cos(half) : -1.0f;
        f.spotCosInner = light->type == LightType::Spot ? std::cos(half * 0.8f) : -1.0f;
        sources_.push_back(s);
    }
}

void FrameBuilder::BuildCamera(const Camera& camera) {
    CameraFrame& f = frame_;
    f.cameraId = camera.GetInstanceID();
    f.target = camera.targetTexture.get();
    const Rect r = camera.pixelRect();
    f.viewportX = static_cast<int>(std::lround(r.x)), f.viewportY = static_cast<int>(std::lround(r.y));
    f.viewportWidth = camera.pixelWidth(), f.viewportHeight = camera.pixelHeight();
    f.clearFlags = camera.clearFlags;
    f.background = camera.backgroundColor;
    f.view = camera.worldToCameraMatrix();
    f.projection = camera.projectionMatrix();
    f.viewProjection = f.projection * f.view;
    f.position = camera.transform()->position();

    const RenderSettings& settings = RenderSettings::Active();
    f.ambient = settings.ambientLight;
    f.fog = {settings.fog, settings.fogMode, settings.fogColor, settings.fogStartDistance, settings.fogEndDistance,
             settings.fogDensity};
    f.sky.sky = settings.sky;
    const Light* sun = settings.sun.Get();
    // Without an active sun in the settings, the directional light with the highest intensity
    // takes the role; on a tie the earlier one stays. Colour plays no part in this choice.
    if (!sun || !sun->isActiveAndEnabled()) {
        sun = nullptr;
        for (const LightSource& s : sources_)
            if (s.light.type == LightType::Directional && (!sun || s.component->intensity > sun->intensity)) sun = s.component;
    }
    f.sky.hasSun = sun != nullptr;
    // Negated because a light's forward is the way its rays travel, while the sky needs the
    // direction towards the sun.
    if (sun) f.sky.sunDirection = -sun->transform()->forward();

    f.lights.clear();
    // Copied in the order of sources_, so the indices stored by PickLights and FitShadow are valid
    // in this list as well.
    for (const LightSource& s : sources_) f.lights.push_back(s.light);
    f.opaque.clear(), f.blended.clear(), f.particleVertices.clear(), f.flares.clear();
    f.shadow.enabled = false;
    f.shadow.cascadeCount = 0;
    // Cleared here rather than in FitShadow, which can return early and would leave the previous
    // camera's casters in the frame.
    for (ShadowCascade& cascade : f.shadow.cascades) cascade.casters.clear();

    if (f.clearFlags == CameraClearFlags::Skybox) ++stats_.drawCalls;
    const Frustum frustum(f.viewProjection);
    CollectRenderers(camera, frustum);
    CollectParticles(camera, frustum);
    // Opaque order is free to choose, so draws that share shader, material, texture and mesh are
    // put side by side. Blended draws must go from far to near instead; the stable sort there
    // keeps submeshes of one object, which share a depth, in submesh order.
    std::sort(f.opaque.begin(), f.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::make_tuple(a.material->shaderKind, a.material->id(), a.texture->assetId(), a.mesh->assetId(), a.subMesh) <
               std::make_tuple(b.material->shaderKind, b.material->id(), b.texture->assetId(), b.mesh->assetId(), b.subMesh);
    });
    std::stable_sort(f.blended.begin(), f.blended.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    // Needs the opaque list filled, since it fits no shadow when nothing in that list receives
    // one.
    FitShadow(camera);
    CollectFlares(camera);

    const MotionBlur* blur = camera.gameObject()->GetComponent<MotionBlur>();
    // The upper limit stays below 1, and a missing or disabled component gives 0, which means no
    // blur.
    f.motionBlur = blur && blur->enabled() ? std::clamp(blur->blurAmount, 0.0f, 0.95f) : 0.0f;
    if (f.motionBlur > 0.0f) ++stats_.drawCalls;
}

void FrameBuilder::CollectRenderers(const Camera& camera, const Frustum& frustum) {
    const Matrix4x4& view = frame_.view;
    for (const MeshRenderer* renderer : MeshRenderer::All())
        if (!batches_.Batched(*renderer)) CollectRenderer(*renderer, camera, frustum);
    for (const RenderBatches::Batch& batch : batches_.batches()) {
        // A batch is one merged mesh, so it can only be drawn whole. When the culling mask shows
        // just some of its layers, its members are drawn one by one; when it shows none, the batch
        // is skipped.
        const RenderBatches::Sight sight = RenderBatches::SightOf(batch.layers, camera.cullingMask);
        if (sight == RenderBatches::Sight::Part) {
            for (const MeshRenderer* renderer : batch.renderers) CollectRenderer(*renderer, camera, frustum);
            continue;
        }
        // Statistics count the renderers inside a batch, so visible and culled totals mean the
        // same with or without batching.
        const int members = static_cast<int>(batch.renderers.size());
        if (sight == RenderBatches::Sight::None || !frustum.Intersects(batch.bounds)) {
            stats_.culledRenderers += members;
            continue;
        }
        stats_.visibleRenderers += members;
        AddBatchDraws(batch, view.MultiplyPoint3x4(batch.bounds.center).z);
    }
}

void FrameBuilder::CollectRenderer(const MeshRenderer& renderer, const Camera& camera, const Frustum& frustum) {
    const Bounds bounds = renderer.bounds();
    if (!camera.SeesLayer(renderer.gameObject()->layer()) || !frustum.Intersects(bounds)) {
        ++stats_.culledRenderers;
        return;
    }
    ++stats_.visibleRenderers;
    AddRendererDraws(renderer, bounds, frame_.view.MultiplyPoint3x4(bounds.center).z);
}

void FrameBuilder::AddBatchDraws(const RenderBatches::Batch& batch, float viewDepth) {
    DrawItem item;
    item.mesh = batch.mesh.get();
    item.model = batch.model;
    item.viewDepth = viewDepth;
    item.receiveShadows = batch.receiveShadows;
    // Lights are picked once against the bounds of the whole batch, so all its members share one
    // set.
    PickLights(batch.bounds, item.lights);
    for (size_t sub = 0; sub < batch.materials.size(); ++sub) AddDraw(item, static_cast<int>(sub), *batch.materials[sub]);
}

// The item is the caller's scratch: the fields set here change per submesh while mesh, model,
// depth and lights carry over, and push_back stores a copy. The material is kept by address, so it
// must outlive the rendering of this camera.
void FrameBuilder::AddDraw(DrawItem& item, int subMesh, const Material& material) {
    item.subMesh = subMesh;
    item.material = &material;
    item.texture = ResolveTexture(material);
    (material.isBlended() ? frame_.blended : frame_.opaque).push_back(item);
    Count(item);
}

// Splits one renderer into a draw per non-empty submesh. A null or missing mesh is replaced by the
// placeholder box at the renderer's own transform, and the renderer's materials are then ignored;
// a null material on a good mesh gets only the material replaced. Culling has already happened in
// the caller, using the renderer's own bounds rather than the box's.
void FrameBuilder::AddRendererDraws(const MeshRenderer& renderer, const Bounds& bounds, float viewDepth) {
    const Mesh* mesh = renderer.DrawnMesh();
    const auto& materials = renderer.sharedMaterials();
    bool placeholder = false;
    if (!mesh) {
        BuiltinAssets::ReportMissing("mesh of", renderer.gameObject()->name());
        placeholder = true;
    } else if (mesh->isMissing()) {
        BuiltinAssets::ReportMissing("mesh", mesh->name);
        placeholder = true;
    }
    if (placeholder) mesh = &BuiltinAssets::PlaceholderBox();
    if (mesh->vertexCount() == 0) return;

    DrawItem item;
    item.mesh = mesh;
    item.model = renderer.LocalToWorld();
    item.viewDepth = viewDepth;
    item.receiveShadows = renderer.receiveShadows;
    PickLights(bounds, item.lights);
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        if (mesh->GetTriangles(sub).empty()) continue;
        // With fewer materials than submeshes the last one is repeated: three submeshes with two
        // materials use 0, 1, 1. The empty check must come first, because size() - 1 would wrap
        // around.
        const Material* material = placeholder || materials.empty()
                                       ? nullptr
                                       : materials[std::min<size_t>(static_cast<size_t>(sub), materials.size() - 1)].get();
        if (!material) {
            if (!placeholder) BuiltinAssets::ReportMissing("material of", renderer.gameObject()->name());
            material = &BuiltinAssets::PlaceholderMaterial();
        }
        AddDraw(item, sub, *material);
    }
}

void FrameBuilder::Count(const DrawItem& item) {
    ++stats_.drawCalls;
    // Three indices make a triangle. A null mesh marks a particle draw, where four vertices form a
    // quad of two triangles: 10 particles give 40 vertices and 20 triangles.
    stats_.triangles += item.mesh ? static_cast<int>(item.mesh->GetTriangles(item.subMesh).size() / 3)
                                  : item.particleVertexCount / 2;
}

// Scores every light that reaches the bounds and deals them out from the highest score. A point
// light of brightness 2 and range 10 at distance 5 scores 2 * (1 - 0.5) = 1; a directional light
// of brightness 1 scores 1001. Lights beyond their range are left out altogether.
void FrameBuilder::PickLights(const Bounds& bounds, LightPick& pick) const {
    struct Candidate {
        float score;
        uint8_t index;
        bool vertexOnly;
    };
    Candidate candidates[kMaxFrameLights];
    size_t count = 0;
    for (size_t i = 0; i < sources_.size(); ++i) {
        const LightSource& s = sources_[i];
        float score = s.brightness;
        if (s.light.type == LightType::Directional) {
            score += 1000.0f;  // the sun lights everything; it comes first
        } else {
            const float d2 = bounds.SqrDistance(s.light.position);
            if (d2 > s.light.range * s.light.range) continue;
            score *= 1.0f - std::sqrt(d2) / s.light.range;
        }
        // Large enough to lift a forced light above ordinary directional ones, whose bonus is
        // 1000.
        if (s.mode == LightRenderMode::ForcePixel) score += 10000.0f;
        candidates[count++] = {score, static_cast<uint8_t>(i), s.mode == LightRenderMode::ForceVertex};
    }
    std::sort(candidates, candidates + count, [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    const int pixelCap = std::clamp(QualitySettings::pixelLightCount(), 0, kMaxPixelLights);
    const int vertexCap = std::clamp(QualitySettings::vertexLightCount(), 0, kMaxVertexLights);
    pick.pixelCount = pick.vertexCount = 0;
    for (size_t i = 0; i < count; ++i) {
        // Lights that find no pixel slot fall through to the vertex slots, and vertex-only lights
        // go straight there. With one pixel slot and three ordinary lights, the best is lit per
        // pixel and the other two per vertex, as far as vertexCap allows; the rest are dropped.
        if (!candidates[i].vertexOnly && pick.pixelCount < pixelCap) pick.pixel[pick.pixelCount++] = candidates[i].index;
        else if (pick.vertexCount < vertexCap) pick.vertex[pick.vertexCount++] = candidates[i].index;
    }
}

// Chooses a single shadow light, the most intense directional one with shadows on, fits the
// cascades to the view and lists what to draw into each map. Each early return leaves the shadow
// disabled, as BuildCamera set it. Orthographic cameras get no shadows.
void FrameBuilder::FitShadow(const Camera& camera) {
    ShadowFrame& shadow = frame_.shadow;
    const ShadowQuality quality = QualitySettings::shadows();
    if (quality == ShadowQuality::Disable || camera.orthographic) return;
    const LightSource* caster = nullptr;
    for (const LightSource& s : sources_)
        if (s.light.type == LightType::Directional && s.component->shadows != LightShadows::None &&
            (!caster || s.component->intensity > caster->component->intensity))
            caster = &s;
    const bool anyReceiver = std::any_of(frame_.opaque.begin(), frame_.opaque.end(),
                                         [](const DrawItem& d) { return d.receiveShadows; });
    if (!caster || !anyReceiver) return;

    const ShadowView view{camera.cameraToWorldMatrix(), camera.fieldOfView, camera.aspect(), camera.nearClipPlane,
                          camera.farClipPlane};
    const ShadowFitSettings settings{QualitySettings::shadowResolution(), QualitySettings::shadowDistance(),
                                     QualitySettings::shadowCascades(), QualitySettings::shadowCascadeSplit()};
    FitShadowCascades(view, caster->light.direction, settings, shadow);
    shadow.enabled = true;
    // Pointer arithmetic on sources_ gives the index, which matches frame_.lights.
    shadow.lightIndex = static_cast<int>(caster - sources_.data());
    shadow.soft = caster->component->shadows == LightShadows::Soft && quality == ShadowQuality::All;
    shadow.strength = Mathf::Clamp01(caster->component->shadowStrength);

    // Must follow FitShadowCascades, whose matrices it reads. Both frusta are built even when one
    // cascade is in use; the loop in addCaster stops at cascadeCount, so the second is then
    // ignored.
    std::array<Frustum, kMaxShadowCascades> lightFrusta{Frustum(shadow.cascades[0].lightViewProjection),
                                                        Frustum(shadow.cascades[1].lightViewProjection)};
    // Into every cascade whose map it touches, except the further ones when its whole shadow lies
    // where only the near one is read.
    auto addCaster = [&](const Mesh* mesh, int subMesh, const Matrix4x4& model, const Bounds& bounds) {
        const bool nearOnly = ShadowsOnlyInNearCascade(shadow, bounds);
        for (int i = 0; i < shadow.cascadeCount; ++i) {
            if ((i > 0 && nearOnly) || !lightFrusta[static_cast<size_t>(i)].Intersects(bounds, true)) continue;
            DrawItem item;
            item.mesh = mesh;
            item.subMesh = subMesh;
            item.model = model;
            shadow.cascades[static_cast<size_t>(i)].casters.push_back(item);
            Count(item);
            ++stats_.shadowCasterDraws;
        }
    };
    // Mirrors the split in CollectRenderers: a renderer casts by itself when it is in no batch or
    // its batch is only partly seen. The loop over batches takes just the fully seen ones, so
    // nothing is cast twice.
    auto castsAlone = [&](const MeshRenderer& renderer) {
        return !batches_.Batched(renderer) ||
               RenderBatches::SightOf(batches_.LayersOfBatchOf(renderer), camera.cullingMask) == RenderBatches::Sight::Part;
    };
    for (const RenderBatches::Batch& batch : batches_.batches())
        if (batch.casterSubMesh >= 0 && RenderBatches::SightOf(batch.layers, camera.cullingMask) == RenderBatches::Sight::All)
            addCaster(batch.mesh.get(), batch.casterSubMesh, batch.model, batch.bounds);
    // The camera frustum is not tested here, because an object outside the view can still throw
    // its shadow into it; addCaster tests the light's frusta instead.
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (renderer->shadowCastingMode == ShadowCastingMode::Off || !camera.SeesLayer(renderer->gameObject()->layer()) ||
            !castsAlone(*renderer))
            continue;
        const Mesh* mesh = renderer->DrawnMesh();
        if (!mesh || mesh->isMissing() || mesh->vertexCount() == 0) continue;
        const Bounds bounds = renderer->bounds();
        const auto& materials = renderer->sharedMaterials();
        for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
            const Material* material =
                materials.empty() ? nullptr : materials[std::min<size_t>(static_cast<size_t>(sub), materials.size() - 1)].get();
            // A null material still casts, as the submesh is drawn with the opaque-or-not
            // placeholder in its place; blended materials cast nothing.
            if (mesh->GetTriangles(sub).empty() || (material && material->isBlended())) continue;
            addCaster(mesh, sub, renderer->LocalToWorld(), bounds);
        }
    }
}

void FrameBuilder::CollectParticles(const Camera& camera, const Frustum& frustum) {
    for (const ParticleSystem* system : ParticleSystem::All()) {
        if (system->particleCount() == 0 || !camera.SeesLayer(system->gameObject()->layer()) ||
            !frustum.Intersects(system->particleBounds()))
            continue;
        AddParticleQuads(*system, camera);
    }
}

// Expands one system into camera-facing quads appended to the shared vertex list, with a single
// draw item covering its range. order_ is scratch reused between systems, so it is refilled with
// 0..n-1 each time.
void FrameBuilder::AddParticleQuads(const ParticleSystem& system, const Camera& camera) {
    const Material& material = system.material ? *system.material : BuiltinAssets::DefaultParticleMaterial();
    const Matrix4x4 toWorld = system.ParticleToWorld();
    const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    const Vector3 forward = camera.transform()->forward(), eye = frame_.position;
    const auto& particles = system.particles();

    order_.resize(particles.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Only alpha blending is sorted here; other modes keep the particles in their stored order.
    if (material.blendMode == BlendMode::Alpha) {
        // Far particles first so nearer smoke covers them.
        std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
            return Vector3::Dot(toWorld.MultiplyPoint3x4(particles[a].position) - eye, forward) >
                   Vector3::Dot(toWorld.MultiplyPoint3x4(particles[b].position) - eye, forward);
        });
    }
    DrawItem item;
    item.firstParticleVertex = static_cast<int>(frame_.particleVertices.size());
    for (uint32_t index : order_) {
        const Particle& p = particles[index];
        // Age as a fraction of lifetime drives both curves. A start size of 2 with a size curve
        // value of 0.5 gives half = 0.5, a quad one unit wide.
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.startSize * system.sizeOverLifetime.Evaluate(t);
        const Color32 color(p.startColor * system.colorOverLifetime.Evaluate(t));
        const Vector3 c = toWorld.MultiplyPoint3x4(p.position);
        const Vector3 r = right * half, u = up * half;
        // Corners run bottom left, top left, top right, bottom right. Count relies on exactly four
        // vertices per particle.
        frame_.particleVertices.push_back({c - r - u, {0, 0}, color});
        frame_.particleVertices.push_back({c - r + u, {0, 1}, color});
        frame_.particleVertices.push_back({c + r + u, {1, 1}, color});
        frame_.particleVertices.push_back({c + r - u, {1, 0}, color});
    }
    item.particleVertexCount = static_cast<int>(frame_.particleVertices.size()) - item.firstParticleVertex;
    item.material = &material;
    item.texture = ResolveTexture(material);
    // The whole system has one depth, taken at its bounds centre, so it sorts as a block against
    // other blended draws and never interleaves with them.
    item.viewDepth = frame_.view.MultiplyPoint3x4(system.particleBounds().center).z;
    item.receiveShadows = false;
    frame_.blended.push_back(item);
    Count(item);
    stats_.particles += static_cast<int>(particles.size());
}

void FrameBuilder::CollectFlares(const Camera& camera) {
    const float dt = Time::unscaledDeltaTime();
    const float aspect = camera.aspect();
    for (const LensFlare* flare : LensFlare::All()) {
        if (!camera.SeesLayer(flare->gameObject()->layer())) continue;
        const Light* light = flare->gameObject()->GetComponent<Light>();
        const bool sun = light && light->type == LightType::Directional;
        // The sun's flare sits just inside the far plane, so only geometry hides it.
        const Vector3 probe = sun ? frame_.position - light->transform()->forward() * (camera.farClipPlane * 0.95f)
                                  : flare->transform()->position();
        const Vector4 clip = frame_.viewProjection * Vector4(probe, 1.0f);
        // A point behind the camera would project mirrored. Skipping before the fade is stamped
        // also lets RenderFrame discard it, so the flare fades in anew when it returns.
        if (clip.w <= 0.0f) continue;
        const Vector2 ndc{clip.x / clip.w, clip.y / clip.w};

        // One key per flare and camera, so a flare hidden in one view can stay bright in another.
        const uint64_t key = flare->GetInstanceID() * 1000003u ^ frame_.cameraId;
        FlareFade& fade = flareFades_[key];
        fade.lastFrame = frameNumber_;
        // The backend is asked only about points on screen. This frame's probe is handed over
        // later, so the answer cannot yet include it.
        const bool visible = std::fabs(ndc.x) <= 1.0f && std::fabs(ndc.y) <= 1.0f && backend_.FlareVisible(key, frame_.cameraId);
        // Unscaled time keeps the fade independent of the time scale. With fadeSpeed 3 and a 0.02
        // s frame the value moves 0.06, so a full fade takes about 17 frames.
        fade.value = Mathf::MoveTowards(fade.value, visible ? 1.0f : 0.0f, flare->fadeSpeed * dt);

        FlareFrame out;
        out.id = key;
        out.probeWorld = probe;
        ++stats_.drawCalls;  // the visibility probe
        // Brightness grows the sprites; the fade only dims them.
        const float alpha = Mathf::Clamp01(fade.value * flare->brightness);
        // A fully faded flare gets no sprites, but its probe is still submitted below; otherwise
        // it could never be found visible again.
        if (alpha > 1e-3f) {
            const float scale = std::clamp(flare->brightness, 0.0f, 2.0f);
            for (const FlareElement& e : kFlareElements) {
                const Color tint = e.tint * flare->color;
                // Width is divided by the aspect to keep sprites round: size 0.3 at scale 1 and
                // aspect 2 becomes 0.15 by 0.3.
                out.sprites.push_back({ndc * e.position, {e.size * scale / aspect, e.size * scale}, tint.WithAlpha(tint.a * alpha)});
            }
            ++stats_.drawCalls;
            stats_.triangles += 2 * static_cast<int>(out.sprites.size());
        }
        frame_.flares.push_back(std::move(out));
    }
}

}  // namespace Engine
