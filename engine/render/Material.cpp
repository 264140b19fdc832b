/*
 * Numbers materials from an atomic counter that starts at 1.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<uint64_t> g_nextMaterialId{1};
}

Material::Id::Id() : value(g_nextMaterialId++) {}

}  // namespace Engine
