/*
 * Supplies the starting entries of the loader table, as plain functions from bytes and context to
 * an asset. The JSON kinds parse the bytes first, with a report that carries the source name, and
 * return nullptr if no document results. Templates and scenes are then built by their own classes,
 * while settings assets are created by registered type name and filled field by field. Text keeps
 * its bytes unchanged.
 */
#include "engine/assets/BuiltinLoaders.h"

#include "engine/assets/JsonDocument.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"

namespace Engine::BuiltinLoaders {
namespace {
std::shared_ptr<Asset> LoadTemplate(std::span<const uint8_t> bytes, const AssetLoadContext& context) {
    LoadReport report(context.source);
    auto document = ParseJsonDocument(bytes, report);
    return document ? TemplateAsset::FromJson(*document, context) : nullptr;
}

std::shared_ptr<Asset> LoadScene(std::span<const uint8_t> bytes, const AssetLoadContext& context) {
    LoadReport report(context.source);
    auto document = ParseJsonDocument(bytes, report);
    return document ? SceneAsset::FromJson(*document, context) : nullptr;
}

// {"type": "<registered asset type>", "fields": {...}}
std::shared_ptr<Asset> LoadSettings(std::span<const uint8_t> bytes, const AssetLoadContext& context) {
    LoadReport report(context.source);
    auto document = ParseJsonDocument(bytes, report);
    if (!document) return nullptr;
    // The type is looked up before the loop over the keys, so "type" may stand before or after
    // "fields" in the file.
    auto type = document->is_object() ? document->find("type") : document->end();
    if (!document->is_object() || type == document->end() || !type->is_string()) {
        report.Warn("a settings asset is a JSON object {\"type\": \"<asset type>\", \"fields\": {...}}");
        return nullptr;
    }
    // Refers into the document, which outlives every use of it here.
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = Registry::Find(typeName);
    // Registered types of other kinds are turned away, since CreateAsset below needs an asset
    // type.
    if (!info || info->kind() != TypeKind::Asset) {
        report.Warn("unknown settings asset type " + Quote(typeName));
        return nullptr;
    }
    std::shared_ptr<Asset> asset = info->CreateAsset();
    ReadContext read(report);
    read.location = typeName;
    // Captures the context by reference, which holds because the read context ends with this call.
    read.resolveAsset = [&context](std::string_view path) { return context.ResolveAsset(path); };
    // An unknown key costs a warning but not the asset, and without "fields" the asset is returned
    // as it was created.
    for (const auto& [key, value] : document->items()) {
        if (key == "fields") Registry::ReadFields(*info, info->AddressIn(*asset), value, read);
        else if (key != "type") report.Warn("unknown settings asset key " + Quote(key));
    }
    return asset;
}

std::shared_ptr<Asset> LoadText(std::span<const uint8_t> bytes, const AssetLoadContext&) {
    // Built from the byte range, so zero bytes are kept and empty input gives an empty text.
    return std::make_shared<TextAsset>(std::string(bytes.begin(), bytes.end()));
}
}  // namespace

// The table is seeded in this order, so Extensions() lists these before anything registered later.
std::vector<Entry> All() {
    using enum LoaderThreading;
    return {
        {".json", LoadTemplate, AnyThread},
        {".prefab", LoadTemplate, AnyThread},
        {".scene", LoadScene, AnyThread},
        // Settings resolve their asset references through main-thread caches.
        {".asset", LoadSettings, MainThread},
        {".txt", LoadText, AnyThread},
        {".bytes", LoadText, AnyThread},
    };
}

}  // namespace Engine::BuiltinLoaders
