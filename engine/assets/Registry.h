#pragma once
// The registry of serialisable types: components, plain structs, enums and settings assets
// declare their fields once, and template, scene and settings documents fill them by name.
//
//   struct Wheel { float radius = 0.4f; bool powered = false; };
//   class CarController : public Engine::Component {
//   public:
//       IRONHOWL_COMPONENT(CarController)
//       float mass = 1200.0f;
//       GameMode mode = GameMode::CLASSIC_OFFLAIN;
//       std::vector<Wheel> wheels;
//       Engine::Ref<Engine::GameObject> body;          // "body": "<document id>"
//       std::shared_ptr<Engine::TemplateAsset> debris; // "debris": "assets/fx/debris.json"
//   };
//
//   void RegisterVehicleTypes() {  // called from the game's start-up, and by tests
//       using Engine::Registry;
//       Registry::Enum<GameMode>("GameMode", {{"CLASSIC_OFFLAIN", 0}, {"CLASSIC_ONLINE", 1}});
//       Registry::Struct<Wheel>("Wheel").Field("radius", &Wheel::radius).Field("powered", &Wheel::powered);
//       Registry::Component<CarController>()
//           .Field("mass", &CarController::mass).Field("mode", &CarController::mode)
//           .Field("wheels", &CarController::wheels).Field("body", &CarController::body)
//           .Field("debris", &CarController::debris);
//   }
//
// Registration is plain function calls into a construct-on-first-use table, so it also works
// from a static initialiser; but a static library drops object files nothing references, taking
// their initialisers along, so each module exposes one explicit RegisterTypes() function instead.
// Registering again is harmless: a type keeps its entry and a field of the same name is replaced.
// Register before content loads: async bundle loads read the registry from their worker.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/TypeCodec.h"

// In a public section of a component class: TypeName() gives the class name, and
// Registry::Component<T>() without a name registers it under that name.
#define IRONHOWL_COMPONENT(Type)                        \
    static constexpr const char* kTypeName = #Type;     \
    const char* TypeName() const override { return kTypeName; }

namespace Engine {

enum class TypeKind : uint8_t { Struct, Enum, Component, Asset };

struct FieldInfo {
    std::string name;
    const TypeCodec* codec;
    std::function<void*(void*)> address;  // the field inside an object of the registered type
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    TypeKind kind() const { return kind_; }
    std::type_index type() const { return type_; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;

    // Enums: the named values in declaration order.
    const std::vector<std::pair<std::string, int64_t>>& enumValues() const { return enumValues_; }
    const int64_t* EnumValue(std::string_view name) const;
    const std::string* EnumName(int64_t value) const;

    // Components: adds a new one to the object (nullptr for other kinds).
    Engine::Component* AddTo(GameObject& object) const { return addTo_ ? addTo_(object) : nullptr; }
    // Assets: a new instance with default field values (nullptr for other kinds).
    std::shared_ptr<Engine::Asset> CreateAsset() const { return createAsset_ ? createAsset_() : nullptr; }
    // The address of the registered type inside a component or asset, for ReadFields and
    // WriteFields; nullptr when the object is not of this type.
    void* AddressIn(Object& component) const { return componentCast_ ? componentCast_(component) : nullptr; }
    void* AddressIn(Engine::Asset& asset) const { return assetCast_ ? assetCast_(asset) : nullptr; }

private:
    friend class Registry;
    template <class>
    friend class TypeBuilder;
    TypeInfo(std::string name, TypeKind kind, std::type_index type) : name_(std::move(name)), kind_(kind), type_(type) {}
    void AddField(std::string name, const TypeCodec* codec, std::function<void*(void*)> address);

    std::string name_;
    TypeKind kind_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
    std::vector<std::pair<std::string, int64_t>> enumValues_;
    Engine::Component* (*addTo_)(GameObject&) = nullptr;
    std::shared_ptr<Engine::Asset> (*createAsset_)() = nullptr;
    void* (*componentCast_)(Object&) = nullptr;
    void* (*assetCast_)(Engine::Asset&) = nullptr;
};

// One read of JSON into registered types: where the JSON came from, where in it the reader is,
// and how references resolve.
struct ReadContext {
    explicit ReadContext(LoadReport& report) : report(report) {}

    LoadReport& report;
    // Prefix of warnings, naming the object being read: "object 'Bus/WheelFL', CarController".
    std::string location;
    // Document-local ids of objects and components (template and scene documents); unset, a
    // reference field warns and stays empty.
    std::function<Object*(std::string_view id)> resolveObject;
    // Asset paths; unset, an asset field warns and stays empty.
    std::function<std::shared_ptr<Engine::Asset>(std::string_view path)> resolveAsset;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    // A data member of T (or of a base of T) under a JSON name.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base of it");
        static_assert(!std::is_function_v<M>, "fields are data members");
        info_->AddField(std::move(name), &CodecFor<M>(),
                        [member](void* object) -> void* { return &(static_cast<C&>(*static_cast<T*>(object)).*member); });
        return *this;
    }

    // A value that T shares through a std::shared_ptr member (never null), serialised inline like
    // a plain member: copies of the object keep sharing one value.
    template <class M, class C>
    TypeBuilder& SharedField(std::string name, std::shared_ptr<M> C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base of it");
        info_->AddField(std::move(name), &CodecFor<M>(), [member](void* object) -> void* {
            auto& shared = static_cast<C&>(*static_cast<T*>(object)).*member;
            if (!shared) shared = std::make_shared<M>();
            return shared.get();
        });
        return *this;
    }

private:
    TypeInfo* info_;
};

class Registry {
public:
    template <class T>
    static TypeBuilder<T> Struct(std::string name) {
        return TypeBuilder<T>(Declare(std::move(name), TypeKind::Struct, typeid(T)));
    }

    template <class T>
    static TypeBuilder<T> Component(std::string name) {
        static_assert(std::is_base_of_v<Engine::Component, T> && std::is_default_constructible_v<T>,
                      "components are default-constructible Engine::Component classes");
        TypeInfo& info = Declare(std::move(name), TypeKind::Component, typeid(T));
        info.addTo_ = [](GameObject& go) -> Engine::Component* { return go.AddComponent<T>(); };
        info.componentCast_ = [](Object& o) -> void* { return dynamic_cast<T*>(&o); };
        return TypeBuilder<T>(info);
    }
    // Under T::kTypeName (see IRONHOWL_COMPONENT).
    template <class T>
    static TypeBuilder<T> Component() {
        return Component<T>(T::kTypeName);
    }

    // A settings asset: a class derived from Engine::Asset, made by ".asset" documents
    // {"type": "<name>", "fields": {...}}.
    template <class T>
    static TypeBuilder<T> Asset(std::string name) {
        static_assert(std::is_base_of_v<Engine::Asset, T> && std::is_default_constructible_v<T>,
                      "settings assets are default-constructible Engine::Asset classes");
        TypeInfo& info = Declare(std::move(name), TypeKind::Asset, typeid(T));
        info.createAsset_ = []() -> std::shared_ptr<Engine::Asset> { return std::make_shared<T>(); };
        info.assetCast_ = [](Engine::Asset& a) -> void* { return dynamic_cast<T*>(&a); };
        return TypeBuilder<T>(info);
    }

    // Values are read by name or by number; written by name.
    template <class E>
    static void Enum(std::string name, std::vector<std::pair<std::string, int64_t>> values) {
        static_assert(std::is_enum_v<E>);
        Declare(std::move(name), TypeKind::Enum, typeid(E)).enumValues_ = std::move(values);
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Find() {
        return Find(typeid(T));
    }
    // For messages: the registered name, else the C++ name without the Engine namespace.
    static std::string NameOf(std::type_index type);

    // Fills the registered fields of object (of type `type`, at its AddressIn address) from a JSON
    // object. Unknown fields and values of the wrong shape are warned through context.report (once
    // per distinct message); the fields concerned keep their values. Never throws.
    static void ReadFields(const TypeInfo& type, void* object, const nlohmann::json& fields, ReadContext& context);
    // false (and a warning) when T is not registered.
    template <class T>
    static bool FromJson(const nlohmann::json& fields, T& object, ReadContext& context) {
        const TypeInfo* info = Find(typeid(object));
        if (!info) return WarnUnregistered(typeid(object), context);
        ReadFields(*info, MostDerived(object), fields, context);
        return true;
    }

    // The registered fields of object as a JSON object, in registration order: enums by name,
    // assets by path, references to scene objects as null (they only mean something inside a
    // document). A binary form can be added beside it later. Empty object when unregistered.
    static nlohmann::json WriteFields(const TypeInfo& type, const void* object);
    template <class T>
    static nlohmann::json ToJson(const T& object) {
        const TypeInfo* info = Find(typeid(object));
        return info ? WriteFields(*info, MostDerived(object)) : nlohmann::json::object();
    }

    // One value of any supported type; fieldPath names it in warnings ("wheels[2].radius").
    // false when the JSON does not fit (the value is then unchanged).
    static bool ReadValue(const TypeCodec& codec, const nlohmann::json& json, void* value, ReadContext& context,
                          const std::string& fieldPath);
    static nlohmann::json WriteValue(const TypeCodec& codec, const void* value);

private:
    static TypeInfo& Declare(std::string name, TypeKind kind, std::type_index type);
    static bool WarnUnregistered(std::type_index type, ReadContext& context);
    // Field addresses are relative to the registered (most derived) type.
    template <class T>
    static auto* MostDerived(T& object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<std::conditional_t<std::is_const_v<T>, const void*, void*>>(&object);
        else return static_cast<std::conditional_t<std::is_const_v<T>, const void*, void*>>(&object);
    }
};

}  // namespace Engine
