/*
 * Turns glTF bytes into models and checks what the engine gets from them: parts, materials and
 * nodes, the switch to a left-handed frame, the objects built from them, and binding by name. Most
 * inputs are a small car assembled in memory, which the damage test alters one defect at a time;
 * the last test reads generated files from disk and skips when there are no cars. Decoding needs
 * no Runtime, but the tests that create game objects construct one first. A LogCapture is set up
 * before the step whose messages it checks, since silence on success and a single warning on
 * failure are part of the contract.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/World.h"
#include "tests/engine/assets/AssetsTestUtil.h"
#include "tests/engine/render/GltfTestSupport.h"

namespace Engine::Testing {
namespace {

using AssetsTest::LogCapture;
using ::testing::HasSubstr;

// Compares by the length of the difference, so the tolerance covers all three axes together.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_LT((actual - expected).magnitude(), 1e-5f) << what << ": " << actual << " instead of " << expected;
}

// The source is the name that warnings carry, so tests that look for a warning pass their own.
std::shared_ptr<Model> Load(const std::vector<uint8_t>& bytes, const std::string& source = "test car") {
    return Model::Decode(bytes, source);
}

TEST(ModelTest, BothContainersLoadNamesCountsBoundsAndMaterials) {
    const GltfBuilder car = TestCar();
    // The same car goes through both containers, and each expectation below has to hold for either
    // one.
    for (const auto& [container, bytes] : {std::pair{"glb", car.Glb()}, std::pair{"gltf", car.Gltf()}}) {
        SCOPED_TRACE(container);
        LogCapture log;
        const auto model = Load(bytes);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(log.Messages().empty());

        ASSERT_EQ(model->parts().size(), 1u);
        const Mesh& body = *model->parts()[0].mesh;
        EXPECT_EQ(body.name, "Body");
        EXPECT_EQ(body.vertexCount(), 6);
        EXPECT_EQ(body.subMeshCount(), 2);
        EXPECT_EQ(body.GetTriangles(1), (std::vector<int>{3, 5, 4}));  // after the paint's 3 vertices, winding reversed
        // Centre and size together put the box at x from -1 to 0, the mirrored side of the glTF
        // car, whose vertices reach +1.
        ExpectNear(body.bounds().center, {-0.5f, 0.5f, 0.5f}, "bounds centre");
        ExpectNear(body.bounds().size(), {1, 1, 1}, "bounds size");

        ASSERT_EQ(model->materials().size(), 2u);
        const auto paint = model->FindMaterial("Paint"), glass = model->FindMaterial("Glass");
        ASSERT_TRUE(paint && glass);
        // A part's materials run parallel to its submeshes: paint for submesh 0 and glass for
        // submesh 1.
        EXPECT_EQ(model->parts()[0].materials, (std::vector{paint, glass}));
        EXPECT_EQ(paint->shaderKind, ShaderKind::Lit);
        EXPECT_EQ(paint->color, Color(1, 0, 0, 1));
        EXPECT_EQ(paint->emissionColor, Color(0.5f, 0, 0, 1));
        EXPECT_FALSE(paint->doubleSided);
        EXPECT_EQ(glass->shaderKind, ShaderKind::Transparent);
        EXPECT_FLOAT_EQ(glass->color.a, 0.5f);
        EXPECT_NEAR(glass->smoothness, 0.9f, 1e-6f);
        EXPECT_TRUE(glass->doubleSided);

        ASSERT_EQ(model->nodes().size(), 2u);
        // Roots and children are indices into nodes(), while a node's mesh is an index into
        // parts(), with -1 for a node that shows nothing.
        EXPECT_EQ(model->rootNodes(), std::vector<int>{0});
        EXPECT_EQ(model->nodes()[0].name, "Car");
        EXPECT_EQ(model->nodes()[0].mesh, 0);
        EXPECT_EQ(model->nodes()[0].children, std::vector<int>{1});
        EXPECT_EQ(model->nodes()[1].mesh, -1);
        EXPECT_EQ(model->FindMesh("Car"), model->FindMesh("Body")) << "a node name finds the mesh it shows";
    }
}

// glTF's model right is -X; ours is +X. Fronts must stay fronts after the mirror.
TEST(ModelTest, ConvertsIntoTheEnginesLeftHandedFrame) {
    const auto model = Load(TestCar().Glb());
    ASSERT_NE(model, nullptr);
    const Mesh& body = *model->parts()[0].mesh;
    const Model::Node& door = *model->FindNode("DoorRight");

    struct Row {
        const char* what;
        Vector3 actual, expected;
    };
    // Positions and normals have x negated and keep y and z. For the door, +90 degrees about Y
    // takes glTF's +Z to +X, which the mirror turns into -X, so a rotation copied over unchanged
    // would give the opposite sign. Texture v becomes 1 - v.
    const Row rows[] = {
        {"glTF vertex (+1, 0, 0)", body.vertices()[1], {-1, 0, 0}},
        {"normal facing glTF +Z", body.normals()[0], {0, 0, 1}},
        {"right door at glTF -X", door.localPosition, {0.9f, 0.5f, 0}},
        {"door's forward after glTF +90 about Y (towards glTF's +X, the model's left)",
         door.localRotation * Vector3::forward,
         {-1, 0, 0}},
        {"texture corner at glTF v = 1 (top)", Vector3(body.uv()[2].x, body.uv()[2].y, 0), {0, 0, 0}},
        {"texture corner at glTF v = 0 (bottom)", Vector3(body.uv()[0].x, body.uv()[0].y, 0), {0, 1, 0}},
    };
    for (const Row& row : rows) ExpectNear(row.actual, row.expected, row.what);

    // A triangle's front (clockwise here: (b - a) x (c - a)) agrees with its vertex normal, the
    // glTF one for the paint and the computed one for the glass.
    for (int sub = 0; sub < body.subMeshCount(); ++sub) {
        const std::vector<int>& t = body.GetTriangles(sub);
        const auto& v = body.vertices();
        // Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1) here. Mirroring one axis reverses the
        // sign of this product relative to the mirrored normal, so indices left in glTF order
        // would fail the check below.
        const Vector3 front = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
        EXPECT_GT(Vector3::Dot(front, body.normals()[t[0]]), 0.0f) << "submesh " << sub;
        ExpectNear(body.normals()[t[0]], {0, 0, 1}, "glass normal");
    }
}

TEST(ModelTest, InstantiateBuildsTheNodeTreeWithRenderers) {
    Runtime runtime;
    const auto model = Load(TestCar().Glb());
    ASSERT_NE(model, nullptr);
    GameObject* parent = GameObject::Create("Spawn");
    // The offset makes world and local positions differ. The door's local x of 0.9 must come out
    // as 10.9, which shows that the tree is attached below the parent.
    parent->transform()->SetPosition({10, 0, 0});

    GameObject* car = model->Instantiate(parent->transform());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "Car");
    EXPECT_EQ(car->transform()->parent(), parent->transform());
    ASSERT_NE(car->GetComponent<MeshFilter>(), nullptr);
    // The filter refers to the model's own mesh rather than a copy, so instances of one model
    // share it.
    EXPECT_EQ(car->GetComponent<MeshFilter>()->sharedMesh(), model->FindMesh("Body"));
    EXPECT_EQ(car->GetComponent<MeshRenderer>()->sharedMaterials(), model->parts()[0].materials);

    ASSERT_EQ(car->transform()->childCount(), 1);
    GameObject* door = car->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(door->name(), "DoorRight");
    EXPECT_EQ(door->GetComponent<MeshFilter>(), nullptr) << "a marker is an empty object";
    ExpectNear(door->transform()->position(), {10.9f, 0.5f, 0}, "door in the world");
}

TEST(ModelTest, TemplatePartsBindToFiltersAndRenderers) {
    Runtime runtime;
    const auto model = Load(TestCar().Glb(), "car.glb");
    ASSERT_NE(model, nullptr);
    model->SetPath("assets/test/car.glb");
    struct Row {
        const char* meshName;
        std::vector<std::string> materialNames;
        std::shared_ptr<Mesh> mesh;  // null: the placeholder, and a warning
        std::vector<std::shared_ptr<Material>> materials;
    };
    const auto paint = model->FindMaterial("Paint"), glass = model->FindMaterial("Glass");
    // An empty mesh name finds the model's one mesh, and an empty material list takes the mesh's
    // own materials in submesh order. A list of names replaces them, so {"Glass"} leaves a single
    // material. An unknown mesh name brings no materials along.
    const Row rows[] = {
        {"Body", {}, model->FindMesh("Body"), {paint, glass}},
        {"", {}, model->FindMesh("Body"), {paint, glass}},
        {"Body", {"Glass"}, model->FindMesh("Body"), {glass}},
        {"Bonnet", {}, nullptr, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.meshName);
        LogCapture log;
        World::Get().BeginBatch();  // as a template does: fields first, Awake after
        GameObject* go = GameObject::Create("part");
        auto* renderer = go->AddComponent<MeshRenderer>();  // before the filter: it reads the mesh first
        auto* filter = go->AddComponent<MeshFilter>();
        filter->model = model;
        filter->meshName = row.meshName;
        renderer->materialNames = row.materialNames;
        // Awake runs when the batch ends, and by then the model and the names must be set. Without
        // the batch, the components would wake as they are added, with nothing to bind to.
        World::Get().EndBatch();

        if (row.mesh) {
            EXPECT_EQ(filter->sharedMesh(), row.mesh);
            EXPECT_TRUE(log.Messages().empty());
        } else {
            ASSERT_NE(filter->sharedMesh(), nullptr);
            EXPECT_TRUE(filter->sharedMesh()->isMissing());
            // The warning names the path given to SetPath, followed by # and the mesh that was
            // asked for. ElementsAre also demands that this is the one message, although both
            // components look for the mesh.
            EXPECT_THAT(log.Messages(), ::testing::ElementsAre(HasSubstr("assets/test/car.glb#Bonnet")));
        }
        EXPECT_EQ(renderer->sharedMaterials(), row.materials);
    }
}

// Each call starts from a fresh car, so defects never add up. The change is made before the
// container is written, which keeps the damage in the JSON or the buffer and leaves the wrapping
// intact.
std::vector<uint8_t> Mutated(const std::function<void(GltfBuilder&)>& change, bool binary = true) {
    GltfBuilder car = TestCar();
    change(car);
    return binary ? car.Glb() : car.Gltf();
}

// Wraps the number 1 in the given number of arrays: Nested(2) is [[1]].
nlohmann::json Nested(int depth) { return depth == 0 ? nlohmann::json(1) : nlohmann::json::array({Nested(depth - 1)}); }

TEST(ModelTest, DamagedFilesGiveNullAndOneWarningNamingTheFile) {
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The next two cases damage finished bytes instead, because they are about the container's own
    // lengths disagreeing with the data.
    std::vector<uint8_t> truncated = TestCar().Glb();
    truncated.resize(truncated.size() - 8);  // into the binary chunk
    std::vector<uint8_t> longJson = TestCar().Glb();
    // A GLB header takes 12 bytes and the JSON chunk's little-endian length follows. Setting its
    // two low bytes makes the length at least 65535, far more than this small file holds.
    longJson[12] = 0xff, longJson[13] = 0xff;  // the JSON chunk's length
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row carries one defect and has to be refused as a whole; a partly decoded model is not
    // acceptable. Sizes must be checked without overflow: 2'000'000'000 elements need
    // 8'000'000'000 bytes even at 4 bytes each, more than 32 bits can hold.
    const Row rows[] = {
        {"not glTF", {'{', 'n', 'o'}},
        {"truncated glb", truncated},
        {"JSON chunk past the end", longJson},
        {"accessor offset past its view", Mutated([](GltfBuilder& b) { b.json["accessors"][0]["byteOffset"] = 4000; })},
        {"view past its buffer", Mutated([](GltfBuilder& b) { b.json["bufferViews"][1]["byteLength"] = 1 << 20; })},
        {"view offset past its buffer", Mutated([](GltfBuilder& b) { b.json["bufferViews"][0]["byteOffset"] = 4000; })},
        {"stride shorter than an element", Mutated([](GltfBuilder& b) { b.json["bufferViews"][0]["byteStride"] = 4; })},
        {"absurd count", Mutated([](GltfBuilder& b) { b.json["accessors"][0]["count"] = 2'000'000'000; })},
        {"count beyond its data", Mutated([](GltfBuilder& b) { b.json["accessors"][3]["count"] = 300'000; })},
        {"index out of range", TestCar({0, 1, 7}).Glb()},
        {"partial triangle", TestCar({0, 1}).Glb()},
        {"non-finite position", Mutated([&](GltfBuilder& b) { std::memcpy(b.bin.data(), &nan, 4); })},
        {"attribute count differs", Mutated([](GltfBuilder& b) { b.json["accessors"][1]["count"] = 2; })},
        {"no such accessor", Mutated([](GltfBuilder& b) { b.json["meshes"][0]["primitives"][1]["indices"] = 42; })},
        {"sparse accessor", Mutated([](GltfBuilder& b) {
             // Sparse accessors are legal glTF, as are the lines of the next row. The decoder
             // turns both down rather than load a mesh that differs from what the file describes.
             b.json["accessors"][0]["sparse"] = {{"count", 1},
                                                 {"indices", {{"bufferView", 4}, {"componentType", 5123}}},
                                                 {"values", {{"bufferView", 0}}}};
         })},
        {"lines", Mutated([](GltfBuilder& b) { b.json["meshes"][0]["primitives"][0]["mode"] = 1; })},
        {"no such material", Mutated([](GltfBuilder& b) { b.json["meshes"][0]["primitives"][0]["material"] = 9; })},
        {"no such mesh", Mutated([](GltfBuilder& b) { b.json["nodes"][0]["mesh"] = 3; })},
        {"no such child", Mutated([](GltfBuilder& b) { b.json["nodes"][0]["children"] = {5}; })},
        {"node cycle", Mutated([](GltfBuilder& b) { b.json["nodes"][1]["children"] = {0}; })},
        {"bad rotation", Mutated([](GltfBuilder& b) {
             // A glTF rotation is a quaternion with four numbers, and three are given here.
             b.json["nodes"][1]["rotation"] = {0, 0, 0};
         })},
        {"external buffer", Mutated(
                                [](GltfBuilder& b) {
                                    // The buffer now names a file on disk. Decoding has to fail
                                    // rather than fetch it, and the text container is used because
                                    // its buffers are found by URI.
                                    b.json["buffers"] = {{{"byteLength", 4}, {"uri", "/etc/hostname"}}};
                                },
                                false)},
        {"nesting too deep", Mutated([](GltfBuilder& b) { b.json["extras"] = Nested(200); })},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        EXPECT_EQ(Load(row.bytes, "damaged.glb"), nullptr);
        const auto messages = log.Messages();
        // Exactly one message is wanted, so a defect must not be reported again on the way out.
        // The assertion also guards the index on the next line.
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        EXPECT_THAT(messages[0], HasSubstr("damaged.glb"));
    }
}

std::vector<std::filesystem::path> GeneratedModels(const char* bundle) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code passed in, a directory that does not exist yields an empty list instead
    // of an exception, and the caller can then skip.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(IRONHOWL_GENERATED_DIR) / "bundles" / bundle / "models", error))
        if (entry.path().extension() == ".glb") files.push_back(entry.path());
    return files;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Stream buffer iterators copy raw bytes without skipping whitespace. A file that cannot be
    // opened gives an empty vector.
    return {std::istreambuf_iterator<char>(file), {}};
}

// tools/meshgen's models, once a build has made them: every one loads, and a car's right-hand
// parts (glTF's -X) end up on the engine's right (+X), its front wheels ahead of its rear ones.
TEST(ModelTest, GeneratedModelsLoadWithTheirPartsOnTheRightSides) {
    const auto cars = GeneratedModels("cars"), arenas = GeneratedModels("arenas");
    // The cars alone decide whether to skip. With no arenas, the first loop below simply has
    // nothing to do.
    if (cars.empty()) GTEST_SKIP() << "no models under " << IRONHOWL_GENERATED_DIR << " (build the meshes target)";
    Runtime runtime;
    for (const auto& path : arenas) {
        SCOPED_TRACE(path.filename().string());
        LogCapture log;
        EXPECT_NE(Load(ReadBytes(path), path.string()), nullptr);
        EXPECT_TRUE(log.Messages().empty()) << ::testing::PrintToString(log.Messages());
    }
    for (const auto& path : cars) {
        SCOPED_TRACE(path.filename().string());
        LogCapture log;
        const auto model = Load(ReadBytes(path), path.string());
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(log.Messages().empty()) << ::testing::PrintToString(log.Messages());
        for (const char* part : {"Body", "Collider", "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"})
            EXPECT_NE(model->FindNode(part), nullptr) << part;
        EXPECT_NE(model->FindMesh("Body"), nullptr);
        for (const Model::Part& part : model->parts()) {
            const Mesh& mesh = *part.mesh;
            // This list joins the triangles of all submeshes, so one pass covers the whole part.
            const std::vector<int> t = mesh.triangles();
            size_t disagreeing = 0;
            for (size_t i = 0; i < t.size(); i += 3) {
                const auto& v = mesh.vertices();
                const Vector3 front = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
                // The corners of a smooth surface may have different normals, so their sum stands
                // for the face. Only the sign of the product matters, and nothing needs
                // normalising.
                const Vector3 normal = mesh.normals()[t[i]] + mesh.normals()[t[i + 1]] + mesh.normals()[t[i + 2]];
                // The comparison adds 0 or 1. A triangle without area has a zero cross product and
                // is not counted as disagreeing.
                disagreeing += Vector3::Dot(front, normal) < 0.0f;
            }
            EXPECT_EQ(disagreeing, 0u) << mesh.name << ": triangles whose front faces away from their normals";
        }

        const Transform* car = model->Instantiate()->transform();
        // A part that is not found reads as 0, which fails the strict left and right checks below
        // instead of dereferencing null.
        auto x = [&](const char* part) { return car->Find(part) ? car->Find(part)->position().x : 0.0f; };
        auto z = [&](const char* part) { return car->Find(part) ? car->Find(part)->position().z : 0.0f; };
        EXPECT_GT(x("Wheel_FR"), 0.0f);
        EXPECT_GT(x("Wheel_RR"), 0.0f);
        EXPECT_LT(x("Wheel_FL"), 0.0f);
        EXPECT_GT(z("Wheel_FL"), z("Wheel_RL"));
        // Doors are optional. Once the right one exists the left one is required too, since a
        // missing door reads as 0 and 0 is not below 0.
        if (car->Find("Body/Door_FR")) {
            EXPECT_GT(x("Body/Door_FR"), 0.0f);
            EXPECT_LT(x("Body/Door_FL"), 0.0f);
        }
    }
}

}  // namespace
}  // namespace Engine::Testing
