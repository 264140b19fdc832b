/*
 * Tells the asset loaders and the type registry how content files become render objects. Loaders
 * map a file extension to a decoder, while the registry maps type and field names to C++ types and
 * member pointers. The two meet in materials: a ".mat" file goes through the general settings
 * loader, which relies on the "Material" type registered here, so both steps must be done before
 * such a file loads. Enums and structs describe the values that the fields of the asset and the
 * components hold. A member that is not listed has no name in these tables.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>

#include "engine/assets/BuiltinLoaders.h"
#include "engine/assets/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
namespace {

void RegisterLoaders() {
    // One decoder serves both model extensions; it gets the bytes and the source but not the
    // extension, so telling the two formats apart is left to Model::Decode.
    auto model = [](std::span<const uint8_t> bytes, const AssetLoadContext& context) -> std::shared_ptr<Asset> {
        return Model::Decode(bytes, context.source);
    };
    // AnyThread declares that the decoder may run away from the main thread, so code added to it
    // must not depend on main-thread state such as a current GL context.
    AssetLoaders::Register(".glb", model, LoaderThreading::AnyThread);
    AssetLoaders::Register(".gltf", model, LoaderThreading::AnyThread);
    AssetLoaders::Register(
        ".png",
        [](std::span<const uint8_t> bytes, const AssetLoadContext& context) -> std::shared_ptr<Asset> {
            return std::make_shared<TextureAsset>(TextureAsset::DecodeTexture(bytes, context.path, context.source));
        },
        LoaderThreading::AnyThread);
    // ".mat" documents are settings documents of type "Material".
    const auto entries = BuiltinLoaders::All();
    // The list is held in a local, so the iterator stays valid until its loader and threading are
    // read. Borrowing the ".asset" entry gives both extensions the same parsing and the same
    // threading rule.
    auto settings = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.extension == ".asset"; });
    AssetLoaders::Register(".mat", settings->loader, settings->threading);
}

// The numbers are written out by hand and must equal the enumerators' values. Reordering an enum
// without changing its list here would still compile, but names would then select the wrong
// enumerators.
void RegisterEnums() {
    Registry::Enum<CameraClearFlags>("CameraClearFlags",
                                     {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    Registry::Enum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
    Registry::Enum<LightShadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    Registry::Enum<LightRenderMode>("LightRenderMode", {{"Auto", 0}, {"ForcePixel", 1}, {"ForceVertex", 2}});
    Registry::Enum<ShadowCastingMode>("ShadowCastingMode", {{"Off", 0}, {"On", 1}});
    Registry::Enum<ShaderKind>("ShaderKind", {{"Lit", 0}, {"Unlit", 1}, {"Transparent", 2}, {"Particle", 3}});
    Registry::Enum<BlendMode>("BlendMode", {{"Alpha", 0}, {"Additive", 1}});
    // FogMode gives no explicit values, so its enumerators count 0, 1, 2 as listed. Putting a new
    // one after Linear would move Exponential to 2, and this list would have to follow.
    Registry::Enum<FogMode>("FogMode", {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}});
    Registry::Enum<ParticleSystemShape>("ParticleSystemShape", {{"Cone", 0}, {"Sphere", 1}});
    Registry::Enum<ParticleSystemSimulationSpace>("ParticleSystemSimulationSpace", {{"Local", 0}, {"World", 1}});
}

// Key structs come before the curve or gradient that holds them, so a nested type is already
// described when its owner is.
void RegisterStructs() {
    Registry::Struct<Rect>("Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
    // Covers all six members of Sky; RenderSettings holds one by value in its sky field, so a new
    // member needs an entry here as well as in the struct.
    Registry::Struct<Sky>("Sky")
        .Field("zenithColor", &Sky::zenithColor)
        .Field("horizonColor", &Sky::horizonColor)
        .Field("groundColor", &Sky::groundColor)
        .Field("sunColor", &Sky::sunColor)
        .Field("sunSize", &Sky::sunSize)
        .Field("exposure", &Sky::exposure);
    Registry::Struct<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("repeatInterval", &ParticleBurst::repeatInterval);
    Registry::Struct<CurveKey>("CurveKey").Field("time", &CurveKey::time).Field("value", &CurveKey::value);
    // The keys sit in a named field, so a curve is a struct holding a list, not a bare list of
    // time and value pairs.
    Registry::Struct<LinearCurve>("LinearCurve").Field("keys", &LinearCurve::keys);
    Registry::Struct<GradientColorKey>("GradientColorKey")
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    Registry::Struct<GradientAlphaKey>("GradientAlphaKey")
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    Registry::Struct<Gradient>("Gradient").Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
}

// Most members are named through Material although the registered type is MaterialAsset, which
// works because a pointer to a base's member also fits the derived class. The texture differs:
// "mainTexture" is bound to MaterialAsset::texture, so that is the member to follow when a texture
// set in content does not show up.
void RegisterMaterial() {
    Registry::Asset<MaterialAsset>("Material")
        .Field("shaderKind", &Material::shaderKind)
        .Field("blendMode", &Material::blendMode)
        .Field("color", &Material::color)
        .Field("mainTexture", &MaterialAsset::texture)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("emissionColor", &Material::emissionColor)
        .Field("smoothness", &Material::smoothness)
        .Field("doubleSided", &Material::doubleSided);
}

// The string is the content's name and the pointer is the C++ member, and the two may differ. A
// member can be renamed freely if its string stays, but changing a string breaks content that uses
// the old one.
void RegisterComponents() {
    // Camera::targetTexture is not among these fields, so rendering into a texture is set up from
    // code.
    Registry::Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);
    Registry::Component<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("renderMode", &Light::renderMode);
    Registry::Component<LensFlare>("LensFlare")
        .Field("brightness", &LensFlare::brightness)
        .Field("color", &LensFlare::color)
        .Field("fadeSpeed", &LensFlare::fadeSpeed);
    Registry::Component<MotionBlur>("MotionBlur").Field("blurAmount", &MotionBlur::blurAmount);
    // Once enabled, a component made from content joins the list that RenderSettings::Get() and
    // Active() search, though a host that Get() made earlier in the same scene is preferred. The
    // sun field is a reference to a Light, unlike the plain values beside it.
    Registry::Component<RenderSettings>("RenderSettings")
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("sky", &RenderSettings::sky)
        .Field("sun", &RenderSettings::sun);
    Registry::Component<MeshFilter>("MeshFilter").Field("model", &MeshFilter::model).Field("meshName", &MeshFilter::meshName);
    // "materials" is bound to materialAssets and "material" on ParticleSystem to materialAsset, so
    // look for those members when tracing a material from content.
    Registry::Component<MeshRenderer>("MeshRenderer")
        .Field("shadowCastingMode", &MeshRenderer::shadowCastingMode)
        .Field("receiveShadows", &MeshRenderer::receiveShadows)
        .Field("materials", &MeshRenderer::materialAssets)
        .Field("model", &MeshRenderer::model)
        .Field("materialNames", &MeshRenderer::materialNames);
    // Its modules are flat fields of the component; curves, gradients and bursts are structs.
    Registry::Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startLifetimeVariation", &ParticleSystem::startLifetimeVariation)
        .Field("startSpeedVariation", &ParticleSystem::startSpeedVariation)
        .Field("startSizeVariation", &ParticleSystem::startSizeVariation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("material", &ParticleSystem::materialAsset);
}

}  // namespace

// Enums and structs go in ahead of the asset and the components, so those types are known when a
// field refers to them. A new enum or struct used by a component belongs in the earlier steps.
void RenderTypes::Register() {
    RegisterLoaders();
    RegisterEnums();
    RegisterStructs();
    RegisterMaterial();
    RegisterComponents();
}

}  // namespace Engine
