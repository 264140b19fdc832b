/*
 * Loads a binary glTF file and flattens its node tree into world-space triangles, named markers,
 * one sun and optional sky and ambient colours. LoadScene opens the file and starts Walk at each
 * root node; Walk multiplies transforms on the way down and appends to the shared GltfScene. The
 * small helpers above them decode raw buffer bytes and optional values.
 */
#include "tools/meshgen/GltfScene.h"

#include "engine/core/Matrix4x4.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

namespace Meshgen {

namespace {

using Engine::Matrix4x4;
using Engine::Vector3;

// tinygltf leaves the vectors empty for properties the file omits, so each is used only at its
// full size and otherwise keeps its default.
Matrix4x4 LocalMatrix(const tinygltf::Node& node) {
    Vector3 t;
    Engine::Quaternion r;
    Vector3 s = Vector3::one;
    if (node.translation.size() == 3) t = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
    if (node.rotation.size() == 4)
        r = {float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]), float(node.rotation[3])};
    if (node.scale.size() == 3) s = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
    return Matrix4x4::TRS(t, r, s);
}

// Reads one component of element i straight from the buffer's bytes. T must match the accessor's
// component type, as nothing is converted.
template <typename T>
T Element(const tinygltf::Model& model, const tinygltf::Accessor& accessor, size_t i, int component, int components) {
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
    // A stride of 0 means tightly packed, so three floats give 12: component 1 of element 2 then
    // lies 2 * 12 + 4 = 28 bytes past the offsets.
    const size_t stride = view.byteStride ? view.byteStride : sizeof(T) * static_cast<size_t>(components);
    T value;
    // Copied bytewise because the address need not be aligned for T.
    std::memcpy(&value,
                model.buffers[static_cast<size_t>(view.buffer)].data.data() + view.byteOffset + accessor.byteOffset + i * stride +
                    sizeof(T) * static_cast<size_t>(component),
                sizeof(T));
    return value;
}

// glTF stores indices in 8, 16 or 32 bits; all are widened here so callers need not care.
uint32_t Index(const tinygltf::Model& model, const tinygltf::Accessor& accessor, size_t i) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Element<uint16_t>(model, accessor, i, 0, 1);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Element<uint8_t>(model, accessor, i, 0, 1);
        default: return Element<uint32_t>(model, accessor, i, 0, 1);
    }
}

// Needs at least three values. Emissive factors have no fourth and come out with alpha 1.
Engine::Color ColourOf(const std::vector<double>& v) {
    return {float(v[0]), float(v[1]), float(v[2]), v.size() > 3 ? float(v[3]) : 1.0f};
}

// Yields nothing unless the extra is an array of exactly three, so an absent or malformed hint
// leaves the colour unset.
std::optional<Engine::Color> Hint(const tinygltf::Value& extras, const char* name) {
    if (!extras.IsObject() || !extras.Has(name)) return std::nullopt;
    const tinygltf::Value& v = extras.Get(name);
    if (!v.IsArray() || v.ArrayLen() != 3) return std::nullopt;
    return Engine::Color(float(v.Get(0).GetNumberAsDouble()), float(v.Get(1).GetNumberAsDouble()), float(v.Get(2).GetNumberAsDouble()));
}

// Holds references only, so both lists must outlive the walk; they are LoadScene's own parameters.
struct Filter {
    const std::vector<std::string>& skip;
    const std::vector<std::string>& surroundings;
};

bool Named(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Walk(const tinygltf::Model& model, int index, const Matrix4x4& parent, const Filter& filter, GltfScene& scene) {
    const tinygltf::Node& node = model.nodes[static_cast<size_t>(index)];
    // Returns before the children are visited, so a skipped name removes its whole subtree.
    if (Named(filter.skip, node.name)) return;
    // Judged by each node's own name; children do not inherit it.
    const bool framing = !Named(filter.surroundings, node.name);
    const Matrix4x4 world = parent * LocalMatrix(node);
    // Every visited node becomes a marker, with or without a mesh. The origin passes through the
    // full matrix, the direction through rotation and scale only, hence the normalizing.
    scene.markers.push_back({node.name, world.MultiplyPoint3x4({}), world.MultiplyVector(Vector3::forward).normalized(),
                             node.mesh >= 0});
    const auto light = node.extensions.find("KHR_lights_punctual");
    // The first directional light met in the walk becomes the sun; later ones are passed over.
    if (light != node.extensions.end() && light->second.Has("light") && !scene.sun) {
        const tinygltf::Light& l = model.lights[static_cast<size_t>(light->second.Get("light").GetNumberAsInt())];
        const float k = static_cast<float>(l.intensity);
        // Intensity is multiplied into the colour, so channels may exceed 1. A glTF light shines
        // along its local -z, so the stored direction is the way the light travels.
        if (l.type == "directional" && l.color.size() == 3)
            scene.sun = SceneLight{world.MultiplyVector(Vector3::back).normalized(),
                                   Engine::Color(float(l.color[0]) * k, float(l.color[1]) * k, float(l.color[2]) * k)};
    }
    if (node.mesh >= 0)
        for (const tinygltf::Primitive& p : model.meshes[static_cast<size_t>(node.mesh)].primitives) {
            // Each primitive must have positions, indices and a material; at() throws when
            // POSITION is absent.
            const tinygltf::Accessor& positions = model.accessors[static_cast<size_t>(p.attributes.at("POSITION"))];
            const tinygltf::Accessor& indices = model.accessors[static_cast<size_t>(p.indices)];
            const tinygltf::Material& m = model.materials[static_cast<size_t>(p.material)];
            // Goes from index to position to world space, so the stored triangles share no
            // vertices and need no matrix later.
            auto vertex = [&](size_t i) {
                const uint32_t k = Index(model, indices, i);
                return world.MultiplyPoint3x4({Element<float>(model, positions, k, 0, 3), Element<float>(model, positions, k, 1, 3),
                                               Element<float>(model, positions, k, 2, 3)});
            };
            // Reads the indices as a plain triangle list; the i + 2 bound drops an incomplete last
            // triple.
            for (size_t i = 0; i + 2 < indices.count; i += 3)
                scene.triangles.push_back({vertex(i), vertex(i + 1), vertex(i + 2), ColourOf(m.pbrMetallicRoughness.baseColorFactor),
                                           ColourOf(m.emissiveFactor), framing});
        }
    for (int child : node.children) Walk(model, child, world, filter, scene);
}

}  // namespace

std::optional<GltfScene> LoadScene(const std::filesystem::path& file, const std::vector<std::string>& skip,
                                   const std::vector<std::string>& surroundings, std::string* error) {
    tinygltf::Model model;
    std::string err, warn;
    // A warning is treated as a failure too, so a file that loads only partly as expected is
    // rejected with its message.
    if (!tinygltf::TinyGLTF().LoadBinaryFromFile(&model, &err, &warn, file.string()) || !warn.empty()) {
        if (error) *error = file.string() + ": " + err + warn;
        return std::nullopt;
    }
    GltfScene scene;
    // tinygltf reports -1 when the file names no default scene; the max then picks the first.
    const tinygltf::Scene& root = model.scenes[static_cast<size_t>(std::max(0, model.defaultScene))];
    for (int node : root.nodes) {
        // The colour hints are looked for on root nodes only.
        const tinygltf::Value& extras = model.nodes[static_cast<size_t>(node)].extras;
        scene.sky = Hint(extras, "skyColor");
        scene.ambient = Hint(extras, "ambientColor");
        Walk(model, node, Matrix4x4::identity, {skip, surroundings}, scene);
    }
    return scene;
}

}  // namespace Meshgen
