#pragma once
// Small glTF files written by the tests: a JSON document and one binary buffer, packed as a
// ".glb" or as a ".gltf" with the buffer in a data URI (unless the JSON names its own buffers);
// and the model the model tests share.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine::Testing {

class GltfBuilder {
public:
    static constexpr int kFloat = 5126, kUnsignedShort = 5123;

    nlohmann::json json = {{"asset", {{"version", "2.0"}}}};
    std::vector<uint8_t> bin;

    // values as a buffer view (4-byte aligned) with an accessor of `type` over it; returns the accessor.
    template <class T>
    int Accessor(const std::vector<T>& values, int componentType, const std::string& type) {
        const size_t components = type == "SCALAR" ? 1 : static_cast<size_t>(type.back() - '0');
        bin.resize((bin.size() + 3) / 4 * 4);
        const size_t offset = bin.size(), bytes = values.size() * sizeof(T);
        bin.resize(offset + bytes);
        std::memcpy(bin.data() + offset, values.data(), bytes);
        json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        json["accessors"].push_back({{"bufferView", json["bufferViews"].size() - 1},
                                     {"componentType", componentType},
                                     {"type", type},
                                     {"count", values.size() / components}});
        return static_cast<int>(json["accessors"].size() - 1);
    }

    std::vector<uint8_t> Glb() const {
        std::vector<uint8_t> buffer = bin;
        buffer.resize((buffer.size() + 3) / 4 * 4);
        nlohmann::json document = json;
        if (!document.contains("buffers")) document["buffers"] = {{{"byteLength", bin.size()}}};
        std::string text = document.dump();
        text.resize((text.size() + 3) / 4 * 4, ' ');
        std::vector<uint8_t> out;
        auto word = [&](uint32_t v) {
            out.insert(out.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4);
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        word(2);
        word(static_cast<uint32_t>(12 + 8 + text.size() + 8 + buffer.size()));
        word(static_cast<uint32_t>(text.size()));
        out.insert(out.end(), {'J', 'S', 'O', 'N'});
        out.insert(out.end(), text.begin(), text.end());
        word(static_cast<uint32_t>(buffer.size()));
        out.insert(out.end(), {'B', 'I', 'N', 0});
        out.insert(out.end(), buffer.begin(), buffer.end());
        return out;
    }

    std::vector<uint8_t> Gltf() const {
        nlohmann::json document = json;
        if (!document.contains("buffers"))
            document["buffers"] = {{{"byteLength", bin.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin)}}};
        const std::string text = document.dump();
        return {text.begin(), text.end()};
    }

private:
    static std::string Base64(const std::vector<uint8_t>& bytes) {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            const uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                               (i + 2 < bytes.size() ? bytes[i + 2] : 0);
            for (size_t k = 0; k < 4; ++k) out += k <= (bytes.size() - i) ? digits[(n >> (18 - 6 * k)) & 63] : '=';
        }
        return out;
    }
};

// Node "Car" shows mesh "Body" and has the marker "DoorRight" as its child, at the car's right
// (glTF's -X) and turned 90 degrees about glTF's Y. "Body" has an unindexed triangle of "Paint"
// (opaque red, glowing) facing glTF's +Z with normals and texture coordinates, and a triangle of
// "Glass" (blended, two-sided) with 16-bit indices and no normals.
inline GltfBuilder TestCar(std::vector<uint16_t> glassIndices = {0, 1, 2}) {
    GltfBuilder b;
    const int paintPositions = b.Accessor<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}, GltfBuilder::kFloat, "VEC3");
    const int paintNormals = b.Accessor<float>({0, 0, 1, 0, 0, 1, 0, 0, 1}, GltfBuilder::kFloat, "VEC3");
    const int paintUv = b.Accessor<float>({0, 0, 1, 0, 0, 1}, GltfBuilder::kFloat, "VEC2");
    const int glassPositions = b.Accessor<float>({0, 0, 1, 1, 0, 1, 0, 1, 1}, GltfBuilder::kFloat, "VEC3");
    const int glassIndexAccessor = b.Accessor<uint16_t>(glassIndices, GltfBuilder::kUnsignedShort, "SCALAR");
    b.json["materials"] = {
        {{"name", "Paint"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}, {"emissiveFactor", {0.5, 0, 0}}},
        {{"name", "Glass"},
         {"pbrMetallicRoughness", {{"baseColorFactor", {0.3, 0.4, 0.5, 0.5}}, {"roughnessFactor", 0.1}}},
         {"alphaMode", "BLEND"},
         {"doubleSided", true}},
    };
    b.json["meshes"] = {{{"name", "Body"},
                         {"primitives",
                          {{{"attributes", {{"POSITION", paintPositions}, {"NORMAL", paintNormals}, {"TEXCOORD_0", paintUv}}},
                            {"material", 0}},
                           {{"attributes", {{"POSITION", glassPositions}}}, {"indices", glassIndexAccessor}, {"material", 1}}}}}};
    const double half = std::sqrt(0.5);
    b.json["nodes"] = {{{"name", "Car"}, {"mesh", 0}, {"children", {1}}},
                       {{"name", "DoorRight"}, {"translation", {-0.9, 0.5, 0}}, {"rotation", {0, half, 0, half}}}};
    b.json["scenes"] = {{{"nodes", {0}}}};
    b.json["scene"] = 0;
    return b;
}

}  // namespace Engine::Testing
