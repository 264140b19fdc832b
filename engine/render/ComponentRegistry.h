#pragma once
// The enabled components of one type, in the order they were enabled. Components join in
// OnEnable and leave in OnDisable, which the world calls before any destruction, so the list never
// holds a dead pointer and the renderer never searches the scene.
#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class ComponentRegistry {
public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace Engine
