#pragma once
// The quads one graphic draws, in its rectangle's local units (pivot at the origin, y up), built
// when the graphic changes and placed on the screen by the canvas every frame.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {

class Texture2D;

struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

struct UiMesh {
    // Four vertices a quad, counter-clockwise from the lower left; a triangle repeats its last corner.
    std::vector<UiVertex> vertices;
    // Null: untextured (plain colour).
    std::shared_ptr<Texture2D> texture;
    // Text: glyph quads land on whole screen pixels when the canvas is not rotated.
    bool pixelSnap = false;

    void Clear() { vertices.clear(); }
    size_t quadCount() const { return vertices.size() / 4; }
    void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
        vertices.insert(vertices.end(), {a, b, c, d});
    }
    // An axis-aligned rectangle with its texture rectangle (uvMin lower left, uvMax upper right).
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
        AddQuad({min, uvMin, color}, {{max.x, min.y}, {uvMax.x, uvMin.y}, color}, {max, uvMax, color},
                {{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    }
};

}  // namespace Engine
