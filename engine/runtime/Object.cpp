/*
 * Gives each object a unique id and a shared life flag, cleared on destruction so handles read as
 * empty; destroy requests do nothing without a current world.
 */
#include "engine/runtime/Object.h"

#include <atomic>

#include "engine/runtime/World.h"

namespace Engine {

namespace {
std::atomic<uint64_t> g_nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(g_nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* object, float delay) {
    if (World* world = World::Current()) world->Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (World* world = World::Current()) world->DestroyImmediate(object);
}

}  // namespace Engine
