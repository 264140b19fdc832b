/*
 * Exercises what code that edits meshes, textures and shared assets can rely on. Triangle winding
 * decides recomputed normals, a rejected write leaves the mesh as it was, and a PNG round trip
 * keeps pixels in place. The mesh and texture tests work on bare objects, while the fixture-based
 * test starts the headless runtime because it needs game objects with filters and renderers.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"

namespace Engine::Testing {
namespace {

TEST(MeshTest, NormalsFaceTheSideWhereTrianglesWindClockwise) {
    Mesh floor = *PrimitiveMeshes::Plane(2.0f, 3);
    floor.RecalculateNormals();
    for (const Vector3& n : floor.normals()) EXPECT_EQ(n, Vector3::up);
    // Closed shapes: every recomputed normal points away from the centre.
    for (const auto& shape : {PrimitiveMeshes::Box({2, 1, 4}), PrimitiveMeshes::Ellipsoid({1, 0.5f, 2}, 6, 8)}) {
        SCOPED_TRACE(shape->name);
        Mesh mesh = *shape;
        mesh.RecalculateNormals();
        // Both shapes surround the origin, so a vertex's own position serves as its outward
        // direction. A reversed triangle would turn its normal inwards and make the product
        // negative.
        for (int i : mesh.triangles()) EXPECT_GT(Vector3::Dot(mesh.normals()[i], mesh.vertices()[i]), 0.0f) << i;
    }
}

TEST(MeshTest, TrianglesOutsideTheVerticesAreRejected) {
    Mesh mesh("tri");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    int errors = 0;
    const int listener = Debug::AddListener([&](const LogEntry& e) { errors += e.type == LogType::Error; });
    // With three vertices, index 3 is one past the end. The next call has two indices, which is no
    // whole triangle, and the last names submesh 4, which was never created.
    mesh.SetTriangles({0, 1, 3});
    mesh.SetTriangles({0, 1});
    mesh.SetTriangles({0, 1, 2}, 4);
    Debug::RemoveListener(listener);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.bounds().size(), Vector3(1, 1, 0));
}

TEST(MeshTest, SubmeshesKeepTheirOwnTriangles) {
    Mesh mesh("two parts");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({2, 1, 3}, 1);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    const uint64_t version = mesh.version();
    // The same positions are written back, so the version has to change on the write itself, not
    // on a difference in the data.
    mesh.SetVertices(mesh.vertices());
    EXPECT_NE(mesh.version(), version) << "a write must reach the GPU copy";
}

class SharedAssetsTest : public RenderTest {};

TEST_F(SharedAssetsTest, EditingOneObjectsMeshOrMaterialLeavesTheOthersAlone) {
    StartHeadless();
    auto sharedMesh = PrimitiveMeshes::Plane(1.0f);
    auto sharedMaterial = ColorMaterial(Color::white);
    MeshFilter* dented = AddRenderer(sharedMesh, sharedMaterial)->GetComponent<MeshFilter>();
    MeshFilter* intact = AddRenderer(sharedMesh, sharedMaterial)->GetComponent<MeshFilter>();

    std::vector<Vector3> vertices = dented->mesh()->vertices();
    vertices[0].y = -0.3f;
    // The first mesh() call gave this filter a private copy, so sharedMesh() now returns that copy
    // while the other filter still holds the original.
    dented->mesh()->SetVertices(vertices);
    EXPECT_NE(dented->sharedMesh(), sharedMesh);
    EXPECT_EQ(intact->sharedMesh()->vertices()[0].y, 0.0f);
    EXPECT_EQ(dented->mesh(), dented->mesh()) << "the copy is made once";

    MeshRenderer* painted = dented->gameObject()->GetComponent<MeshRenderer>();
    painted->material()->color = Color::red;
    EXPECT_EQ(sharedMaterial->color, Color::white);
    EXPECT_NE(painted->material()->id(), sharedMaterial->id());
}

TEST(TextureTest, PngRoundTripKeepsTheBottomLeftOrigin) {
    Texture2D image(3, 2, "corners");
    image.SetPixel(0, 0, Color::red);    // bottom left
    image.SetPixel(2, 1, Color::blue);   // top right
    Texture2D decoded(1, 1, "decoded");
    ASSERT_TRUE(decoded.LoadImage(image.EncodeToPNG()));
    EXPECT_EQ(decoded.width(), 3);
    EXPECT_EQ(decoded.height(), 2);
    EXPECT_EQ(decoded.GetPixel(0, 0), Color::red);
    EXPECT_EQ(decoded.GetPixel(2, 1), Color::blue);
    // This is the top left, never painted. A vertical flip in either direction of the conversion
    // would bring the red pixel here.
    EXPECT_EQ(decoded.GetPixel(0, 1), Color::clear);
}

TEST(TextureTest, UndecodableBytesMarkTheTextureMissing) {
    Texture2D texture(2, 2, "broken.png");
    const std::vector<uint8_t> garbage{1, 2, 3, 4, 5};
    EXPECT_FALSE(texture.LoadImage(garbage));
    EXPECT_TRUE(texture.isMissing());
    EXPECT_EQ(texture.width(), 2);
}

}  // namespace
}  // namespace Engine::Testing
