/*
 * Keeps one lasting entry per registered C++ type and finds it by name or by type. Declare makes
 * or reuses an entry in a process-wide table, the header's builders then fill in its fields and
 * casts, and lookups hand out plain pointers to it. The lock covers the table's maps, not the
 * contents of an entry, so registration has to be finished before another thread reads one.
 */
#include "engine/assets/Registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <shared_mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace Engine {
namespace {
struct Tables {
    std::shared_mutex mutex;  // async bundle loads look types up from their worker
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Tables& Types() {
    static Tables tables;
    return tables;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const FieldInfo& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

const int64_t* TypeInfo::EnumValue(std::string_view name) const {
    auto it = std::find_if(enumValues_.begin(), enumValues_.end(), [&](auto& v) { return v.first == name; });
    return it == enumValues_.end() ? nullptr : &it->second;
}

const std::string* TypeInfo::EnumName(int64_t value) const {
    auto it = std::find_if(enumValues_.begin(), enumValues_.end(), [&](auto& v) { return v.second == value; });
    return it == enumValues_.end() ? nullptr : &it->first;
}

// Replacing in place keeps the field's position, so registration order holds. A new name may
// reallocate the vector, which invalidates pointers obtained from FindField.
void TypeInfo::AddField(std::string name, const TypeCodec* codec, std::function<void*(void*)> address) {
    for (auto& field : fields_) {
        if (field.name == name) {
            field.codec = codec;
            field.address = std::move(address);
            return;
        }
    }
    fields_.push_back({std::move(name), codec, std::move(address)});
}

TypeInfo& Registry::Declare(std::string name, TypeKind kind, std::type_index type) {
    Tables& t = Types();
    std::unique_lock lock(t.mutex);
    // The C++ type decides identity: declaring it again returns the existing entry with its first
    // name and kind, so name() does not change when an alias is added.
    if (auto it = t.byType.find(type); it != t.byType.end()) {
        t.byName[std::move(name)] = it->second;  // a second name is an alias
        return *it->second;
    }
    if (auto it = t.byName.find(name); it != t.byName.end())
        Debug::LogWarning("Registry: type name '" + name + "' now names another C++ type");
    // name is copied here because the map key below takes it by move. The entry sits on the heap,
    // so its address holds while the vector grows.
    t.types.push_back(std::unique_ptr<TypeInfo>(new TypeInfo(name, kind, type)));
    TypeInfo* info = t.types.back().get();
    t.byName[std::move(name)] = info;
    t.byType.emplace(type, info);
    return *info;
}

const TypeInfo* Registry::Find(std::string_view name) {
    Tables& t = Types();
    std::shared_lock lock(t.mutex);
    auto it = t.byName.find(std::string(name));
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    Tables& t = Types();
    std::shared_lock lock(t.mutex);
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::string Registry::NameOf(std::type_index type) {
    if (const TypeInfo* info = Find(type)) return info->name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which accepts null.
    // "Engine::TextAsset" comes out as "TextAsset"; only a leading prefix is cut.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name.starts_with("Engine::") ? name.substr(8) : name;
}

bool Registry::WarnUnregistered(std::type_index type, ReadContext& context) {
    context.report.Warn("type " + NameOf(type) + " is not registered");
    return false;
}

}  // namespace Engine
