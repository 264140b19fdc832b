// The one reader and writer of registered fields: every TypeCodec kind to and from JSON.
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/assets/BundleFile.h"
#include "engine/assets/JsonDocument.h"
#include "engine/assets/Registry.h"

namespace Engine {
namespace {
using json = nlohmann::json;
using Kind = TypeCodec::Kind;

// Names what was found for the "got ..." part of a warning. Arrays include their length, so a
// wrong component count is visible; whatever passes all the tests is reported as an object.
std::string Describe(const json& j) {
    if (j.is_number_integer() || j.is_number_unsigned()) return "an integer";
    if (j.is_number_float()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "a boolean";
    if (j.is_null()) return "null";
    if (j.is_array()) return "an array of " + std::to_string(j.size());
    return "an object";
}

// Reads one value; each problem is one warning naming the location and field.
class Reader {
public:
    // Keeps a reference to the context, so a Reader must not outlive it. The Registry functions
    // below make one per call.
    explicit Reader(ReadContext& context) : context_(context) {}

    // Dispatches on the codec's kind, and calls itself through Array, Optional, Map and Struct for
    // nested values. value must point to an object of exactly the type the codec describes,
    // because the casts check nothing. false means this value was refused with a warning; an
    // array, map or struct returns true once its own shape is accepted, even if parts inside it
    // were refused.
    bool Value(const TypeCodec& codec, const json& j, void* value, const std::string& path) {
        switch (codec.kind) {
            case Kind::Bool:
                if (!j.is_boolean()) return Fail(path, "expected true or false", j);
                *static_cast<bool*>(value) = j.get<bool>();
                return true;
            case Kind::Int: return Integer<int32_t>(j, value, path);
            case Kind::Int64: return Integer<int64_t>(j, value, path);
            case Kind::Float: {
                double d = 0;
                if (!Number(j, d, path)) return false;
                // Checked while still a double: 1e39 is a valid JSON number but exceeds the
                // largest float, about 3.4e38.
                if (std::abs(d) > std::numeric_limits<float>::max()) return Fail(path, "number out of range", j);
                *static_cast<float*>(value) = static_cast<float>(d);
                return true;
            }
            case Kind::Double: return Number(j, *static_cast<double*>(value), path);
            case Kind::String:
                if (!j.is_string()) return Fail(path, "expected a string", j);
                // The size is tested through a reference, so an oversized string is refused
                // without being copied.
                if (j.get_ref<const std::string&>().size() > JsonLimits::MaxStringBytes)
                    return Fail(path, "string longer than " + std::to_string(JsonLimits::MaxStringBytes) + " bytes");
                *static_cast<std::string*>(value) = j.get<std::string>();
                return true;
            case Kind::Enum: return Enum(codec, j, value, path);
            // The vector cases pass the address of the first component and treat the rest as
            // following it in memory, in the order of the letters. Reordering those members would
            // break the reading here and the writing in WriteValue.
            case Kind::Vector2: return Floats(j, &static_cast<Vector2*>(value)->x, "xy", path);
            case Kind::Vector3: return Floats(j, &static_cast<Vector3*>(value)->x, "xyz", path);
            case Kind::Vector4: return Floats(j, &static_cast<Vector4*>(value)->x, "xyzw", path);
            case Kind::Quaternion: return Rotation(j, *static_cast<Quaternion*>(value), path);
            case Kind::Color: return ColorValue(j, *static_cast<Color*>(value), path);
            case Kind::Array: return Array(codec, j, value, path);
            case Kind::Optional:
                // null is a value of its own here, meaning empty; it does not count as a failed
                // read.
                if (j.is_null()) {
                    codec.reset(value);
                    return true;
                }
                // The element needs a place to be read into, so the optional is filled first. The
                // path is passed on unchanged because an optional adds no level to the JSON.
                if (Value(*codec.element, j, codec.emplace(value), path)) return true;
                codec.reset(value);
                return false;
            case Kind::Map: return Map(codec, j, value, path);
            case Kind::Struct: return Struct(codec, j, value, path);
            case Kind::ObjectRef: return ObjectRef(codec, j, value, path);
            case Kind::AssetRef: return AssetRef(codec, j, value, path);
        }
        return false;
    }

    // Applies a JSON object to a registered object, one key at a time. Fields the JSON does not
    // mention keep their values, and a bad or unknown key does not stop the others. prefix is the
    // path of the enclosing struct, empty at the top level, so a nested key is reported as
    // "outer.inner".
    void Fields(const TypeInfo& type, void* object, const json& fields, const std::string& prefix) {
        if (!fields.is_object()) {
            Fail(prefix.empty() ? type.name() : prefix, "expected an object of " + type.name() + " fields", fields);
            return;
        }
        for (const auto& [key, value] : fields.items()) {
            // The lookup goes from the JSON key to the field, so a missing field raises no
            // warning.
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                // Once per type and field, wherever it appears.
                context_.report.Warn("unknown field " + Quote(type.name() + "." + key));
                continue;
            }
            // The result is ignored on purpose: the problem has been reported and the next key is
            // independent of it.
            Value(*field->codec, value, field->address(object), prefix.empty() ? key : prefix + "." + key);
        }
    }

private:
    // Returns false like the overload it calls, so a caller can report and leave in one statement.
    bool Fail(const std::string& path, const std::string& what, const json& got) {
        return Fail(path, what + ", got " + Describe(got));
    }
    bool Fail(const std::string& path, const std::string& what) {
        // With the location ObjectTree sets, a message reads: object 'a/b', Light, field 'range':
        // expected a number, got null (kept its value). LoadReport drops repeats by their whole
        // text, so the same mistake in two differently named objects gives two warnings, while
        // instantiating one document twice gives one.
        std::string where = context_.location.empty() ? "" : context_.location + ", ";
        context_.report.Warn(where + "field " + Quote(path) + ": " + what + " (kept its value)");
        return false;
    }

    bool Number(const json& j, double& out, const std::string& path) {
        if (!j.is_number()) return Fail(path, "expected a number", j);
        out = j.get<double>();
        return true;
    }

    template <class I>
    bool Integer(const json& j, void* value, const std::string& path) {
        // Works on a local and stores it at the end, so value is untouched by a refused number.
        I result = 0;
        // Must be tested before is_number_integer, which is true for unsigned numbers as well.
        // Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            // For int32 the limit is 2147483647, so 3000000000 is refused here.
            if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return Fail(path, "integer out of range", j);
            result = static_cast<I>(u);
        } else if (j.is_number_integer()) {
            auto s = j.get<int64_t>();
            // Both bounds matter only for a narrower type; with int64 no stored value can fall
            // outside them.
            if (s < std::numeric_limits<I>::min() || s > std::numeric_limits<I>::max()) return Fail(path, "integer out of range", j);
            result = static_cast<I>(s);
        } else if (j.is_number_float()) {
            // Whole numbers written as floats are accepted: 2.0 and 1e3 read as 2 and 1000, 2.5 is
            // refused. The upper bound is the negated minimum, 2147483648 for int32, and excludes
            // that value itself. The range has to be known before the cast, since converting a
            // double that does not fit is undefined.
            double d = j.get<double>();
            // 2^63 is exact as a double; anything at or past it does not fit an int64.
            if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
                d >= -static_cast<double>(std::numeric_limits<I>::min()))
                return Fail(path, "expected a whole number in range", j);
            result = static_cast<I>(d);
        } else {
            return Fail(path, "expected an integer", j);
        }
        *static_cast<I*>(value) = result;
        return true;
    }

    // Accepts the name of a value or its number. Names need the enum to be registered. Numbers are
    // checked against the registered values only when it is, so an unregistered enum takes any
    // int64 number.
    bool Enum(const TypeCodec& codec, const json& j, void* value, const std::string& path) {
        const TypeInfo* info = Registry::Find(codec.type);
        if (j.is_string()) {
            const int64_t* number = info ? info->EnumValue(j.get_ref<const std::string&>()) : nullptr;
            if (!number) return Fail(path, Registry::NameOf(codec.type) + " has no value " + Quote(j.get_ref<const std::string&>()));
            codec.setEnum(value, *number);
            return true;
        }
        if (!j.is_number()) return Fail(path, "expected a name or a number", j);
        int64_t number = 0;
        // Goes through Integer for the same whole-number and range rules, reading into an int64
        // whatever the enum's own size; setEnum does the conversion.
        if (!Integer<int64_t>(j, &number, path)) return false;
        if (info && !info->EnumName(number)) return Fail(path, Registry::NameOf(codec.type) + " has no value " + std::to_string(number));
        codec.setEnum(value, number);
        return true;
    }

    // [x, y, ...] with exactly one number per component, or {"x": .., ...} (components left out keep theirs).
    bool Floats(const json& j, float* out, std::string_view names, const std::string& path) {
        // names has one letter per component and also gives the count. It can be four letters at
        // most, the size of read.
        const size_t n = names.size();
        float read[4];
        // Starting from the current values is what lets an object name only some components: {"y":
        // 5} applied to (1, 2, 3) gives (1, 5, 3). Nothing reaches out until all checks have
        // passed.
        std::copy(out, out + n, read);
        if (j.is_array()) {
            if (j.size() != n) return Fail(path, "expected " + std::to_string(n) + " numbers", j);
            for (size_t i = 0; i < n; ++i) {
                if (!j[i].is_number()) return Fail(path, "expected " + std::to_string(n) + " numbers", j);
                read[i] = static_cast<float>(j[i].get<double>());
            }
        } else if (j.is_object()) {
            for (const auto& [key, component] : j.items()) {
                // The letter's position in names is the component's index, so "z" in "xyz" is 2.
                // Longer or empty keys are turned away before the search.
                size_t at = key.size() == 1 ? names.find(key[0]) : std::string_view::npos;
                if (at == std::string_view::npos || !component.is_number())
                    return Fail(path, "expected numbers named by " + std::string(names), j);
                read[at] = static_cast<float>(component.get<double>());
            }
        } else {
            return Fail(path, "expected " + std::to_string(n) + " numbers", j);
        }
        // Tested after narrowing, because a number such as 1e39 is finite as a double but becomes
        // infinite as a float.
        for (size_t i = 0; i < n; ++i)
            if (!std::isfinite(read[i])) return Fail(path, "number out of range");
        std::copy(read, read + n, out);
        return true;
    }

    // Euler degrees [x, y, z] or a quaternion {x, y, z, w}.
    bool Rotation(const json& j, Quaternion& out, const std::string& path) {
        // The JSON shape decides the meaning: an array is always Euler angles, an object always a
        // quaternion. Four numbers in an array are refused, as it would be unclear which was
        // meant.
        if (j.is_array()) {
            Vector3 euler;
            if (j.size() != 3) return Fail(path, "expected Euler degrees [x, y, z] or {x, y, z, w}", j);
            if (!Floats(j, &euler.x, "xyz", path)) return false;
            out = Quaternion::Euler(euler);
            return true;
        }
        Quaternion q(0, 0, 0, 0);
        // All four components are required, although Floats would allow some to be left out. Its
        // keys can only be x, y, z and w, and an object's keys are distinct, so four accepted keys
        // are exactly those four.
        if (!j.is_object() || j.size() != 4) return Fail(path, "expected Euler degrees [x, y, z] or {x, y, z, w}", j);
        if (!Floats(j, &q.x, "xyzw", path)) return false;
        // A quaternion this close to zero has no usable direction, and normalising it would divide
        // by almost nothing. Other lengths are fine: {0, 0, 0, 2} becomes {0, 0, 0, 1}.
        if (Quaternion::Dot(q, q) < 1e-12f) return Fail(path, "a rotation needs a non-zero quaternion");
        out = q.normalized();
        return true;
    }

    // [r, g, b] or [r, g, b, a] (0..1), or "#RRGGBB[AA]".
    bool ColorValue(const json& j, Color& out, const std::string& path) {
        if (j.is_string()) {
            auto parsed = Color::FromHex(j.get_ref<const std::string&>());
            if (!parsed) return Fail(path, "expected \"#RRGGBB\" or \"#RRGGBBAA\"", j);
            out = *parsed;
            return true;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return Fail(path, "expected [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"", j);
        // Alpha starts at 1, so the three-number form is opaque. Unlike vectors, a colour does not
        // take missing parts from its current value.
        float rgba[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return Fail(path, "expected colour components as numbers", j);
            rgba[i] = static_cast<float>(j[i].get<double>());
            if (!std::isfinite(rgba[i])) return Fail(path, "number out of range");
        }
        out = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
        return true;
    }

    // Replaces the whole array once the type and length are accepted; until then the old elements
    // stay. An element that fails gets its own warning under a path such as "points[2]" and keeps
    // its slot, so later elements do not move up.
    bool Array(const TypeCodec& codec, const json& j, void* value, const std::string& path) {
        if (!j.is_array()) return Fail(path, "expected an array", j);
        if (j.size() > JsonLimits::MaxElements) return Fail(path, "more than " + std::to_string(JsonLimits::MaxElements) + " elements");
        codec.resize(value, 0);  // elements that fail to read stay default-constructed
        codec.resize(value, j.size());
        for (size_t i = 0; i < j.size(); ++i) Value(*codec.element, j[i], codec.at(value, i), path + "[" + std::to_string(i) + "]");
        return true;
    }

    bool Map(const TypeCodec& codec, const json& j, void* value, const std::string& path) {
        if (!j.is_object()) return Fail(path, "expected an object", j);
        if (j.size() > JsonLimits::MaxElements) return Fail(path, "more than " + std::to_string(JsonLimits::MaxElements) + " entries");
        // Old entries go before the new ones are inserted, so the result holds just the keys of
        // this document. As with arrays, this waits until the shape and the count are accepted.
        codec.reset(value);
        for (const auto& [key, element] : j.items()) {
            // JSON keys are strings, and insert turns the text into the map's own key type. It
            // gives null when that is impossible, in which case this entry alone is skipped.
            void* slot = codec.insert(value, key);
            if (!slot) {
                Fail(path, "key " + Quote(key) + " is not an integer");
                continue;
            }
            Value(*codec.element, element, slot, path + "[" + key + "]");
        }
        return true;
    }

    // The nested object is updated in place: members the JSON leaves out keep their values, unlike
    // the elements of an array or a map. An unregistered type is refused because nothing describes
    // its fields.
    bool Struct(const TypeCodec& codec, const json& j, void* value, const std::string& path) {
        const TypeInfo* info = Registry::Find(codec.type);
        if (!info) return Fail(path, "type " + Registry::NameOf(codec.type) + " is not registered");
        if (!j.is_object()) return Fail(path, "expected an object of " + info->name() + " fields", j);
        Fields(*info, value, j, path);
        return true;
    }

    bool ObjectRef(const TypeCodec& codec, const json& j, void* value, const std::string& path) {
        if (j.is_null()) {
            codec.reset(value);
            return true;
        }
        if (!j.is_string()) return Fail(path, "expected the id of an object or component, or null", j);
        const auto& id = j.get_ref<const std::string&>();
        // Only a context with a resolver can turn an id into an object. ObjectTree installs one in
        // Build, once the objects it may return exist.
        if (!context_.resolveObject) return Fail(path, "references by id work in template and scene documents only");
        Object* target = context_.resolveObject(id);
        if (!target) return Fail(path, "no object or component has id " + Quote(id) + " in this document");
        // assignObject does the type check, so an id that names an object of the wrong type ends
        // in a warning.
        if (!codec.assignObject(value, target)) return Fail(path, "object " + Quote(id) + " has no " + Registry::NameOf(codec.type));
        return true;
    }

    bool AssetRef(const TypeCodec& codec, const json& j, void* value, const std::string& path) {
        if (j.is_null()) {
            codec.reset(value);
            return true;
        }
        if (!j.is_string()) return Fail(path, "expected an asset path or null", j);
        const auto& reference = j.get_ref<const std::string&>();
        std::string why;
        // Only the verdict is used here, to report malformed text with its reason; the resolver
        // receives the reference as it was written.
        if (!BundlePath::Normalise(reference, &why)) return Fail(path, "bad asset path: " + why);
        if (!context_.resolveAsset) return Fail(path, "asset references cannot be resolved here");
        auto asset = context_.resolveAsset(reference);
        if (!asset) return Fail(path, "asset " + Quote(reference) + " not found in its bundle or the resources");
        // Finding the asset is not enough: the field also has to accept its type.
        if (!codec.assignAsset(value, asset)) return Fail(path, "asset " + Quote(reference) + " is not a " + Registry::NameOf(codec.type));
        return true;
    }

    ReadContext& context_;
};

// Floats as their shortest decimal form, so 0.4f is written 0.4, not 0.4000000059604645.
json FloatJson(float f) {
    // The text is parsed back as a double because JSON numbers are stored as doubles. Casting the
    // float directly would carry its rounding error into the output. The shortest form of a float
    // fits easily in 32 characters.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, f).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

json FloatsJson(const float* values, size_t n) {
    json out = json::array();
    for (size_t i = 0; i < n; ++i) out.push_back(FloatJson(values[i]));
    return out;
}
}  // namespace

bool Registry::ReadValue(const TypeCodec& codec, const nlohmann::json& json, void* value, ReadContext& context,
                         const std::string& fieldPath) {
    return Reader(context).Value(codec, json, value, fieldPath);
}

// The empty prefix marks the top level, where warnings show the bare key.
void Registry::ReadFields(const TypeInfo& type, void* object, const nlohmann::json& fields, ReadContext& context) {
    Reader(context).Fields(type, object, fields, "");
}

// The counterpart of Reader::Value: each kind is written in a form that Value recognises. value
// must again be of the codec's type. Unlike reading, it has no context and reports nothing, so
// what cannot be expressed becomes null.
nlohmann::json Registry::WriteValue(const TypeCodec& codec, const void* value) {
    switch (codec.kind) {
        case Kind::Bool: return *static_cast<const bool*>(value);
        case Kind::Int: return *static_cast<const int32_t*>(value);
        case Kind::Int64: return *static_cast<const int64_t*>(value);
        case Kind::Float: return FloatJson(*static_cast<const float*>(value));
        case Kind::Double: return *static_cast<const double*>(value);
        case Kind::String: return *static_cast<const std::string*>(value);
        case Kind::Enum: {
            int64_t number = codec.getEnum(value);
            const TypeInfo* info = Find(codec.type);
            const std::string* name = info ? info->EnumName(number) : nullptr;
            // Names are preferred; a number without a registered name is written as the number
            // itself.
            return name ? json(*name) : json(number);
        }
        case Kind::Vector2: return FloatsJson(&static_cast<const Vector2*>(value)->x, 2);
        case Kind::Vector3: return FloatsJson(&static_cast<const Vector3*>(value)->x, 3);
        case Kind::Vector4: return FloatsJson(&static_cast<const Vector4*>(value)->x, 4);
        case Kind::Quaternion: {
            auto& q = *static_cast<const Quaternion*>(value);
            // Written as an object, because Rotation would take an array for Euler degrees. The
            // JSON library turns a braced list into an object when its items are all pairs that
            // start with a string.
            return {{"x", FloatJson(q.x)}, {"y", FloatJson(q.y)}, {"z", FloatJson(q.z)}, {"w", FloatJson(q.w)}};
        }
        case Kind::Color: return FloatsJson(&static_cast<const Color*>(value)->r, 4);
        case Kind::Array: {
            json out = json::array();
            void* mutableValue = const_cast<void*>(value);  // `at` is shared by reading and writing
            for (size_t i = 0, n = codec.size(value); i < n; ++i) out.push_back(WriteValue(*codec.element, codec.at(mutableValue, i)));
            return out;
        }
        case Kind::Optional:
            // An empty optional and a JSON null stand for each other in both directions. The
            // explicit json gives both branches the same type.
            return codec.has(value) ? WriteValue(*codec.element, codec.get(value)) : json(nullptr);
        case Kind::Map: {
            json out = json::object();
            // forEach hands over keys already as text. The JSON library's default object is
            // sorted, so the output follows the order of these strings, with "10" before "9".
            codec.forEach(value, [&](const std::string& key, const void* element) { out[key] = WriteValue(*codec.element, element); });
            return out;
        }
        case Kind::Struct: {
            const TypeInfo* info = Find(codec.type);
            return info ? WriteFields(*info, value) : json(nullptr);
        }
        // Written as null whatever it points at. Ids belong to a document, and none is at hand
        // here; reading the result back clears the reference.
        case Kind::ObjectRef: return nullptr;
        case Kind::AssetRef: {
            // The path stands for the asset, and reading resolves it again.
            auto asset = codec.getAsset(value);
            return asset ? json(asset->path()) : json(nullptr);
        }
    }
    return nullptr;
}

nlohmann::json Registry::WriteFields(const TypeInfo& type, const void* object) {
    json out = json::object();
    // The const_cast is needed because address is shared with reading; the object is only read
    // here. Every registered field is written, including those that still have their default.
    for (const FieldInfo& field : type.fields()) out[field.name] = WriteValue(*field.codec, field.address(const_cast<void*>(object)));
    return out;
}

}  // namespace Engine
