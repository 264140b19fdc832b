#pragma once
// Objects by name or path ("Canvas/Panel/Button") as scripts name them.
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

// Like GameObject::Find, but inactive objects count too (an active match is preferred).
GameObject* FindObjectInAnyState(std::string_view nameOrPath);
// "active", "inactive" or "no object named 'x'": what a script finds under that name.
std::string DescribeObjectState(std::string_view nameOrPath);

}  // namespace Engine
