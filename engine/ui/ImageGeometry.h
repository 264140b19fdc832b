#pragma once
// The quads of the image types: a plain rectangle, a 9-slice (corners keep their size, edges and
// centre stretch) and a partial fill (horizontal, vertical or radial around the centre).
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector4.h"
#include "engine/ui/UiMesh.h"

namespace Engine::ImageGeometry {

enum class Fill { Horizontal, Vertical, Radial360 };

void AddSimple(UiMesh& mesh, const Rect& rect, const Rect& uv, Color32 color);
// borders and uvBorders: left, bottom, right, top (layout units / texture coordinates). Borders
// wider than the rectangle shrink in proportion.
void AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv, Vector4 borders, const Vector4& uvBorders,
               bool fillCenter, Color32 color);
// origin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left. Radial fills sweep as on a clock face when clockwise, in the rectangle's
// normalised square, so a quarter fill is exactly one corner quadrant.
void AddFilled(UiMesh& mesh, const Rect& rect, const Rect& uv, Fill method, int origin, bool clockwise, float amount,
               Color32 color);
// The largest rectangle of the given aspect (width / height) centred in rect.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace Engine::ImageGeometry
