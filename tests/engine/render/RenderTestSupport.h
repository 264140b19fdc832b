/*
 * Gives each test a fresh Runtime, installs a renderer on it, and turns rendered frames into
 * pixels that can be compared. A test calls StartHeadless or StartGl first, builds a scene with
 * the Add functions, and then calls Capture, which needs the renderer to be installed. Capture
 * runs one frame and sends it through a PNG file into a Frame, whose lookups give the colours.
 */
#pragma once
// A runtime with a renderer and small scene builders. GL tests run on SDL's offscreen driver and
// skip (naming the missing packages) where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace Engine::Testing {

inline std::shared_ptr<Material> ColorMaterial(const Color& color, ShaderKind kind = ShaderKind::Lit) {
    auto material = std::make_shared<Material>(kind);
    material->color = color;
    return material;
}

inline GameObject* AddRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                               const Vector3& position = Vector3::zero, int layer = 0) {
    GameObject* go = GameObject::Create("renderer");
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    // A null mesh leaves out the MeshFilter altogether, which gives a renderer with nothing to
    // draw.
    if (mesh) go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

inline Camera* AddCamera(const Vector3& position, const Quaternion& rotation, const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create("camera");
    go->SetTag(tag);
    go->transform()->SetPositionAndRotation(position, rotation);
    return go->AddComponent<Camera>();
}

inline Light* AddSun(const Vector3& euler, LightShadows shadows = LightShadows::None) {
    GameObject* go = GameObject::Create("sun");
    go->transform()->SetEulerAngles(euler);
    Light* light = go->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = shadows;
    return light;
}

// A captured frame; pixels addressed from the bottom-left like screen points.
struct Frame {
    // A 1 by 1 placeholder until Capture loads the PNG into it; the lookups below use its size
    // after loading.
    Texture2D image{1, 1};
    Color At(int x, int y) const { return image.GetPixel(x, y); }
    // Drops the fraction and ignores z: (10.9, 5.2, 3) reads pixel (10, 5).
    Color At(const Vector3& screenPoint) const {
        return At(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
    }
    // Fractions run from 0 up to but not including 1: at a width of 320, 0.5 gives column 160,
    // while 1 would give 320, one past the last.
    Color AtFraction(float fx, float fy) const {
        return At(static_cast<int>(fx * image.width()), static_cast<int>(fy * image.height()));
    }
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override {
        // The quality level is static and outlives a test, so it is set here and again in
        // TearDown.
        QualitySettings::SetQualityLevel(QualitySettings::High);
        runtime_ = std::make_unique<Runtime>(RuntimeOptions{true, 1.0 / 60.0});
    }
    void TearDown() override {
        // The runtime goes first, while the renderer installed on it still exists. Left to the
        // members' own destruction, the order would be the reverse.
        runtime_.reset();
        render_.reset();
        QualitySettings::SetQualityLevel(QualitySettings::High);
    }

    // Null backend: never skips.
    void StartHeadless() { render_ = RenderSystem::Install(*runtime_, Options(RenderBackendKind::Null)); }

    // GL backend on the offscreen driver; false (the test should GTEST_SKIP) without a context.
    bool StartGl(GraphicsApi api = GraphicsApi::OpenGL33) {
        // The final 0 keeps a driver already chosen in the environment. It has to be set before
        // Install brings up the renderer.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderOptions options = Options(RenderBackendKind::OpenGL);
        options.api = api;
        try {
            render_ = RenderSystem::Install(*runtime_, options);
            return true;
        } catch (const std::exception& e) {
            skipReason_ = std::string("no GL context (") + e.what() +
                          "); install Mesa's EGL and llvmpipe: apt-get install libegl-mesa0 libgl1-mesa-dri";
            return false;
        }
    }

    // Runs a frame and reads it back through a PNG kept as an artefact.
    Frame Capture(const std::string& name) {
        runtime_->RunFrame();
        const std::filesystem::path path = std::filesystem::path(IRONHOWL_RENDER_ARTEFACTS) / (name + ".png");
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a
        // failure the test goes on with whatever image was loaded.
        EXPECT_TRUE(render_->CaptureScreenshot(path)) << path;
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        Frame frame;
        EXPECT_TRUE(frame.image.LoadImage(bytes)) << path;
        return frame;
    }

    static RenderOptions Options(RenderBackendKind backend) {
        RenderOptions options;
        options.backend = backend;
        options.width = kWidth;
        options.height = kHeight;
        // Without vsync, frames do not wait for a display's refresh.
        options.vsync = false;
        return options;
    }

    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<RenderSystem> render_;
    std::string skipReason_;
};

}  // namespace Engine::Testing
