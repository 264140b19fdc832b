/*
 * Formats a Rect as text at two precisions: ToString rounds to two decimals for reading, while
 * operator<< writes nine significant digits, enough to recover each float exactly.
 */
#include "engine/core/Rect.h"

#include <cstdio>
#include <ostream>

namespace Engine {

std::string Rect::ToString() const {
    char text[256];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width, height);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    char text[256];
    std::snprintf(text, sizeof text, "(x:%.9g, y:%.9g, width:%.9g, height:%.9g)", r.x, r.y, r.width, r.height);
    return out << text;
}

}  // namespace Engine
