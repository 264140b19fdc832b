// The engine's registered types end to end: one template of render, physics and UI components,
// with a model, a material document and a texture beside it in a bundle.
#include <gmock/gmock.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Template.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/assets/AssetsTestUtil.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/render/GltfTestSupport.h"

namespace Engine::Testing {
namespace {

// Values refer to other things in three ways: by asset path to another bundle entry, by the id
// "car" that the door's hinge gives as its connectedBody, and by enum names, alone or in a list.
// Several objects give only some of their members, which lets the test check the defaults as well.
constexpr const char* kCarTemplate = R"({
  "name": "Car", "id": "car",
  "components": [
    {"type": "Rigidbody", "fields": {"mass": 1450, "drag": 0.1, "centerOfMass": [0, -0.3, 0.2],
                                     "constraints": ["FreezeRotationX", "FreezeRotationZ"]}},
    {"type": "BoxCollider", "fields": {"center": [0, 0.3, 0], "size": [1.8, 0.6, 4.2], "material": {"friction": 0.2}}},
    {"type": "MeshFilter", "fields": {"model": "assets/test/car.glb", "meshName": "Body"}},
    {"type": "MeshRenderer", "fields": {}},
    {"type": "MeshCollider", "fields": {"model": "assets/test/car.glb", "meshName": "Body", "convex": true, "isTrigger": true}}
  ],
  "children": [
    {"name": "WheelFL", "position": [-0.8, 0, 1.3], "components": [
      {"type": "WheelCollider", "fields": {"radius": 0.36, "suspensionDistance": 0.25,
        "suspensionSpring": {"spring": 40000, "damper": 4000, "targetPosition": 0.4},
        "sidewaysFriction": {"extremumSlip": 0.25, "stiffness": 1.2}}}]},
    {"name": "Door", "components": [
      {"type": "Rigidbody", "fields": {"mass": 20}},
      {"type": "HingeJoint", "fields": {"connectedBody": "car", "anchor": [0.9, 0.5, 0.8], "axis": [0, 1, 0],
        "useLimits": true, "limits": {"min": -70, "max": 0}, "breakForce": 5000}}]},
    {"name": "Windows", "components": [
      {"type": "MeshFilter", "fields": {"model": "assets/test/car.glb"}},
      {"type": "MeshRenderer", "fields": {"materials": ["assets/test/glass.mat", "assets/test/paint.asset"]}}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleSystem", "fields": {"playOnAwake": false, "material": "assets/test/glass.mat", "shape": "Sphere",
        "bursts": [{"count": 30}], "colorOverLifetime": {"alphaKeys": [{"alpha": 1}, {"alpha": 0, "time": 1}]}}}]},
    {"name": "Camera", "components": [
      {"type": "Camera", "fields": {"fieldOfView": 50, "rect": {"x": 0.5, "width": 0.5}, "clearFlags": "SolidColor",
                                    "backgroundColor": "#102030"}}]},
    {"name": "Sun", "components": [{"type": "Light", "fields": {"type": "Directional", "shadows": "Soft", "intensity": 1.2}}]},
    {"name": "Hud", "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}], "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                             "anchoredPosition": [24, -24], "sizeDelta": [320, 96]}},
        {"type": "Image", "fields": {"color": [0, 0, 0, 0.5], "type": "Filled", "fillAmount": 0.25}},
        {"type": "Button", "fields": {"interactable": false, "colors": {"pressedColor": [1, 0, 0, 1]}}}],
       "children": [{"name": "Label", "components": [
         {"type": "Text", "fields": {"text": "PLAY", "fontSize": 48, "alignment": "MiddleCenter",
                                     "resizeTextForBestFit": true}}]}]}]}
  ]
})";

// This material names a texture in turn, so a renderer that uses it depends on a chain of entries:
// the template, glass.mat and glass.png.
constexpr const char* kGlass = R"({"type": "Material", "fields": {"shaderKind": "Transparent", "color": [1, 1, 1, 0.5],
                                   "mainTexture": "assets/test/glass.png", "doubleSided": true}})";
constexpr const char* kPaint = R"({"type": "Material", "fields": {"color": "#FF8000", "smoothness": 0.8}})";

class ContentTypesTest : public PhysicsTest {
protected:
    // The documents name their component and asset types by string, and these calls make those
    // strings known. They belong in the constructor so that they run before a test body loads its
    // bundle.
    ContentTypesTest() {
        RenderTypes::Register();
        PhysicsTypes::Register();
        UiTypes::Register();
    }
};

// Packs five entries into a bundle in memory, loads the template from it, instantiates the car and
// compares the components with the JSON above. An edit to the template therefore needs a matching
// edit here.
TEST_F(ContentTypesTest, ATemplateOfEveryModuleGetsItsFieldsByAwake) {
    // The width of 2 is what later identifies this picture as the texture that reached the glass
    // material.
    Texture2D picture(2, 1);
    picture.Fill(Color::white);
    BundleWriter writer;
    ASSERT_TRUE(writer.Add("assets/test/car.glb", TestCar().Glb()));
    ASSERT_TRUE(writer.Add("assets/test/glass.png", picture.EncodeToPNG()));
    ASSERT_TRUE(writer.Add("assets/test/glass.mat", kGlass));
    ASSERT_TRUE(writer.Add("assets/test/paint.asset", kPaint));
    ASSERT_TRUE(writer.Add("assets/test/car.json", kCarTemplate));
    // Starts before the bundle is loaded, so messages from loading, instantiating and the first
    // two frames all count against the empty log expected below.
    AssetsTest::LogCapture log;
    const auto bundle = AssetBundle::LoadFromMemory(writer.ToBytes(), "content-types.bundle");
    ASSERT_NE(bundle, nullptr);
    // The test loads the model itself to have something to compare with: the components must end
    // up with these very meshes and materials.
    const auto model = bundle->LoadAsset<Model>("assets/test/car.glb");
    const auto carTemplate = bundle->LoadAsset<TemplateAsset>("assets/test/car.json");
    ASSERT_TRUE(model && carTemplate);
    GameObject* car = carTemplate->Instantiate();
    ASSERT_NE(car, nullptr);
    Frames(2);  // the bodies, colliders and joint join the simulation
    EXPECT_THAT(log.Messages(), ::testing::IsEmpty());
    // Paths start below the car's root, with a slash between levels. The path must exist, because
    // the result of Find is dereferenced at once.
    auto part = [&](const char* path) { return car->transform()->Find(path)->gameObject(); };

    const auto* body = car->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 1450.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.1f);
    // The list of names in the template is combined into one bit mask.
    EXPECT_EQ(body->constraints(), FreezeRotationX | FreezeRotationZ);
    EXPECT_EQ(body->centerOfMass(), Vector3(0, -0.3f, 0.2f));
    const auto* box = car->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size(), Vector3(1.8f, 0.6f, 4.2f));
    EXPECT_FLOAT_EQ(box->material().friction, 0.2f);
    const auto* hull = car->GetComponent<MeshCollider>();
    EXPECT_TRUE(hull->convex());
    EXPECT_TRUE(hull->isTrigger());
    ASSERT_NE(hull->sharedMesh(), nullptr);
    // Compared by content, not by pointer: the collider holds its own collision mesh, whose
    // vertices must equal those of the model's mesh.
    EXPECT_EQ(hull->sharedMesh()->vertices, model->FindMesh("Body")->vertices());
    EXPECT_EQ(hull->sharedMesh()->triangleCount(), 2u);

    const auto* wheel = part("WheelFL")->GetComponent<WheelCollider>();
    EXPECT_FLOAT_EQ(wheel->radius, 0.36f);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring.spring, 40000.0f);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring.targetPosition, 0.4f);
    // The template sets only extremumSlip and stiffness for this curve. The 0.5 expected next for
    // asymptoteSlip can therefore not come from the document: a nested object changes the members
    // it names and leaves the others alone.
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction.extremumSlip, 0.25f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction.asymptoteSlip, 0.5f) << "members left out keep the wheel's default";
    const auto* hinge = part("Door")->GetComponent<HingeJoint>();
    // The id "car" belongs to the root object, and the field wants a Rigidbody, so the reference
    // has to resolve to the body on the root of this same instance.
    EXPECT_EQ(hinge->connectedBody(), body);
    EXPECT_EQ(hinge->axis(), Vector3::up);
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_FLOAT_EQ(hinge->limits().min, -70.0f);
    EXPECT_FLOAT_EQ(hinge->breakForce(), 5000.0f);

    EXPECT_EQ(car->GetComponent<MeshFilter>()->sharedMesh(), model->FindMesh("Body"));
    // The root's MeshRenderer lists no materials and is expected to take those of the model part
    // whose mesh the MeshFilter beside it shows.
    EXPECT_EQ(car->GetComponent<MeshRenderer>()->sharedMaterials(), model->parts()[0].materials);
    const auto& windows = part("Windows")->GetComponent<MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(windows.size(), 2u);
    // The document has no name field; the name is the entry's file name without folder and
    // extension.
    EXPECT_EQ(windows[0]->name, "glass");
    EXPECT_EQ(windows[0]->shaderKind, ShaderKind::Transparent);
    EXPECT_TRUE(windows[0]->doubleSided);
    ASSERT_NE(windows[0]->mainTexture, nullptr);
    EXPECT_EQ(windows[0]->mainTexture->width(), 2);
    // "#FF8000" splits into 255, 128 and 0, so green is 128 / 255. Without alpha digits the colour
    // is opaque.
    EXPECT_EQ(windows[1]->color, Color(1, 128 / 255.0f, 0, 1));

    const auto* sparks = part("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks->material, windows[0]) << "one material document, shared";
    EXPECT_EQ(sparks->shape, ParticleSystemShape::Sphere);
    ASSERT_EQ(sparks->bursts.size(), 1u);
    EXPECT_EQ(sparks->bursts[0].count, 30);
    // The second alpha key sits at time 1 with alpha 0, so evaluating there gives that key's
    // value.
    EXPECT_FLOAT_EQ(sparks->colorOverLifetime.Evaluate(1).a, 0.0f);

    const auto* camera = part("Camera")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    // The template gives x and width only; y = 0 and height = 1 are the defaults of a full view.
    EXPECT_EQ(camera->rect, Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    const auto* sun = part("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_EQ(sun->shadows, LightShadows::Soft);

    EXPECT_EQ(part("Hud")->GetComponent<Canvas>()->sortingOrder, 2);
    GameObject* play = part("Hud/Play");
    const auto* rect = play->GetComponent<RectTransform>();
    EXPECT_EQ(play->GetComponents<RectTransform>().size(), 1u) << "the widgets' Awake keeps the template's rectangle";
    EXPECT_EQ(rect->anchorMin, Vector2(0, 1));
    EXPECT_EQ(rect->anchoredPosition, Vector2(24, -24));
    EXPECT_EQ(rect->sizeDelta, Vector2(320, 96));
    const auto* image = play->GetComponent<Image>();
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    const auto* button = play->GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(button->colors.pressedColor, Color(1, 0, 0, 1));
    // The template sets no target graphic, so the button has to find the Image on its own object.
    EXPECT_EQ(button->targetGraphic.Get(), image);
    const auto* label = part("Hud/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "PLAY");
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(label->resizeTextForBestFit);

    // Comes last because the checks above still read meshes, materials and textures loaded from
    // the bundle.
    bundle->Unload(true);
}

// Checks a component makes of what templates write straight into its members.
TEST_F(ContentTypesTest, RigidbodySettingsPassTheSettersChecksAtAwake) {
    // One set of template fields with the values expected after Awake and the number of log
    // messages the whole load may produce.
    struct Row {
        const char* fields;
        float mass, drag;
        int constraints;
        size_t warnings;
    };
    // The second row has two bad values but expects a single message; mass ends as 1 and drag as
    // 0. The third leaves both out and gets the same numbers as defaults. The last gives the mask
    // as a number: 126 is 2 + 4 + 8 + 16 + 32 + 64, six bits that together equal FreezeAll.
    const Row rows[] = {
        {R"({"mass": 3, "drag": 0.5})", 3, 0.5f, RigidbodyConstraintsNone, 0},
        {R"({"mass": -3, "drag": -1})", 1, 0, RigidbodyConstraintsNone, 1},
        {R"({"constraints": ["FreezePosition", "FreezeRotationY"]})", 1, 0, FreezePosition | FreezeRotationY, 0},
        {R"({"constraints": [126]})", 1, 0, FreezeAll, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fields);
        BundleWriter writer;
        // The row's fields object is placed between the two halves, and the second half closes the
        // component, the list and the document. The first row gives {"type": "Rigidbody",
        // "fields": {"mass": 3, "drag": 0.5}} as the only component.
        ASSERT_TRUE(writer.Add("body.json", R"({"name": "Body", "components": [{"type": "Rigidbody", "fields": )" +
                                                std::string(row.fields) + "}]}"));
        // A new capture for each row keeps one row's warnings out of the next row's count.
        AssetsTest::LogCapture log;
        const auto bundle = AssetBundle::LoadFromMemory(writer.ToBytes(), "body.bundle");
        // No frame runs before the checks, so the values must already have been corrected when
        // Instantiate returns.
        const auto* rb = bundle->LoadAsset<TemplateAsset>("body.json")->Instantiate()->GetComponent<Rigidbody>();
        EXPECT_FLOAT_EQ(rb->mass(), row.mass);
        EXPECT_FLOAT_EQ(rb->drag(), row.drag);
        EXPECT_EQ(rb->constraints(), row.constraints);
        EXPECT_EQ(log.Messages().size(), row.warnings) << ::testing::PrintToString(log.Messages());
        bundle->Unload(true);
    }
}

}  // namespace
}  // namespace Engine::Testing
