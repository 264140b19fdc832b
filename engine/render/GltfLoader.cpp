// glTF 2.0 into a Model. The file is outside input: tinygltf parses it with file access and image
// decoding switched off, then every index, offset, stride and count is checked here before any
// byte is read, and the first problem rejects the file with one warning.
//
// Frames: glTF is right-handed with +Y up and a model's front facing +Z, so the model's right side
// is at -X; the engine is left-handed with +X right. Mirroring X maps one onto the other:
// positions, normals and translations negate x, rotations (x, y, z, w) become (x, -y, -z, w),
// tangents mirror and flip their handedness sign, and every triangle's winding is reversed, so
// its front (counter-clockwise in glTF, clockwise here) still faces out. Texture v runs down in
// glTF and up in the engine's images. tools/meshgen's writer applies the same mapping the other way.
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"

namespace Engine {
namespace {

// Thrown at the first problem; becomes the file's one warning.
struct Damaged {
    // Names the place as well as the problem, such as "mesh 0 primitive 1 has no POSITION", since
    // it is the text that ends up in the report.
    std::string why;
};

// Marked noreturn so that the code after a check can rely on it having passed. The exception
// unwinds whatever was built so far, so no half-converted model gets out.
[[noreturn]] void Fail(std::string why) { throw Damaged{std::move(why)}; }

std::string Item(const char* kind, size_t index) { return std::string(kind) + " " + std::to_string(index); }

// Models are one file: a hostile one must not make the loader read any other.
bool NoFile(const std::string&, void*) { return false; }
// The path is handed back unchanged: the existence callback answers no to every path, so it leads
// nowhere.
std::string SamePath(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string*, const std::string&, void*) { return false; }
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Keeps images encoded; a material decodes the ones it uses through TextureAsset's checks.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
                 void*) {
    // The bytes belong to the parser and are copied here. A negative size is taken as zero,
    // because it would otherwise form a backwards range; the image then stays empty, and TextureOf
    // rejects it if a material uses it.
    image->image.assign(bytes, bytes + std::max(size, 0));
    image->as_is = true;
    return true;
}

constexpr uint8_t kGlbMagic[4] = {'g', 'l', 'T', 'F'};

// The length is tested first, so a file shorter than 4 bytes is not compared past its end.
bool IsGlb(std::span<const uint8_t> bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), kGlbMagic, 4) == 0; }

// The JSON of a file: all of a ".gltf", the first chunk of a ".glb" (header: magic, version,
// length; chunk: length, type, data).
std::span<const uint8_t> JsonOf(std::span<const uint8_t> bytes) {
    if (!IsGlb(bytes)) return bytes;
    // 12 bytes of file header plus 8 bytes of chunk length and type.
    constexpr size_t kHeader = 20;
    if (bytes.size() < kHeader) Fail("the binary header is truncated");
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    // The subtraction cannot wrap, because the size was just found to be at least 20. A 100-byte
    // file may hold a JSON chunk of at most 80 bytes.
    if (length > bytes.size() - kHeader) Fail("the JSON chunk runs past the end of the file");
    return bytes.subspan(kHeader, length);
}

tinygltf::Model Parse(std::span<const uint8_t> bytes) {
    // The parser takes its length as an unsigned int, so a larger size would be cut down by the
    // cast below and parse as a different, shorter file.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) Fail("the file is over 4 GiB");
    tinygltf::TinyGLTF parser;
    // Both callbacks have to be in place before parsing starts, since parsing is what resolves
    // buffers and images.
    parser.SetFsCallbacks({NoFile, SamePath, NoRead, NoWrite, nullptr});
    parser.SetImageLoader(KeepEncoded, nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool parsed = IsGlb(bytes)
                            ? parser.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), size, "")
                            : parser.LoadASCIIFromString(&gltf, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                         size, "");
    // Keeps the first line of the parser's message, so that the report stays one line. Without a
    // line break, find returns npos and substr takes the whole text.
    if (!parsed) Fail(error.substr(0, error.find('\n')));
    return gltf;
}

// An accessor's elements, checked to lie inside its buffer view and buffer.
struct Elements {
    // Points into a buffer of the parsed file, so an Elements value must not outlive that file.
    const uint8_t* first;
    size_t count;
    size_t stride;
    int componentType;
    int components;
    bool normalized;

    // Component c of element i as a float; Attribute lets only floats and normalized unsigned
    // bytes and shorts through.
    float At(size_t i, int c) const {
        // With a stride of 16 and 4-byte floats, component 1 of element 2 starts at 2 * 16 + 4 =
        // byte 36. The value is copied out with memcpy because nothing guarantees that the address
        // is aligned for its type.
        const uint8_t* p = first + i * stride + static_cast<size_t>(c) * tinygltf::GetComponentSizeInBytes(componentType);
        auto read = [p](auto value) {
            std::memcpy(&value, p, sizeof value);
            return value;
        };
        switch (componentType) {
            // Normalised integers map their full range onto 0..1: a byte of 255 reads as 1 and one
            // of 51 as 0.2.
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return read(uint8_t{}) / 255.0f;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return read(uint16_t{}) / 65535.0f;
            default: return read(float{});
        }
    }
    // Reads every type other than unsigned byte and short as 32 bits, so the caller has to reject
    // signed and float accessors. TrianglesOf does so before its first call.
    uint32_t Index(size_t i) const {
        const uint8_t* p = first + i * stride;
        if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return *p;
        if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
};

// What an attribute may be stored as.
struct Format {
    const char* name;
    std::array<int, 2> components;  // accepted component counts (the same twice for one)
    bool normalizedIntegers;        // unsigned byte and short, normalized, besides float
};
constexpr Format kPosition{"POSITION", {3, 3}, false};
constexpr Format kNormal{"NORMAL", {3, 3}, false};
constexpr Format kTangent{"TANGENT", {4, 4}, false};
constexpr Format kTexcoord{"TEXCOORD_0", {2, 2}, true};
// The one attribute here that may have 3 or 4 components; PrimitiveOf fills in an alpha of 1 for
// three.
constexpr Format kColor{"COLOR_0", {3, 4}, true};

// One primitive's vertices and triangles, already in the engine's frame.
struct Primitive {
    std::vector<Vector3> positions;
    // An empty optional means that the file does not supply the attribute. Merge needs to know
    // this to choose between padding, computing and dropping it.
    std::optional<std::vector<Vector3>> normals;
    std::optional<std::vector<Vector4>> tangents;
    std::optional<std::vector<Vector2>> uv;
    std::optional<std::vector<Color>> colors;
    std::vector<int> triangles;
};

// Turns the parsed file into a Model in a fixed order: materials first, because meshes refer to
// them, then nodes, whose conversion records the parents that the root search reads. The totals
// and the parent map keep growing, so an instance serves one Run: a second would count the same
// vertices again and find children that already have a parent.
class Converter {
public:
    // Keeps references to both arguments, so they must outlive the converter.
    Converter(const tinygltf::Model& gltf, const std::string& source) : gltf_(gltf), source_(source) {}

    std::shared_ptr<Model> Run() {
        // The three limits are tested before any conversion, so an oversized file fails before
        // memory is spent on it.
        if (gltf_.nodes.size() > Model::kMaxNodes) Fail(std::to_string(gltf_.nodes.size()) + " nodes is over the limit");
        if (gltf_.meshes.size() > Model::kMaxMeshes) Fail(std::to_string(gltf_.meshes.size()) + " meshes is over the limit");
        if (gltf_.materials.size() > Model::kMaxMaterials)
            Fail(std::to_string(gltf_.materials.size()) + " materials is over the limit");
        std::vector<std::shared_ptr<Material>> materials;
        for (size_t i = 0; i < gltf_.materials.size(); ++i) materials.push_back(MaterialOf(i));
        std::vector<Model::Part> parts;
        for (size_t i = 0; i < gltf_.meshes.size(); ++i) parts.push_back(PartOf(i, materials));
        std::vector<Model::Node> nodes;
        for (size_t i = 0; i < gltf_.nodes.size(); ++i) nodes.push_back(NodeOf(i));
        // Depends on parents_, which is complete once NodeOf has run for the last node.
        std::vector<int> roots = Roots();
        // Comes before the Model is built, so the constructor receives a tree whose depth is known
        // to be bounded.
        CheckDepth(nodes, roots);
        return std::make_shared<Model>(std::move(parts), std::move(materials), std::move(nodes), std::move(roots));
    }

private:
    // ---- accessors ----

    Elements Access(int index, const std::string& what) const {
        if (index < 0 || static_cast<size_t>(index) >= gltf_.accessors.size())
            Fail(what + " has no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = gltf_.accessors[static_cast<size_t>(index)];
        const std::string name = what + " (" + Item("accessor", static_cast<size_t>(index)) + ")";
        if (a.sparse.isSparse) Fail(name + ": sparse accessors are not read");
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= gltf_.bufferViews.size()) Fail(name + ": no buffer view");
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        if (componentSize <= 0 || components <= 0) Fail(name + ": unknown component or element type");
        // Rejecting zero matters further down too: count - 1 would wrap around for an empty
        // accessor.
        if (a.count == 0 || a.count > Model::kMaxIndices) Fail(name + ": " + std::to_string(a.count) + " elements");
        const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf_.buffers.size()) Fail(name + ": its view has no buffer");
        const std::vector<unsigned char>& data = gltf_.buffers[static_cast<size_t>(view.buffer)].data;
        // Written as two comparisons with a subtraction, because offset plus length could
        // overflow. With 100 bytes of data and a view of 40, the largest offset accepted is 60.
        if (view.byteLength > data.size() || view.byteOffset > data.size() - view.byteLength)
            Fail(name + ": its view runs past the end of its buffer");
        const size_t element = static_cast<size_t>(componentSize) * static_cast<size_t>(components);
        // A stride of zero means that the elements are tightly packed.
        const size_t stride = view.byteStride ? view.byteStride : element;
        constexpr size_t kMaxStride = 252;  // glTF's limit
        if (stride < element || stride > kMaxStride) Fail(name + ": byte stride " + std::to_string(stride));
        // count ≤ kMaxIndices and stride ≤ 252 keep this product far from overflowing.
        if (a.byteOffset > view.byteLength || (a.count - 1) * stride + element > view.byteLength - a.byteOffset)
            Fail(name + ": its elements run past the end of their buffer view");
        return {data.data() + view.byteOffset + a.byteOffset, a.count, stride, a.componentType, components, a.normalized};
    }

    // Adds to the bounds checks of Access the question of whether the storage suits the attribute,
    // which is what lets At treat the data as floats or normalised integers without asking again.
    Elements Attribute(int index, const Format& format, const std::string& where) const {
        const std::string what = where + " " + format.name;
        Elements e = Access(index, what);
        const bool integer = e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                             e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        // An integer accessor without the normalized flag is refused as well, since At would scale
        // it to 0..1 regardless.
        const bool typeFits = e.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                              (format.normalizedIntegers && integer && e.normalized);
        if (!typeFits || (e.components != format.components[0] && e.components != format.components[1]))
            Fail(what + ": stored in a form glTF does not allow for it");
        // Integers are finite by nature, so the scan is limited to floats. One NaN or infinity
        // rejects the file before it can reach bounds or normals.
        if (e.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
            for (size_t i = 0; i < e.count; ++i)
                for (int c = 0; c < e.components; ++c)
                    if (!std::isfinite(e.At(i, c))) Fail(what + ": a value is not a finite number");
        return e;
    }

    // ---- meshes ----

    Primitive PrimitiveOf(const tinygltf::Primitive& p, const std::string& where) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES) Fail(where + ": only triangle lists are read");
        // Tells an attribute that is absent, which may be fine, from one with a bad accessor
        // index, which Access turns into a failure.
        auto find = [&](const Format& f) {
            auto it = p.attributes.find(f.name);
            return it == p.attributes.end() ? std::optional<int>() : std::optional<int>(it->second);
        };
        const std::optional<int> positionIndex = find(kPosition);
        if (!positionIndex) Fail(where + " has no POSITION");
        const Elements position = Attribute(*positionIndex, kPosition, where);
        // Both limits are applied before the output vectors are sized from this count.
        if (position.count > Model::kMaxVerticesPerMesh) Fail(where + ": " + std::to_string(position.count) + " vertices");
        CountVertices(position.count, where);
        auto perVertex = [&](const Format& f) -> std::optional<Elements> {
            const std::optional<int> index = find(f);
            if (!index) return std::nullopt;
            Elements e = Attribute(*index, f, where);
            // Merge lays the attributes of several primitives end to end, so a shorter or longer
            // list would shift the values of the vertices after it.
            if (e.count != position.count) Fail(where + " " + f.name + ": " + std::to_string(e.count) + " elements for " +
                                                std::to_string(position.count) + " vertices");
            return e;
        };

        Primitive out;
        const size_t n = position.count;
        out.positions.resize(n);
        // For example, (1, 2, 3) becomes (-1, 2, 3).
        for (size_t i = 0; i < n; ++i) out.positions[i] = {-position.At(i, 0), position.At(i, 1), position.At(i, 2)};
        if (auto e = perVertex(kNormal)) {
            out.normals.emplace(n);
            for (size_t i = 0; i < n; ++i) (*out.normals)[i] = {-e->At(i, 0), e->At(i, 1), e->At(i, 2)};
        }
        if (auto e = perVertex(kTangent)) {
            out.tangents.emplace(n);
            // The w sign tells which way the bitangent points along the cross product of normal
            // and tangent. Mirroring reverses a cross product, so w has to flip with x: (1, 0, 0,
            // 1) becomes (-1, 0, 0, -1).
            for (size_t i = 0; i < n; ++i) (*out.tangents)[i] = {-e->At(i, 0), e->At(i, 1), e->At(i, 2), -e->At(i, 3)};
        }
        if (auto e = perVertex(kTexcoord)) {
            out.uv.emplace(n);
            // A v of 0.25, a quarter down from the top, becomes 0.75, three quarters up from the
            // bottom.
            for (size_t i = 0; i < n; ++i) (*out.uv)[i] = {e->At(i, 0), 1.0f - e->At(i, 1)};
        }
        if (auto e = perVertex(kColor)) {
            out.colors.emplace(n);
            for (size_t i = 0; i < n; ++i)
                (*out.colors)[i] = Color(e->At(i, 0), e->At(i, 1), e->At(i, 2), e->components == 4 ? e->At(i, 3) : 1.0f);
        }
        out.triangles = TrianglesOf(p, n, where);
        return out;
    }

    // Indices (or 0..n-1 without them), each triangle's last two swapped to keep its front.
    std::vector<int> TrianglesOf(const tinygltf::Primitive& p, size_t vertexCount, const std::string& where) {
        std::vector<int> triangles;
        // Without an index list the vertices themselves form the triangles, in order, so their
        // count has to pass the multiple-of-three test below as well.
        if (p.indices < 0) {
            triangles.resize(vertexCount);
            for (size_t i = 0; i < vertexCount; ++i) triangles[i] = static_cast<int>(i);
        } else {
            const Elements e = Access(p.indices, where + " indices");
            const bool unsignedType = e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                      e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                                      e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
            if (e.components != 1 || !unsignedType) Fail(where + " indices: not unsigned integer scalars");
            triangles.resize(e.count);
            for (size_t i = 0; i < e.count; ++i) {
                const uint32_t index = e.Index(i);
                // Compared while still unsigned, so a huge value fails here instead of turning
                // negative in the cast to int.
                if (index >= vertexCount)
                    Fail(where + ": index " + std::to_string(index) + " is outside its " + std::to_string(vertexCount) +
                         " vertices");
                triangles[i] = static_cast<int>(index);
            }
        }
        // Whole triangles are also what keeps t + 2 inside the list in the swap loop.
        if (triangles.size() % 3 != 0) Fail(where + ": " + std::to_string(triangles.size()) + " indices are not whole triangles");
        // Summed over the whole file, because many modest primitives can add up to too much.
        indexTotal_ += triangles.size();
        if (indexTotal_ > Model::kMaxIndices) Fail("more than " + std::to_string(Model::kMaxIndices) + " indices in all");
        // Indices 0, 1, 2 become 0, 2, 1: the same triangle walked the other way round, which
        // undoes the reversal caused by mirroring x.
        for (size_t t = 0; t < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
        return triangles;
    }

    void CountVertices(size_t count, const std::string& where) {
        // A primitive is counted each time it appears, even if it shares an accessor with another,
        // because each gets its own copy of the vertices. A small file that repeats one accessor
        // many times still meets the limit.
        vertexTotal_ += count;
        if (vertexTotal_ > Model::kMaxVertices)
            Fail(where + ": more than " + std::to_string(Model::kMaxVertices) + " vertices in all");
    }

    // Converts the primitives one by one and joins them into a single mesh. Entry i of
    // part.materials belongs to submesh i, so the two must be filled in the same order.
    Model::Part PartOf(size_t index, const std::vector<std::shared_ptr<Material>>& materials) {
        const tinygltf::Mesh& gm = gltf_.meshes[index];
        const std::string where = Item("mesh", index);
        if (gm.primitives.empty() || gm.primitives.size() > Model::kMaxPrimitivesPerMesh)
            Fail(where + ": " + std::to_string(gm.primitives.size()) + " primitives");

        Model::Part part;
        std::vector<Primitive> primitives;
        size_t vertices = 0;
        for (size_t i = 0; i < gm.primitives.size(); ++i) {
            const tinygltf::Primitive& p = gm.primitives[i];
            primitives.push_back(PrimitiveOf(p, where + " " + Item("primitive", i)));
            vertices += primitives.back().positions.size();
            if (vertices > Model::kMaxVerticesPerMesh)
                Fail(where + ": more than " + std::to_string(Model::kMaxVerticesPerMesh) + " vertices");
            // An index of -1 means that the primitive names no material, so it gets the default
            // one; lower values are as wrong as those past the end.
            if (p.material >= static_cast<int>(materials.size()) || p.material < -1)
                Fail(where + " " + Item("primitive", i) + " has no material " + std::to_string(p.material));
            part.materials.push_back(p.material < 0 ? DefaultMaterial() : materials[static_cast<size_t>(p.material)]);
        }
        part.mesh = Merge(primitives, gm.name.empty() ? "Mesh " + std::to_string(index) : gm.name);
        return part;
    }

    // One Mesh, one submesh per primitive. An attribute some primitives lack is padded there;
    // tangents are kept only when every primitive has them.
    static std::shared_ptr<Mesh> Merge(const std::vector<Primitive>& primitives, std::string name) {
        // Counts the primitives that carry the given optional attribute. Comparing the result with
        // the number of primitives tells all from some.
        auto count = [&](auto member) {
            return static_cast<size_t>(std::count_if(primitives.begin(), primitives.end(),
                                                     [&](const Primitive& p) { return (p.*member).has_value(); }));
        };
        const bool allNormals = count(&Primitive::normals) == primitives.size();
        const bool allTangents = count(&Primitive::tangents) == primitives.size();
        const bool anyUv = count(&Primitive::uv) > 0, anyColors = count(&Primitive::colors) > 0;

        std::vector<Vector3> positions;
        std::vector<Vector4> tangents;
        std::vector<Vector2> uv;
        std::vector<Color> colors;
        std::vector<std::vector<int>> submeshes;
        // Adds one primitive's share of an attribute: its own values, or n copies of the pad.
        // Either way the list grows by n and stays in step with the positions.
        auto append = [](auto& into, const auto& from, size_t n, auto pad) {
            if (from) into.insert(into.end(), from->begin(), from->end());
            else into.insert(into.end(), n, pad);
        };
        for (const Primitive& p : primitives) {
            // Taken before this primitive's positions are added, so it is the number of vertices
            // already there. After a first primitive of 4 vertices, index 0 of the second becomes
            // 4.
            const int base = static_cast<int>(positions.size());
            const size_t n = p.positions.size();
            positions.insert(positions.end(), p.positions.begin(), p.positions.end());
            // Zero would be no direction at all for a tangent, so there is no padding in practice:
            // this runs just when each primitive brings its own.
            if (allTangents) append(tangents, p.tangents, n, Vector4::zero);
            if (anyUv) append(uv, p.uv, n, Vector2::zero);
            // White leaves the material colour unchanged where it is multiplied in, so a primitive
            // without colours looks as it would alone.
            if (anyColors) append(colors, p.colors, n, Color::white);
            std::vector<int> triangles = p.triangles;
            for (int& index : triangles) index += base;
            submeshes.push_back(std::move(triangles));
        }

        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(positions));
        mesh->SetSubMeshCount(static_cast<int>(submeshes.size()));
        for (size_t i = 0; i < submeshes.size(); ++i) mesh->SetTriangles(std::move(submeshes[i]), static_cast<int>(i));
        // The file's normals, over smooth ones from the triangles where a primitive has none.
        std::vector<Vector3> normals(static_cast<size_t>(mesh->vertexCount()));
        // Computing normals takes both positions and triangles, which is why they are set on the
        // mesh first. The result covers the whole mesh, and the loop below overwrites the
        // stretches for which the file has its own.
        if (!allNormals) {
            mesh->RecalculateNormals();
            normals = mesh->normals();
        }
        size_t at = 0;
        for (const Primitive& p : primitives) {
            if (p.normals) std::copy(p.normals->begin(), p.normals->end(), normals.begin() + static_cast<ptrdiff_t>(at));
            // Advances for primitives without normals too, so each copy lands on its own vertices:
            // after primitives of 4 and 3 vertices the third starts at 7.
            at += p.positions.size();
        }
        mesh->SetNormals(std::move(normals));
        if (allTangents) mesh->SetTangents(std::move(tangents));
        if (anyUv) mesh->SetUVs(std::move(uv));
        if (anyColors) mesh->SetColors(std::move(colors));
        return mesh;
    }

    // ---- materials ----

    const std::shared_ptr<Material>& DefaultMaterial() {
        // Made on first use and then shared by the primitives without a material, so changing it
        // on one of them changes it for the others.
        if (!defaultMaterial_) defaultMaterial_ = std::make_shared<Material>(ShaderKind::Lit, "Default");
        return defaultMaterial_;
    }

    // The length is part of the test, so a caller may index the list up to size once this returns
    // true.
    static bool Finite(const std::vector<double>& values, size_t size) {
        return values.size() == size && std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    }

    std::shared_ptr<Material> MaterialOf(size_t index) {
        const tinygltf::Material& gm = gltf_.materials[index];
        const tinygltf::PbrMetallicRoughness& pbr = gm.pbrMetallicRoughness;
        const std::string where = Item("material", index);
        if (!Finite(pbr.baseColorFactor, 4) || !Finite(gm.emissiveFactor, 3) || !std::isfinite(pbr.roughnessFactor))
            Fail(where + ": a factor is not a list of finite numbers of the right length");
        // Blending takes precedence: a blended material with the unlit extension becomes
        // Transparent. Any other alpha mode, such as MASK, goes on to the unlit test and ends as
        // Unlit or Lit.
        const ShaderKind kind = gm.alphaMode == "BLEND"                         ? ShaderKind::Transparent
                                : gm.extensions.count("KHR_materials_unlit") > 0 ? ShaderKind::Unlit
                                                                                 : ShaderKind::Lit;
        auto material = std::make_shared<Material>(kind, gm.name.empty() ? where : gm.name);
        const auto& c = pbr.baseColorFactor;
        const auto& e = gm.emissiveFactor;
        material->color = Color(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
        material->emissionColor = Color(float(e[0]), float(e[1]), float(e[2]), 1.0f);
        // Smoothness is the opposite of roughness: 0.3 becomes 0.7. Values outside 0..1 are
        // clamped rather than refused.
        material->smoothness = std::clamp(1.0f - static_cast<float>(pbr.roughnessFactor), 0.0f, 1.0f);
        material->doubleSided = gm.doubleSided;
        if (pbr.baseColorTexture.index >= 0) material->mainTexture = TextureOf(pbr.baseColorTexture.index, where);
        return material;
    }

    std::shared_ptr<Texture2D> TextureOf(int index, const std::string& where) {
        // The caller has already ruled out negative indices, so the cast keeps the value.
        if (static_cast<size_t>(index) >= gltf_.textures.size()) Fail(where + " has no texture " + std::to_string(index));
        const tinygltf::Texture& t = gltf_.textures[static_cast<size_t>(index)];
        if (t.source < 0 || static_cast<size_t>(t.source) >= gltf_.images.size())
            Fail(where + ": " + Item("texture", static_cast<size_t>(index)) + " has no image");
        // A negative sampler index means that none is given, so it passes here and the texture
        // keeps the modes it was decoded with.
        if (t.sampler >= static_cast<int>(gltf_.samplers.size()))
            Fail(where + ": " + Item("texture", static_cast<size_t>(index)) + " has no sampler " + std::to_string(t.sampler));
        const tinygltf::Image& image = gltf_.images[static_cast<size_t>(t.source)];
        if (image.image.empty()) Fail(Item("image", static_cast<size_t>(t.source)) + " is not embedded in the file");
        // A reference into the cache, null on first use, so assigning to it below stores the
        // result. Textures that name the same image share one decoded copy.
        std::shared_ptr<Texture2D>& decoded = images_[t.source];
        if (!decoded) {
            const std::string name = image.name.empty() ? Item("image", static_cast<size_t>(t.source)) : image.name;
            decoded = TextureAsset::DecodeTexture(image.image, source_ + ": " + name, source_);
        }
        if (t.sampler >= 0) {
            const tinygltf::Sampler& s = gltf_.samplers[static_cast<size_t>(t.sampler)];
            // The horizontal wrap mode stands for both directions, and anything other than
            // clamping, mirrored repeat included, becomes Repeat.
            decoded->wrapMode = s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ? TextureWrapMode::Clamp : TextureWrapMode::Repeat;
            if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) decoded->filterMode = FilterMode::Point;
        }
        return decoded;
    }

    // ---- nodes ----

    Model::Node NodeOf(size_t index) {
        const tinygltf::Node& gn = gltf_.nodes[index];
        const std::string where = Item("node", index);
        Model::Node node;
        node.name = gn.name.empty() ? where : gn.name;
        if (gn.mesh < -1 || gn.mesh >= static_cast<int>(gltf_.meshes.size()))
            Fail(where + " has no mesh " + std::to_string(gn.mesh));
        node.mesh = gn.mesh;
        for (int child : gn.children) {
            // A node that lists itself as a child is refused here. Longer loops are dealt with by
            // the parent rules.
            if (child < 0 || static_cast<size_t>(child) >= gltf_.nodes.size() || static_cast<size_t>(child) == index)
                Fail(where + " has no child node " + std::to_string(child));
            // emplace does nothing when the child already has an entry, so this catches a second
            // parent as well as a child listed twice by the same one.
            if (!parents_.emplace(child, static_cast<int>(index)).second)
                Fail(Item("node", static_cast<size_t>(child)) + " has two parents");
            node.children.push_back(child);
        }
        Pose(gn, node, where);
        return node;
    }

    // A matrix, if present, decides the pose and the separate parts are ignored. Otherwise each
    // part that the file leaves out keeps the default of Model::Node.
    static void Pose(const tinygltf::Node& gn, Model::Node& node, const std::string& where) {
        if (!gn.matrix.empty()) {
            if (!Finite(gn.matrix, 16)) Fail(where + ": a matrix needs 16 finite numbers");
            Matrix4x4 m;
            // glTF lists a matrix column by column, and the values are copied index for index, so
            // m.m has to be laid out in columns too.
            for (int k = 0; k < 16; ++k) m.m[k] = static_cast<float>(gn.matrix[static_cast<size_t>(k)]);
            // Mirrored on both sides (S·M·S, S = diag(-1, 1, 1, 1)): row 0 and column 0 negate, their corner twice.
            for (int k = 1; k < 4; ++k) m(0, k) = -m(0, k), m(k, 0) = -m(k, 0);
            // The length of a basis column is the scale along that axis, as long as the matrix has
            // no shear.
            auto length = [&](int column) { return Vector3(m(0, column), m(1, column), m(2, column)).magnitude(); };
            node.localPosition = m.GetPosition();
            // Lengths are positive, so a reflection would be lost. A negative determinant reveals
            // it, and the sign goes on x: column lengths 2, 3 and 4 then give a scale of (-2, 3,
            // 4).
            node.localScale = {m.determinant() < 0.0f ? -length(0) : length(0), length(1), length(2)};
            node.localRotation = m.rotation();
            return;
        }
        const auto& t = gn.translation;
        const auto& r = gn.rotation;
        const auto& s = gn.scale;
        // An empty list means that the part was left out, which is allowed, so the length is
        // checked just for parts that are present.
        if ((!t.empty() && !Finite(t, 3)) || (!r.empty() && !Finite(r, 4)) || (!s.empty() && !Finite(s, 3)))
            Fail(where + ": translation, rotation or scale is not a list of finite numbers of the right length");
        if (!t.empty()) node.localPosition = {-float(t[0]), float(t[1]), float(t[2])};
        if (!r.empty()) {
            const Quaternion q{float(r[0]), -float(r[1]), -float(r[2]), float(r[3])};
            // The dot product is the squared length, so this refuses quaternions shorter than
            // about 1e-6, which have no direction worth normalising.
            if (Quaternion::Dot(q, q) < 1e-12f) Fail(where + ": the rotation is a zero quaternion");
            node.localRotation = q.normalized();
        }
        // Scale keeps its signs: mirroring before and after negates an x factor twice, which
        // cancels out.
        if (!s.empty()) node.localScale = {float(s[0]), float(s[1]), float(s[2])};
    }

    // The default scene's nodes, or every node without a parent when the file has no scene.
    std::vector<int> Roots() const {
        std::vector<int> roots;
        // Prefers the scene the file names, then its first one; -1 stands for a file without
        // scenes.
        const int scene = gltf_.defaultScene >= 0 ? gltf_.defaultScene : (gltf_.scenes.empty() ? -1 : 0);
        if (scene >= static_cast<int>(gltf_.scenes.size())) Fail("no scene " + std::to_string(scene));
        if (scene < 0) {
            // Nodes that form a closed loop each have a parent, so they are not picked as roots
            // and the walk from the roots does not reach them.
            for (size_t i = 0; i < gltf_.nodes.size(); ++i)
                if (!parents_.count(static_cast<int>(i))) roots.push_back(static_cast<int>(i));
            return roots;
        }
        for (int node : gltf_.scenes[static_cast<size_t>(scene)].nodes) {
            if (node < 0 || static_cast<size_t>(node) >= gltf_.nodes.size())
                Fail("the scene has no node " + std::to_string(node));
            // Refuses nodes that hang below another and nodes listed twice, since either would put
            // the same subtree into the model two times.
            if (parents_.count(node) || std::find(roots.begin(), roots.end(), node) != roots.end())
                Fail("the scene lists " + Item("node", static_cast<size_t>(node)) + ", which is not a root of its own");
            roots.push_back(node);
        }
        return roots;
    }

    // Each node has at most one parent and the roots none, so walking down from them never loops.
    static void CheckDepth(const std::vector<Model::Node>& nodes, const std::vector<int>& roots) {
        // An explicit stack instead of recursion, so a very deep file runs into the depth limit
        // and not into the end of the call stack. Roots count as level 1.
        std::vector<std::pair<int, int>> open;  // node, depth
        for (int root : roots) open.emplace_back(root, 1);
        while (!open.empty()) {
            auto [node, depth] = open.back();
            open.pop_back();
            if (depth > Model::kMaxDepth) Fail("the node tree is more than " + std::to_string(Model::kMaxDepth) + " levels deep");
            for (int child : nodes[static_cast<size_t>(node)].children) open.emplace_back(child, depth + 1);
        }
    }

    const tinygltf::Model& gltf_;
    const std::string& source_;
    std::map<int, int> parents_;  // child → parent
    // Keyed by the image's index in the file, not the texture's.
    std::map<int, std::shared_ptr<Texture2D>> images_;
    std::shared_ptr<Material> defaultMaterial_;
    // Runs across the whole file, while the per-mesh limit is checked separately in PartOf.
    size_t vertexTotal_ = 0;
    size_t indexTotal_ = 0;
};

}  // namespace

// Bounds the JSON nesting, parses, then converts; failure at any of the three gives null. The
// exceptions used further down end here, so callers just test the pointer.
std::shared_ptr<Model> Model::Decode(std::span<const uint8_t> bytes, const std::string& source) {
    LoadReport report(source);
    try {
        // tinygltf walks extras and extensions recursively: bound the nesting before it parses.
        if (!ParseJsonDocument(JsonOf(bytes), report)) return nullptr;
        // Must stay alive until Run returns, because the converter and its Elements point into it.
        const tinygltf::Model gltf = Parse(bytes);
        return Converter(gltf, source).Run();
    } catch (const Damaged& damaged) {
        report.Warn("not a usable glTF 2.0 model: " + damaged.why);
    } catch (const std::exception& e) {
        // Takes in what the checks do not raise themselves, such as running out of memory, and
        // reports it in the same words.
        report.Warn(std::string("not a usable glTF 2.0 model: ") + e.what());
    }
    return nullptr;
}

}  // namespace Engine
