/*
 * Remembers distinct messages under a mutex and logs a new one only after releasing it, so slow
 * logging does not hold up other threads.
 */
#include "engine/assets/LoadReport.h"

#include "engine/core/Log.h"

namespace Engine {

void LoadReport::Warn(std::string_view message) {
    {
        std::lock_guard lock(mutex_);
        if (!logged_.emplace(message).second) return;
    }
    Debug::LogWarning(source_ + ": " + std::string(message));
}

size_t LoadReport::warningCount() const {
    std::lock_guard lock(mutex_);
    return logged_.size();
}

}  // namespace Engine
