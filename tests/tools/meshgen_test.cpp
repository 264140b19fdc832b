// The car and arena models the build generated (target `meshes`), read back as glTF.
#include "engine/assets/BundleFile.h"
#include "engine/core/Matrix4x4.h"
#include "tests/tools/ToolTestSupport.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

using namespace ToolTest;
using Engine::Matrix4x4;
using Engine::Vector3;

namespace {

const fs::path Models = fs::path(IRONHOWL_GENERATED_DIR) / "bundles";

// Starts inside out, so the first point added becomes both corners. With no points min stays at
// 1e30 and max at -1e30, which is what Bounds returns for a node without a mesh.
struct Box3 {
    Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    void Add(const Vector3& p) { min = Vector3::Min(min, p), max = Vector3::Max(max, p); }
};

// A loaded .glb, answering in the engine's frame (+X right): glTF has the model's left at +X.
class Gltf {
public:
    // A warning counts as a failure, and its text joins the error. After a failed load world_
    // stays empty, so check Loaded() before asking for positions or world-space vertices.
    // Transforms are filled in from the roots of the first scene down.
    explicit Gltf(const fs::path& file) {
        std::string warning;
        loaded_ = tinygltf::TinyGLTF().LoadBinaryFromFile(&model_, &error_, &warning, file.string()) && warning.empty();
        error_ += warning;
        if (!loaded_) return;
        world_.resize(model_.nodes.size());
        for (int root : model_.scenes[0].nodes) Place(root, Matrix4x4::identity);
    }

    bool Loaded() const { return loaded_; }
    const std::string& Error() const { return error_; }

    // Gives the first node of that name, or -1. The methods that take a node use it directly as an
    // index, so it has to be a real one. Names that repeat, such as the pieces of breakables, are
    // better reached through Children.
    int Find(const std::string& name) const {
        for (size_t i = 0; i < model_.nodes.size(); ++i)
            if (model_.nodes[i].name == name) return static_cast<int>(i);
        return -1;
    }
    bool Has(const std::string& name) const { return Find(name) >= 0; }
    // Names of the nodes starting with prefix, sorted.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> names;
        // rfind with start 0 can only match at the very beginning, which makes it a starts-with
        // test. The sorted result lets callers compare whole lists, whatever order the nodes have
        // in the file.
        for (const tinygltf::Node& n : model_.nodes)
            if (n.name.rfind(prefix, 0) == 0) names.push_back(n.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<int> Children(int node) const { return model_.nodes[static_cast<size_t>(node)].children; }
    const std::string& Name(int node) const { return model_.nodes[static_cast<size_t>(node)].name; }

    // The node's own origin carried into the model's space. The matrices hold glTF coordinates, so
    // the mirroring comes last, after the transform.
    Vector3 Position(int node) const { return Mirror(world_[static_cast<size_t>(node)].MultiplyPoint3x4({})); }
    Vector3 Forward(int node) const {
        // MultiplyVector leaves the translation out, as a direction needs only the rotation. Local
        // +Z is the node's forward.
        return Mirror(world_[static_cast<size_t>(node)].MultiplyVector(Vector3::forward)).normalized();
    }
    // Vertices of the node's mesh, in the node's own space or in the model's.
    std::vector<Vector3> Vertices(int node, bool world) const {
        std::vector<Vector3> out;
        const tinygltf::Node& n = model_.nodes[static_cast<size_t>(node)];
        // Nodes without a mesh have an index of -1 and give an empty list.
        if (n.mesh < 0) return out;
        for (const tinygltf::Primitive& p : model_.meshes[static_cast<size_t>(n.mesh)].primitives) {
            const tinygltf::Accessor& a = model_.accessors[static_cast<size_t>(p.attributes.at("POSITION"))];
            const tinygltf::BufferView& v = model_.bufferViews[static_cast<size_t>(a.bufferView)];
            // Positions are read as packed float triples from the model's first buffer: vertex 2
            // is floats 6, 7 and 8. The view's stride is not consulted, so interleaved vertices
            // would need different indexing here.
            const auto* data = reinterpret_cast<const float*>(model_.buffers[0].data.data() + v.byteOffset + a.byteOffset);
            for (size_t i = 0; i < a.count; ++i) {
                const Vector3 local(data[3 * i], data[3 * i + 1], data[3 * i + 2]);
                // Vertices of all primitives go into one list in primitive order; Faces counts on
                // that order when it offsets its indices.
                out.push_back(Mirror(world ? world_[static_cast<size_t>(node)].MultiplyPoint3x4(local) : local));
            }
        }
        return out;
    }
    // In the node's own space the origin is the pivot, so the extents tell on which side of its
    // hinge or axle a part lies.
    Box3 Bounds(int node, bool world) const {
        Box3 box;
        for (const Vector3& p : Vertices(node, world)) box.Add(p);
        return box;
    }
    // Counts three indices to a triangle over all primitives, so the meshes must be indexed. A
    // node without a mesh gives 0.
    size_t Triangles(int node) const {
        size_t n = 0;
        const int mesh = model_.nodes[static_cast<size_t>(node)].mesh;
        if (mesh >= 0)
            for (const tinygltf::Primitive& p : model_.meshes[static_cast<size_t>(mesh)].primitives)
                n += model_.accessors[static_cast<size_t>(p.indices)].count / 3;
        return n;
    }
    // The mesh's triangles in the model's space.
    std::vector<std::array<Vector3, 3>> Faces(int node) const {
        std::vector<std::array<Vector3, 3>> faces;
        const std::vector<Vector3> vertices = Vertices(node, true);
        // Each primitive's indices start again at 0, while Vertices returns one joined list. base
        // is where the current primitive begins in it: after a first primitive of 4 vertices,
        // index 2 of the second one means vertices[6].
        size_t base = 0;
        for (const tinygltf::Primitive& p : model_.meshes[static_cast<size_t>(model_.nodes[static_cast<size_t>(node)].mesh)].primitives) {
            const tinygltf::Accessor& a = model_.accessors[static_cast<size_t>(p.indices)];
            const tinygltf::BufferView& v = model_.bufferViews[static_cast<size_t>(a.bufferView)];
            const unsigned char* data = model_.buffers[0].data.data() + v.byteOffset + a.byteOffset;
            auto index = [&](size_t i) -> size_t {
                // Indices are 16 or 32 bits wide; whatever is not marked as unsigned short is read
                // as 32 bits.
                if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) return reinterpret_cast<const uint16_t*>(data)[i];
                return reinterpret_cast<const uint32_t*>(data)[i];
            };
            for (size_t i = 0; i + 2 < a.count; i += 3)
                faces.push_back({vertices[base + index(i)], vertices[base + index(i + 1)], vertices[base + index(i + 2)]});
            base += model_.accessors[static_cast<size_t>(p.attributes.at("POSITION"))].count;
        }
        return faces;
    }
    // One entry per primitive, repeats included, so the size is also the number of primitives. The
    // pointers lead into model_ and last only as long as this object.
    std::vector<const tinygltf::Material*> Materials(int node) const {
        std::vector<const tinygltf::Material*> out;
        for (const tinygltf::Primitive& p : model_.meshes[static_cast<size_t>(model_.nodes[static_cast<size_t>(node)].mesh)].primitives)
            out.push_back(&model_.materials[static_cast<size_t>(p.material)]);
        return out;
    }

private:
    // Turns (1, 2, 3) into (-1, 2, 3). Flipping a single axis also reverses the winding of the
    // triangles, which matters to code that derives normals from Faces.
    static Vector3 Mirror(const Vector3& v) { return {-v.x, v.y, v.z}; }

    // Walks the tree depth first. A node's world matrix has to be stored before its children are
    // placed, since it is their parent matrix.
    void Place(int node, const Matrix4x4& parent) {
        const tinygltf::Node& n = model_.nodes[static_cast<size_t>(node)];
        Vector3 t;
        Engine::Quaternion r;
        // An absent translation or rotation is an empty array in tinygltf, and the default value
        // then stays. Scale and a node's full matrix are not read, so the models have to place
        // their nodes by translation and rotation alone.
        if (n.translation.size() == 3) t = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
        if (n.rotation.size() == 4) r = {float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])};
        world_[static_cast<size_t>(node)] = parent * Matrix4x4::TRS(t, r, Vector3::one);
        for (int child : n.children) Place(child, world_[static_cast<size_t>(node)]);
    }

    tinygltf::Model model_;
    std::vector<Matrix4x4> world_;
    std::string error_;
    bool loaded_ = false;
};

nlohmann::json Catalog() {
    std::ifstream in(fs::path(IRONHOWL_CONTENT_SOURCE) / "bundles/extentions/GameSettings/AssetBundle/Assets.asset");
    // parse throws if the file can't be read or isn't JSON. The return by value copies the wanted
    // part out of the temporary document before that is destroyed.
    return nlohmann::json::parse(in)["fields"]["instance"];
}

std::vector<std::string> CatalogNames(const char* list) {
    const nlohmann::json catalog = Catalog();
    std::vector<std::string> names;
    for (const auto& entry : catalog[list]) names.push_back(entry["fileName"]);
    // The secret vehicle is kept outside the list but has a model like the others. Without it
    // here, the comparison of file count and catalog would be off by one.
    if (std::string(list) == "vehicles") names.push_back(catalog["secretVehicle"]["fileName"]);
    return names;
}

fs::path CarFile(const std::string& name) { return Models / "cars/models" / (name + ".glb"); }
fs::path ArenaFile(const std::string& name) { return Models / "arenas/models" / (name + ".glb"); }

// The parts one car model must have. Doors and wheels may be listed in any order, as the test
// sorts them before comparing.
struct Family {
    const char* fileName;
    std::vector<std::string> doors, wheels;
    bool bonnet, boot;
};

// Families copies these lists when it is initialised, and globals in one source file are
// initialised from top to bottom, so they must stay above it.
const std::vector<std::string> FourWheels = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
const std::vector<std::string> SixWheels = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR", "Wheel_RL2", "Wheel_RR2"};
const std::vector<std::string> TwoDoors = {"Door_FL", "Door_FR"};
const std::vector<std::string> FourDoors = {"Door_FL", "Door_FR", "Door_RL", "Door_RR"};

// Needs one row for each vehicle in the catalog, the secret one included: a vehicle without a row
// fails the test, and so does a row without a model file.
const std::vector<Family> Families = {
    {"sedan", FourDoors, FourWheels, true, true},       {"hatchback", TwoDoors, FourWheels, true, true},
    {"station wagon", FourDoors, FourWheels, true, true}, {"pickup", TwoDoors, FourWheels, true, false},
    {"van", TwoDoors, FourWheels, true, true},           {"bus", TwoDoors, SixWheels, false, false},
    {"truck", TwoDoors, SixWheels, false, false},        {"sports car", TwoDoors, FourWheels, true, true},
    {"muscle car", TwoDoors, FourWheels, true, true},    {"rally car", FourDoors, FourWheels, true, true},
    {"buggy", {}, FourWheels, true, false},              {"christmas truck", TwoDoors, SixWheels, false, false},
    {"monster truck", TwoDoors, FourWheels, true, false}, {"wish car", TwoDoors, FourWheels, true, true},
};

}  // namespace

TEST(MeshgenOutput, EveryCatalogEntryHasAModelThatLoadsWithinItsBudget) {
    struct Kind {
        const char* list;
        const char* folder;
        uintmax_t maxBytes;
    };
    for (const Kind kind : {Kind{"vehicles", "cars/models", 300 * 1024}, Kind{"arenas", "arenas/models", 1024 * 1024}}) {
        const std::vector<std::string> names = CatalogNames(kind.list);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const fs::path file = Models / kind.folder / (name + ".glb");
            // Has to stop the test, because file_size throws for a file that doesn't exist.
            ASSERT_TRUE(fs::exists(file));
            EXPECT_LE(fs::file_size(file), kind.maxBytes);
            const Gltf gltf(file);
            EXPECT_TRUE(gltf.Loaded()) << gltf.Error();
        }
        // Every name was found above, so an equal count means nothing else is in the folder. All
        // entries count, whatever their extension.
        const auto files = std::distance(fs::directory_iterator(Models / kind.folder), fs::directory_iterator());
        EXPECT_EQ(static_cast<size_t>(files), names.size()) << "models that no catalog entry names";
    }
}

TEST(CarModels, HaveThePartsOfTheirFamily) {
    // Checks the table against the catalog first, so that a new vehicle can't go untested for want
    // of a row.
    for (const std::string& name : CatalogNames("vehicles"))
        EXPECT_TRUE(std::any_of(Families.begin(), Families.end(), [&](const Family& f) { return f.fileName == name; }))
            << name << " has no row here";
    for (const Family& f : Families) {
        SCOPED_TRACE(f.fileName);
        const Gltf car(CarFile(f.fileName));
        ASSERT_TRUE(car.Loaded()) << car.Error();
        for (const char* part : {"Body", "Glass", "HeadLight_L", "HeadLight_R", "BrakeLight_L", "BrakeLight_R", "ReverseLight_L",
                                 "ReverseLight_R", "CenterOfMass", "Cockpit", "Exhaust", "Collider"})
            EXPECT_TRUE(car.Has(part)) << part;
        std::vector<std::string> doors = f.doors, wheels = f.wheels;
        std::sort(doors.begin(), doors.end());
        std::sort(wheels.begin(), wheels.end());
        // Comparing whole lists catches surplus doors and wheels as well as missing ones.
        EXPECT_EQ(car.Named("Door_"), doors);
        EXPECT_EQ(car.Named("Wheel_"), wheels);
        EXPECT_EQ(car.Has("Bonnet"), f.bonnet);
        EXPECT_EQ(car.Has("Boot"), f.boot);

        EXPECT_THAT(car.Triangles(car.Find("Body")), ::testing::AllOf(::testing::Ge(1000u), ::testing::Le(3500u)));
        EXPECT_LE(car.Triangles(car.Find("Collider")), 200u);
        for (const tinygltf::Material* m : car.Materials(car.Find("Glass"))) EXPECT_EQ(m->alphaMode, "BLEND");
        for (const std::string& wheel : f.wheels) EXPECT_EQ(car.Materials(car.Find(wheel)).size(), 2u) << wheel << ": tyre and rim";
        for (const std::string& lamp : car.Named("HeadLight_"))
            EXPECT_GT(car.Materials(car.Find(lamp)).front()->emissiveFactor[0], 0.5) << lamp;
    }
}

// Coordinates are in the engine's frame: negative x is the car's left, positive z its front, and
// the ground is at y = 0.
TEST(CarModels, PartsSitWhereTheyWork) {
    for (const Family& f : Families) {
        SCOPED_TRACE(f.fileName);
        const Gltf car(CarFile(f.fileName));
        ASSERT_TRUE(car.Loaded()) << car.Error();
        const std::vector<Vector3> body = car.Vertices(car.Find("Body"), true);
        const Box3 bounds = car.Bounds(car.Find("Body"), true);

        for (const std::string& wheel : f.wheels) {
            const int node = car.Find(wheel);
            const Box3 local = car.Bounds(node, false);
            const Vector3 centre = car.Position(node);
            // The node sits at the wheel's centre, so its height must equal the radius, half the
            // mesh's height: a wheel 0.7 high needs its centre at 0.35.
            EXPECT_NEAR(centre.y, (local.max.y - local.min.y) / 2, 0.01) << wheel << " touches the ground";
            // Character 7 is the side letter in both Wheel_FL and Wheel_RL2; the last character
            // would be wrong for the second rear axle.
            EXPECT_EQ(centre.x < 0, wheel[7] == 'L') << wheel;
        }
        for (const std::string& door : f.doors) {
            const int node = car.Find(door);
            const Vector3 hinge = car.Position(node);
            const Box3 local = car.Bounds(node, false);
            EXPECT_EQ(hinge.x < 0, door.back() == 'L') << door;
            // In the door's own space the hinge is the origin. A front edge at z = 0 and a rear
            // edge beyond -0.5 mean that the door reaches backwards from it.
            EXPECT_NEAR(local.max.z, 0, 0.02) << door << ": the hinge is on its front edge";
            EXPECT_LT(local.min.z, -0.5) << door;
            // Finds how wide the body is beside the hinge: the largest |x| among body vertices on
            // the same side, within 0.3 along the car and 0.2 in height. With no such vertex side
            // stays 0, and a hinge more than 0.08 from the middle fails.
            float side = 0;
            for (const Vector3& p : body)
                if (std::fabs(p.z - hinge.z) < 0.3f && std::fabs(p.y - hinge.y) < 0.2f && (p.x < 0) == (hinge.x < 0))
                    side = std::max(side, std::fabs(p.x));
            EXPECT_NEAR(std::fabs(hinge.x), side, 0.08) << door << ": the hinge is on the body's side";
        }
        if (f.bonnet) {
            const Box3 local = car.Bounds(car.Find("Bonnet"), false);
            // The reverse of the doors: the panel starts at its hinge and reaches forwards.
            EXPECT_NEAR(local.min.z, 0, 0.02) << "the bonnet's hinge is on its rear edge";
            EXPECT_GT(local.max.z, 0.5);
        }
        if (f.boot) {
            EXPECT_NEAR(car.Bounds(car.Find("Boot"), false).max.z, 0, 0.02) << "the boot's hinge is on its front or top edge";
        }

        struct Lamp {
            const char* prefix;
            bool front;
        };
        // Each lamp must sit within 0.2 of the body's end or beyond it, and point along the car to
        // within about 8 degrees, the angle whose cosine is 0.99.
        for (const Lamp lamp : {Lamp{"HeadLight", true}, Lamp{"BrakeLight", false}, Lamp{"ReverseLight", false}})
            for (const char* side : {"_L", "_R"}) {
                const std::string name = std::string(lamp.prefix) + side;
                const Vector3 at = car.Position(car.Find(name)), facing = car.Forward(car.Find(name));
                EXPECT_EQ(at.x < 0, side[1] == 'L') << name;
                if (lamp.front) {
                    EXPECT_GT(at.z, bounds.max.z - 0.2f) << name;
                    EXPECT_GT(facing.z, 0.99f) << name;
                } else {
                    EXPECT_LT(at.z, bounds.min.z + 0.2f) << name;
                    EXPECT_LT(facing.z, -0.99f) << name;
                }
            }

        const Vector3 mass = car.Position(car.Find("CenterOfMass")), eye = car.Position(car.Find("Cockpit"));
        EXPECT_LT(mass.y, (bounds.min.y + bounds.max.y) / 2) << "the centre of mass is low";
        float rear = 0;
        // The prefix matches the rear wheels only, as Wheel_FR has an F in that place. Averaging
        // covers both rear axles of six-wheelers: with the front at z = 1.5 and rear axles at -1
        // and -2, rear is -1.5 and the middle is 0.
        for (const std::string& wheel : car.Named("Wheel_R")) rear += car.Position(car.Find(wheel)).z;
        rear /= static_cast<float>(car.Named("Wheel_R").size());
        EXPECT_GT(mass.z, (car.Position(car.Find("Wheel_FL")).z + rear) / 2) << "and ahead of the middle of the wheelbase";
        for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(eye[axis] > bounds.min[axis] && eye[axis] < bounds.max[axis]) << "the eye is in the car";
        const Vector3 exhaust = car.Forward(car.Find("Exhaust"));
        // Backwards allows up to 60 degrees off the car's axis, upwards only about 26 degrees off
        // the vertical.
        EXPECT_TRUE(exhaust.z < -0.5f || exhaust.y > 0.9f) << "the exhaust blows backwards or up";
    }
}

namespace {

// The ground's height under (x, z), from the triangle whose footprint holds it.
float GroundHeight(const std::vector<std::array<Vector3, 3>>& faces, float x, float z) {
    for (const auto& f : faces) {
        // Computes barycentric weights in the xz plane: a and b belong to the first two corners, 1
        // - a - b to the third. For corners (0,0), (1,0), (0,1) with heights 0, 1, 2, the point
        // (0.25, 0.25) gives d = 1, a = 0.5, b = 0.25 and height 0.75. Winding doesn't matter,
        // since the sign cancels in the division. A triangle with d = 0 gives infinite or NaN
        // weights and is passed over.
        const float d = (f[1].z - f[2].z) * (f[0].x - f[2].x) + (f[2].x - f[1].x) * (f[0].z - f[2].z);
        const float a = ((f[1].z - f[2].z) * (x - f[2].x) + (f[2].x - f[1].x) * (z - f[2].z)) / d;
        const float b = ((f[2].z - f[0].z) * (x - f[2].x) + (f[0].x - f[2].x) * (z - f[2].z)) / d;
        if (a >= 0 && b >= 0 && a + b <= 1) return a * f[0].y + b * f[1].y + (1 - a - b) * f[2].y;
    }
    // No triangle lies under the point. NaN fails the caller's EXPECT_NEAR, so a start off the
    // ground is reported.
    return NAN;
}

bool Touching(const Box3& a, const Box3& b, float tolerance) {
    // Boxes are apart as soon as one axis shows a gap wider than the tolerance; overlapping boxes
    // count as touching. With 0.01, a gap of 0.005 passes and one of 0.02 doesn't.
    for (int axis = 0; axis < 3; ++axis)
        if (a.min[axis] > b.max[axis] + tolerance || b.min[axis] > a.max[axis] + tolerance) return false;
    return true;
}

}  // namespace

TEST(ArenaModels, HaveGroundWallsSceneryAndStartsInsideTheWalls) {
    for (const std::string& name : CatalogNames("arenas")) {
        SCOPED_TRACE(name);
        const Gltf arena(ArenaFile(name));
        ASSERT_TRUE(arena.Loaded()) << arena.Error();
        for (const char* part : {"Ground", "Walls", "Ramp_1", "Obstacle_1", "Breakable_1", "MapCenter", "Sun"})
            EXPECT_TRUE(arena.Has(part)) << part;
        EXPECT_THAT(arena.Triangles(arena.Find("Ground")), ::testing::AllOf(::testing::Ge(3000u), ::testing::Le(3500u)));

        const Vector3 centre = arena.Position(arena.Find("MapCenter"));
        const std::vector<Vector3> walls = arena.Vertices(arena.Find("Walls"), true);
        Box3 extent;
        for (const Vector3& p : walls) extent.Add(p);
        // The longer horizontal side of the walls decides the arena's size, so a narrow arena
        // passes if its length fits.
        EXPECT_THAT(std::max(extent.max.x - extent.min.x, extent.max.z - extent.min.z),
                    ::testing::AllOf(::testing::Ge(80.0f), ::testing::Le(120.0f)));
        // The nearest wall seen from the centre within a few degrees of a direction.
        auto wallTowards = [&](float angle) {
            float nearest = 1e9f;
            for (const Vector3& p : walls) {
                const float a = std::atan2(p.x - centre.x, p.z - centre.z);
                // Angles run from +Z towards +X. remainder brings the difference into -PI to PI,
                // so that 3.12 and -3.12 count as about 0.04 apart and not 6.24. The window of
                // 0.08 is about 4.6 degrees to either side.
                if (std::fabs(std::remainder(a - angle, 2 * Engine::Mathf::PI)) < 0.08f)
                    nearest = std::min(nearest, std::hypot(p.x - centre.x, p.z - centre.z));
            }
            return nearest;
        };

        const auto ground = arena.Faces(arena.Find("Ground"));
        const std::vector<std::string> starts = arena.Named("Start_");
        EXPECT_GE(starts.size(), 6u);
        for (const std::string& start : starts) {
            const int node = arena.Find(start);
            const Vector3 p = arena.Position(node);
            // Compares distances along the same bearing and keeps 2 units of room: a start 40 from
            // the centre needs its wall beyond 42.
            EXPECT_LT(std::hypot(p.x - centre.x, p.z - centre.z) + 2, wallTowards(std::atan2(p.x - centre.x, p.z - centre.z)))
                << start << " is inside the walls";
            EXPECT_NEAR(p.y - GroundHeight(ground, p.x, p.z), 0.5f, 0.05f) << start << " is half a metre above the ground";
            // The direction to the centre is flattened, so a height difference between the two
            // doesn't count. A dot product above 0.95 allows about 18 degrees of deviation.
            const Vector3 inwards = Vector3(centre.x - p.x, 0, centre.z - p.z).normalized();
            EXPECT_GT(Vector3::Dot(arena.Forward(node), inwards), 0.95f) << start << " faces the centre";
        }

        for (const std::string& breakable : arena.Named("Breakable_")) {
            // Goes through the children because each breakable numbers its pieces from Piece_1,
            // and a search by name would return the first breakable's.
            const std::vector<int> pieces = arena.Children(arena.Find(breakable));
            ASSERT_GE(pieces.size(), 2u) << breakable;
            for (size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_EQ(arena.Name(pieces[i]), "Piece_" + std::to_string(i + 1));
                const Box3 own = arena.Bounds(pieces[i], true);
                bool fits = false;
                // A piece would always touch itself, hence j != i. The boxes are compared in the
                // model's space, as each piece has its own origin.
                for (size_t j = 0; j < pieces.size() && !fits; ++j) fits = j != i && Touching(own, arena.Bounds(pieces[j], true), 0.01f);
                EXPECT_TRUE(fits) << breakable << "/" << arena.Name(pieces[i]) << " touches another piece";
            }
        }
    }
}

class MeshgenRun : public ScratchTest {};

TEST_F(MeshgenRun, WritesTheSameBytesEveryTimeAndDropsStaleModels) {
    ASSERT_EQ(RunTool(IRONHOWL_MESHGEN_TOOL, {(dir_ / "a").string()}).exitCode, 0);
    // Placed before the run, so the tool meets a folder with leftovers: it must delete the model
    // no longer generated but leave other files alone.
    WriteText(dir_ / "b/bundles/cars/models/retired.glb", "an old model");
    WriteText(dir_ / "b/bundles/cars/models/notes.txt", "not a model");
    const ToolRun run = RunTool(IRONHOWL_MESHGEN_TOOL, {(dir_ / "b").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(dir_ / "b/bundles/cars/models/retired.glb"));
    EXPECT_TRUE(fs::exists(dir_ / "b/bundles/cars/models/notes.txt"));
    // Walks the first run's folders, since notes.txt exists only in the second. Each file must
    // match the second run and the build's own output.
    for (const char* folder : {"bundles/cars/models", "bundles/arenas/models"})
        for (const auto& entry : fs::directory_iterator(dir_ / "a" / folder)) {
            const fs::path name = entry.path().filename();
            SCOPED_TRACE(name);
            EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(dir_ / "b" / folder / name));
            EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(fs::path(IRONHOWL_GENERATED_DIR) / folder / name)) << "as the build made it";
        }
}

TEST(GeneratedModels, AreBakedIntoTheCarsAndArenasBundles) {
    // The bundle and its catalog list can have different names: the cars bundle holds what the
    // catalog calls vehicles.
    for (const auto& [bundle, list] : {std::pair{"cars", "vehicles"}, std::pair{"arenas", "arenas"}}) {
        std::string error;
        const auto file = Engine::BundleFile::Open((fs::path(IRONHOWL_CONTENT_DIR) / bundle).string(), &error);
        ASSERT_TRUE(file) << error;
        // Paths inside a bundle start with assets/, which the generated folders lack:
        // assets/models/sedan.glb is compared with cars/models/sedan.glb.
        for (const std::string& name : CatalogNames(list))
            EXPECT_EQ(file->Read("assets/models/" + name + ".glb"), ReadBytes(Models / bundle / "models" / (name + ".glb"))) << name;
    }
}
