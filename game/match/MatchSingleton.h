#pragma once
// The match scene's single-instance components (set-up, registry, HUD, radar, cameras). The first
// instance to wake takes the slot, and so does a later one once that instance is destroyed; a
// second live instance removes itself. Nothing is created on demand: without an instance,
// instance() is null and callers skip what they wanted from it. A subclass that overrides Awake
// calls MatchSingleton<T>::Awake() first and stops when instance() is not itself.
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace Quarlow::Projects::Ironhowl::Match {

template <class T>
class MatchSingleton : public Engine::Component {
public:
    static T* instance() { return slot_.Get(); }

    void Awake() override {
        if (slot_ && slot_.Get() != this) {
            Engine::Object::Destroy(this);
            return;
        }
        slot_ = Engine::Ref<T>(static_cast<T*>(this));
    }

private:
    static inline Engine::Ref<T> slot_;
};

}  // namespace Quarlow::Projects::Ironhowl::Match
