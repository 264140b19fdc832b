/*
 * Turns a Model into the bytes of a .glb in two steps: the Writer constructor fills a tinygltf
 * model, and Glb() serialises it. Materials go in first and in order, then the node tree is walked
 * depth first, each node adding its mesh and light as it is reached. Vertex and index data end up
 * in one shared buffer, and the glTF objects refer to each other by their index in the output
 * arrays. Those indices are handed out as elements are appended, so nothing may be removed or
 * reordered afterwards.
 */
#include "tools/meshgen/GltfWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace Meshgen {

namespace {

// The mirror changes handedness, so whatever goes through it also needs its rotations and triangle
// order adjusted, as AddNode and AddMesh do.
Vector3 Mirrored(const Vector3& v) { return {-v.x, v.y, v.z}; }

class Writer {
public:
    explicit Writer(const Model& model) {
        out_.asset.generator = "ironhowl-meshgen";
        // AddAccessor writes to buffers[0], so the buffer has to exist before any mesh is added.
        out_.buffers.emplace_back();
        // Same order as model.materials, because Primitive::material is copied into the file as an
        // index without translation.
        for (const Material& material : model.materials) AddMaterial(material);
        const int root = AddNode(model.root);
        tinygltf::Value::Object hints;
        // Each hint becomes an array of red, green and blue in the root's extras; alpha is
        // dropped, and a repeated name keeps its last colour.
        for (const auto& [name, c] : model.colourHints)
            hints[name] = tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(double{c.r}), tinygltf::Value(double{c.g}),
                                                                 tinygltf::Value(double{c.b})});
        if (!hints.empty()) out_.nodes[static_cast<size_t>(root)].extras = tinygltf::Value(hints);
        tinygltf::Scene scene;
        scene.name = model.root.name;
        scene.nodes = {root};
        out_.scenes.push_back(scene);
        out_.defaultScene = 0;
    }

    std::vector<uint8_t> Glb() {
        std::ostringstream stream;
        // The two flags turn pretty printing off and binary output on.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&out_, stream, false, true))
            throw std::runtime_error("tinygltf could not write the model");
        const std::string bytes = stream.str();
        return {bytes.begin(), bytes.end()};
    }

private:
    void AddMaterial(const Material& m) {
        tinygltf::Material material;
        material.name = m.name;
        material.pbrMetallicRoughness.baseColorFactor = {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a};
        material.pbrMetallicRoughness.metallicFactor = m.metallic;
        material.pbrMetallicRoughness.roughnessFactor = m.roughness;
        material.emissiveFactor = {m.emissive.r, m.emissive.g, m.emissive.b};
        // Opaque materials keep glTF's defaults, which are alpha mode OPAQUE and single-sided.
        if (m.baseColor.a < 1.0f) {
            material.alphaMode = "BLEND";
            material.doubleSided = true;  // glass is seen from inside the cockpit too
        }
        out_.materials.push_back(material);
    }

    // Takes the node's slot before its children are visited, so a parent has a lower index than
    // its descendants and the root is 0. The node is built in a local and stored last, because the
    // recursion grows out_.nodes and would invalidate a reference into it.
    int AddNode(const Node& node) {
        const int index = static_cast<int>(out_.nodes.size());
        out_.nodes.emplace_back();
        tinygltf::Node gltf;
        gltf.name = node.name;
        // A zero translation is left out, since glTF takes a missing one as zero; the identity
        // rotation below is handled the same way.
        if (node.position.sqrMagnitude() > 0) {
            const Vector3 p = Mirrored(node.position);
            gltf.translation = {p.x, p.y, p.z};
        }
        const Engine::Quaternion& q = node.rotation;
        // Mirroring X reverses turns about Y and Z but not about X: a quarter turn about Y, (0,
        // 0.707, 0, 0.707), is written as (0, -0.707, 0, 0.707).
        if (!(q == Engine::Quaternion::identity)) gltf.rotation = {q.x, -q.y, -q.z, q.w};
        if (!node.mesh.Empty()) gltf.mesh = AddMesh(node.name, node.mesh);
        if (node.light) {
            tinygltf::Light light;
            light.name = node.name;
            light.type = "directional";
            light.color = {node.light->color.r, node.light->color.g, node.light->color.b};
            light.intensity = node.light->intensity;
            out_.lights.push_back(light);
            // The node refers to its light by index, so the light must already be in out_.lights:
            // the first one gets size 1 - 1 = 0.
            gltf.extensions["KHR_lights_punctual"] = tinygltf::Value(
                tinygltf::Value::Object{{"light", tinygltf::Value(static_cast<int>(out_.lights.size() - 1))}});
        }
        for (const Node& child : node.children) gltf.children.push_back(AddNode(child));
        out_.nodes[static_cast<size_t>(index)] = std::move(gltf);
        return index;
    }

    // Gives the mesh one glTF primitive per material. Positions, normals and indices each get an
    // accessor of their own.
    int AddMesh(const std::string& name, const Mesh& mesh) {
        tinygltf::Mesh gltf;
        gltf.name = name;
        for (const Primitive& p : mesh.Indexed()) {
            std::vector<float> positions, normals;
            Bounds bounds;
            for (size_t i = 0; i < p.positions.size(); ++i) {
                const Vector3 v = Mirrored(p.positions[i]), n = Mirrored(p.normals[i]);
                positions.insert(positions.end(), {v.x, v.y, v.z});
                normals.insert(normals.end(), {n.x, n.y, n.z});
                // Taken from the mirrored position, because the accessor's limits must describe
                // the stored values; glTF requires them for POSITION.
                bounds.Add(v);
            }
            std::vector<uint32_t> indices = p.indices;
            // Triangle (0, 1, 2) becomes (0, 2, 1), which keeps its front on the same side after
            // the mirror.
            for (size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);

            tinygltf::Primitive primitive;
            primitive.mode = TINYGLTF_MODE_TRIANGLES;
            primitive.material = p.material;
            primitive.attributes["POSITION"] = AddAccessor(Bytes(positions), TINYGLTF_TARGET_ARRAY_BUFFER,
                                                           TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                                           p.positions.size(), &bounds);
            primitive.attributes["NORMAL"] = AddAccessor(Bytes(normals), TINYGLTF_TARGET_ARRAY_BUFFER,
                                                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                                         p.normals.size(), nullptr);
            // With 65535 vertices the highest index is 65534, so 65535, which glTF reserves as the
            // restart value, is never used. Larger primitives need 32-bit indices.
            if (p.positions.size() <= 0xFFFF) {
                const std::vector<uint16_t> shortIndices(indices.begin(), indices.end());
                primitive.indices = AddAccessor(Bytes(shortIndices), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                                indices.size(), nullptr);
            } else {
                primitive.indices = AddAccessor(Bytes(indices), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER,
                                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                                                indices.size(), nullptr);
            }
            gltf.primitives.push_back(primitive);
        }
        out_.meshes.push_back(gltf);
        return static_cast<int>(out_.meshes.size() - 1);
    }

    template <typename T>
    static std::vector<unsigned char> Bytes(const std::vector<T>& values) {
        std::vector<unsigned char> bytes(values.size() * sizeof(T));
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    }

    // Appends the bytes as a new buffer view with one accessor over it, and returns the accessor's
    // index. The count is in elements, not bytes: a VEC3 of three floats counts once.
    int AddAccessor(const std::vector<unsigned char>& bytes, int target, int componentType, int type, size_t count,
                    const Bounds* bounds) {
        auto& data = out_.buffers[0].data;
        // Three 16-bit indices take 6 bytes, so the next view is moved up to (6 + 3) / 4 * 4 = 8.
        data.resize((data.size() + 3) / 4 * 4, 0);  // every view starts 4-byte aligned
        tinygltf::BufferView view;
        view.buffer = 0;
        // Read after the padding and before the insert, so that it points at the first byte of
        // this view.
        view.byteOffset = data.size();
        view.byteLength = bytes.size();
        view.target = target;
        data.insert(data.end(), bytes.begin(), bytes.end());
        out_.bufferViews.push_back(view);

        tinygltf::Accessor accessor;
        accessor.bufferView = static_cast<int>(out_.bufferViews.size() - 1);
        accessor.componentType = componentType;
        accessor.type = type;
        accessor.count = count;
        if (bounds) {
            accessor.minValues = {bounds->min.x, bounds->min.y, bounds->min.z};
            accessor.maxValues = {bounds->max.x, bounds->max.y, bounds->max.z};
        }
        out_.accessors.push_back(accessor);
        return static_cast<int>(out_.accessors.size() - 1);
    }

    tinygltf::Model out_;
};

}  // namespace

std::vector<uint8_t> WriteGlb(const Model& model) { return Writer(model).Glb(); }

}  // namespace Meshgen
