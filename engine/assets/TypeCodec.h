#pragma once
// How one C++ field type maps to JSON, erased into a descriptor of plain function pointers, so a
// single reader and writer (FieldCodec.cpp) serve every field of every registered component,
// struct and settings asset. CodecFor<T>() builds the descriptor of a type once.
//
// Supported: bool, int, int64_t, float, double, std::string, enums, Vector2/3/4, Quaternion, Color,
// std::vector<X>, std::optional<X>, std::map<std::string, X>, std::map<int, X>, registered structs,
// Ref<GameObject> and Ref<SomeComponent>, std::shared_ptr<SomeAsset>.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Object.h"

namespace Engine {

struct TypeCodec {
    enum class Kind : uint8_t {
        Bool, Int, Int64, Float, Double, String, Enum,
        Vector2, Vector3, Vector4, Quaternion, Color,
        Array, Optional, Map, Struct, ObjectRef, AssetRef,
    };
    Kind kind;
    std::type_index type;                 // the C++ type; Enum and Struct find their registry entry by it
    const TypeCodec* element = nullptr;   // Array, Optional, Map: the element (value) type

    // Enum: the value as a number.
    int64_t (*getEnum)(const void* value) = nullptr;
    void (*setEnum)(void* value, int64_t number) = nullptr;
    // Array.
    size_t (*size)(const void* value) = nullptr;
    void (*resize)(void* value, size_t count) = nullptr;
    void* (*at)(void* value, size_t index) = nullptr;
    // Optional: has a value / the value it has / make a new one (returning it).
    bool (*has)(const void* value) = nullptr;
    const void* (*get)(const void* value) = nullptr;
    void* (*emplace)(void* value) = nullptr;
    // Map: the value slot of a key (nullptr when the key does not fit the key type, e.g. "x" for
    // an int map) and a walk over the entries with their keys as text.
    void* (*insert)(void* value, std::string_view key) = nullptr;
    void (*forEach)(const void* value, const std::function<void(const std::string& key, const void* element)>& visit) = nullptr;
    // ObjectRef: points the handle at target, or at the part of it of the handle's type (a
    // component of a referenced object, the object of a referenced component); false when none fits.
    bool (*assignObject)(void* value, Object* target) = nullptr;
    // AssetRef: false when the asset is not of the pointer's type.
    bool (*assignAsset)(void* value, const std::shared_ptr<Asset>& asset) = nullptr;
    std::shared_ptr<Asset> (*getAsset)(const void* value) = nullptr;
    // Optional, Map, Array, ObjectRef, AssetRef: back to empty.
    void (*reset)(void* value) = nullptr;
};

template <class T>
const TypeCodec& CodecFor();

namespace detail {
template <class T, template <class...> class Template>
struct IsInstanceOf : std::false_type {};
template <template <class...> class Template, class... Args>
struct IsInstanceOf<Template<Args...>, Template> : std::true_type {};

template <class T>
struct RefTarget {};
template <class T>
struct RefTarget<Ref<T>> { using type = T; };

template <class T>
T* PartOf(Object* target) {
    if (auto* exact = dynamic_cast<T*>(target)) return exact;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(target)) return go->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject()->GetComponent<T>();
    } else if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    }
    return nullptr;
}

template <class T>
TypeCodec MakeCodec() {
    using K = TypeCodec::Kind;
    TypeCodec c{K::Bool, typeid(T)};
    if constexpr (std::is_same_v<T, bool>) {
        c.kind = K::Bool;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 4) {
        c.kind = K::Int;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8) {
        c.kind = K::Int64;
    } else if constexpr (std::is_same_v<T, float>) {
        c.kind = K::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        c.kind = K::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        c.kind = K::String;
    } else if constexpr (std::is_enum_v<T>) {
        c.kind = K::Enum;
        c.getEnum = [](const void* v) { return static_cast<int64_t>(*static_cast<const T*>(v)); };
        c.setEnum = [](void* v, int64_t n) { *static_cast<T*>(v) = static_cast<T>(n); };
    } else if constexpr (std::is_same_v<T, Vector2>) {
        c.kind = K::Vector2;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        c.kind = K::Vector3;
    } else if constexpr (std::is_same_v<T, Vector4>) {
        c.kind = K::Vector4;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        c.kind = K::Quaternion;
    } else if constexpr (std::is_same_v<T, Color>) {
        c.kind = K::Color;
    } else if constexpr (IsInstanceOf<T, std::vector>::value) {
        using E = typename T::value_type;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements: use std::vector<int>");
        c.kind = K::Array;
        c.element = &CodecFor<E>();
        c.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
        c.resize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
        c.at = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
        c.reset = [](void* v) { static_cast<T*>(v)->clear(); };
    } else if constexpr (IsInstanceOf<T, std::optional>::value) {
        c.kind = K::Optional;
        c.element = &CodecFor<typename T::value_type>();
        c.has = [](const void* v) { return static_cast<const T*>(v)->has_value(); };
        c.get = [](const void* v) -> const void* { return &**static_cast<const T*>(v); };
        c.emplace = [](void* v) -> void* { return &static_cast<T*>(v)->emplace(); };
        c.reset = [](void* v) { static_cast<T*>(v)->reset(); };
    } else if constexpr (IsInstanceOf<T, std::map>::value) {
        using Key = typename T::key_type;
        static_assert(std::is_same_v<Key, std::string> || std::is_same_v<Key, int>, "map keys are std::string or int");
        c.kind = K::Map;
        c.element = &CodecFor<typename T::mapped_type>();
        c.insert = [](void* v, std::string_view key) -> void* {
            auto& map = *static_cast<T*>(v);
            if constexpr (std::is_same_v<Key, std::string>) {
                return &map[std::string(key)];
            } else {
                int number = 0;
                size_t used = 0;
                try {
                    number = std::stoi(std::string(key), &used);
                } catch (const std::exception&) {
                    return nullptr;
                }
                return used == key.size() ? &map[number] : nullptr;
            }
        };
        c.forEach = [](const void* v, const std::function<void(const std::string&, const void*)>& visit) {
            for (const auto& [key, value] : *static_cast<const T*>(v)) {
                if constexpr (std::is_same_v<Key, std::string>) visit(key, &value);
                else visit(std::to_string(key), &value);
            }
        };
        c.reset = [](void* v) { static_cast<T*>(v)->clear(); };
    } else if constexpr (IsInstanceOf<T, Ref>::value) {
        using Target = typename RefTarget<T>::type;
        static_assert(std::is_base_of_v<Object, Target>, "Ref fields point at GameObjects or components");
        c.kind = K::ObjectRef;
        c.type = typeid(Target);
        c.assignObject = [](void* v, Object* target) {
            Target* part = PartOf<Target>(target);
            static_cast<T*>(v)->Reset(part);
            return part != nullptr;
        };
        c.reset = [](void* v) { static_cast<T*>(v)->Reset(); };
    } else if constexpr (IsInstanceOf<T, std::shared_ptr>::value) {
        using Target = typename T::element_type;
        static_assert(std::is_base_of_v<Asset, Target>, "shared_ptr fields point at assets");
        c.kind = K::AssetRef;
        c.type = typeid(Target);
        c.assignAsset = [](void* v, const std::shared_ptr<Asset>& asset) {
            auto typed = std::dynamic_pointer_cast<Target>(asset);
            *static_cast<T*>(v) = typed;
            return typed != nullptr;
        };
        c.getAsset = [](const void* v) -> std::shared_ptr<Asset> { return *static_cast<const T*>(v); };
        c.reset = [](void* v) { static_cast<T*>(v)->reset(); };
    } else {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "unsupported field type: register it with Registry::Struct or use a supported type");
        c.kind = K::Struct;
    }
    return c;
}
}  // namespace detail

template <class T>
const TypeCodec& CodecFor() {
    static const TypeCodec codec = detail::MakeCodec<T>();
    return codec;
}

}  // namespace Engine
