/*
 * Keeps one process-wide level number and answers each query from that level's row in a constant
 * table. The setter only stores the number, so callers see a change at their next query. The
 * cascade split and the vertex light count are the same at every level.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

struct Level {
    ShadowQuality shadows;
    int shadowResolution;
    float shadowDistance;
    int shadowCascades;
    int pixelLights;
    float particleScale;
};

// Rows are indexed by Low, Medium and High and must stay in that order, as must names(). The Low
// row has zero sizes, so check shadows() before dividing by them.
constexpr std::array<Level, 3> kLevels{{
    {ShadowQuality::Disable, 0, 0.0f, 0, 1, 0.5f},
    {ShadowQuality::HardOnly, 1024, 50.0f, 1, 4, 1.0f},
    {ShadowQuality::All, 2048, 80.0f, 2, 8, 1.0f},
}};

int g_level = QualitySettings::High;

}  // namespace

int QualitySettings::GetQualityLevel() { return g_level; }
// The getters index the table unchecked and rely on this clamp: 7 becomes 2 and -1 becomes 0.
void QualitySettings::SetQualityLevel(int level, bool) { g_level = std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1); }

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

ShadowQuality QualitySettings::shadows() { return kLevels[g_level].shadows; }
int QualitySettings::shadowResolution() { return kLevels[g_level].shadowResolution; }
float QualitySettings::shadowDistance() { return kLevels[g_level].shadowDistance; }
int QualitySettings::shadowCascades() { return kLevels[g_level].shadowCascades; }
// A chase camera sits some 7 m behind its car: 12 m of 60 keeps the car and what it throws its
// shadow on in the first cascade.
float QualitySettings::shadowCascadeSplit() { return 0.2f; }
int QualitySettings::pixelLightCount() { return kLevels[g_level].pixelLights; }
int QualitySettings::vertexLightCount() { return 4; }
float QualitySettings::particleScale() { return kLevels[g_level].particleScale; }

}  // namespace Engine
