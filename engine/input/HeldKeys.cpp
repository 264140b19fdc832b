/*
 * Keeps the set of holders for each key and passes only the first press and the last release on to
 * the InputSystem. An entry in holders_ means the key is down, so emptied sets are removed.
 */
#include "engine/input/HeldKeys.h"

#include "engine/input/InputSystem.h"

namespace Engine {

void HeldKeys::Hold(KeyCode key, KeyHolder holder) {
    if (key == KeyCode::None) return;
    std::set<KeyHolder>& holders = holders_[key];
    // A repeated press by the same holder sends nothing and adds nothing, as holders form a set.
    if (holders.empty()) input_.KeyDown(key);
    holders.insert(holder);
}

void HeldKeys::LetGo(KeyCode key, KeyHolder holder) {
    auto it = holders_.find(key);
    // Stops for a key nobody holds, for a holder not on record, and while others remain.
    if (it == holders_.end() || it->second.erase(holder) == 0 || !it->second.empty()) return;
    holders_.erase(it);
    input_.KeyUp(key);
}

void HeldKeys::LetGoDevice(int device) {
    for (auto it = holders_.begin(); it != holders_.end();) {
        std::erase_if(it->second, [device](const KeyHolder& h) { return h.device == device; });
        if (!it->second.empty()) {
            ++it;
            continue;
        }
        input_.KeyUp(it->first);
        it = holders_.erase(it);
    }
}

void HeldKeys::LetGoAll() {
    for (const auto& [key, holders] : holders_) input_.KeyUp(key);
    holders_.clear();
}

}  // namespace Engine
