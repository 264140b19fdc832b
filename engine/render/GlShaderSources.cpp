#include "engine/render/GlShaderSources.h"

namespace Engine::GlShaderSources {

// Fog factor: 1 = clear, 0 = all fog. u_fog: x mode (0 off, 1 linear, 2 exp, 3 exp²), y start,
// z end, w density.
#define IRONHOWL_FOG_GLSL                                                   \
    "uniform vec4 u_fog;\n"                                                 \
    "uniform vec4 u_fogColor;\n"                                            \
    "float FogFactor(float d) {\n"                                          \
    "    if (u_fog.x < 0.5) return 1.0;\n"                                  \
    "    if (u_fog.x < 1.5) return clamp((u_fog.z - d) / max(u_fog.z - u_fog.y, 1e-4), 0.0, 1.0);\n" \
    "    float k = u_fog.w * d;\n"                                          \
    "    return u_fog.x < 2.5 ? exp(-k) : exp(-k * k);\n"                   \
    "}\n"

// Places the vertex and sums the lights that are evaluated per vertex. Point and spot light fades
// with the square of what is left of its range: at distance 5 with range 10 the factor is 0.5 *
// 0.5 = 0.25, and at the range or beyond it is 0. The range is a divisor, so it must not be zero
// for those types, and u_vertexLightCount must stay within the arrays' 4 slots. The 1e-4 floor
// keeps the division defined when a vertex sits exactly on a light. Texture coordinates are scaled
// first and offset second: 0.5 with scale 2 and offset 0.25 becomes 1.25.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform;
// Lights past the pixel lights, summed per vertex: xyz position or travel direction, w type (0
// directional, 1 point, 2 spot); colour rgb, a range; spot xyz direction, w cosine of the outer
// half-angle, and the inner one's.
uniform int u_vertexLightCount;
uniform vec4 u_vertexLightPosition[4];
uniform vec4 u_vertexLightColor[4];
uniform vec4 u_vertexLightSpot[4];
uniform float u_vertexLightSpotInner[4];
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_vertexLight;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = normalize(mat3(u_normalMatrix) * a_normal);
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_vertexLightCount; ++i) {
        vec4 p = u_vertexLightPosition[i];
        vec3 toLight = p.w < 0.5 ? -p.xyz : p.xyz - world.xyz;
        float d = length(toLight);
        float falloff = p.w < 0.5 ? 1.0 : clamp(1.0 - d / u_vertexLightColor[i].a, 0.0, 1.0);
        falloff *= falloff;
        if (p.w > 1.5)
            falloff *= smoothstep(u_vertexLightSpot[i].w, u_vertexLightSpotInner[i], dot(-toLight / max(d, 1e-4), u_vertexLightSpot[i].xyz));
        sum += u_vertexLightColor[i].rgb * falloff * max(dot(v_normal, toLight / max(d, 1e-4)), 0.0);
    }
    v_vertexLight = sum;
    gl_Position = u_viewProjection * world;
}
)";

// Interpolation shortens normals, so the normal is normalised again before lighting. A shadow
// lookup is made just for the light in u_shadowSlot, and just where the surface faces it, which
// spares the map reads on dark sides. Near the border of the near map the far one is mixed in:
// with a blend start of 0.8, an edge value of 0.9 gives half of each. Shininess runs from 4 at
// smoothness 0 to 1024 at smoothness 1, and the highlight is scaled by smoothness too, so a fully
// rough surface has none. Fog comes last, over emission and highlights, and leaves alpha alone.
const char* const kLitFragment = R"(
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_vertexLight;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_mainTexture;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform float u_smoothness;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform int u_doubleSided;
// Pixel lights: position xyz (or travel direction) and w type (0 directional, 1 point, 2 spot);
// colour rgb and range; spot xyz direction, w cosine of the outer half-angle; u_lightSpotInner.
uniform int u_lightCount;
uniform vec4 u_lightPosition[8];
uniform vec4 u_lightColor[8];
uniform vec4 u_lightSpot[8];
uniform float u_lightSpotInner[8];
// The slot of the shadow-casting light (-1: none); per cascade the world-to-map matrix (depth
// bias included) and a layer of the map; x strength, y 1 for soft, z 1 / map size, w cascades;
// x, y texel size in world units of each cascade, z where the near map starts blending into the
// far one (0 centre .. 1 edge), w the distance by which shadows have faded out.
uniform int u_shadowSlot;
uniform mat4 u_shadowMatrix[2];
uniform sampler2DArrayShadow u_shadowMap;
uniform vec4 u_shadowParams;
uniform vec4 u_shadowCascades;
)" IRONHOWL_FOG_GLSL R"(
float ShadowTap(vec2 uv, float layer, float depth) { return texture(u_shadowMap, vec4(uv, layer, depth)); }
// 1 lit .. 0 in shadow, from one cascade. Soft: four bilinear compares half a texel apart, a
// smooth 3x3-texel footprint.
float CascadeLight(vec3 c, float layer) {
    if (c.z > 1.0) return 1.0;
    if (u_shadowParams.y < 0.5) return ShadowTap(c.xy, layer, c.z);
    float o = 0.5 * u_shadowParams.z;
    return 0.25 * (ShadowTap(c.xy + vec2(-o, -o), layer, c.z) + ShadowTap(c.xy + vec2(o, -o), layer, c.z) +
                   ShadowTap(c.xy + vec2(-o, o), layer, c.z) + ShadowTap(c.xy + vec2(o, o), layer, c.z));
}
float ShadowAt(vec3 worldPosition, vec3 normal, float lambert, float eyeDistance) {
    float fade = 1.0 - smoothstep(0.85 * u_shadowCascades.w, u_shadowCascades.w, eyeDistance);
    if (fade <= 0.0) return 1.0;
    // Lifting the point along its normal, by more the more the surface turns from the light, keeps
    // surfaces from shadowing themselves without a depth bias large enough to detach shadows.
    float lift = 0.75 + 1.5 * (1.0 - lambert);
    vec3 nearMap = (u_shadowMatrix[0] * vec4(worldPosition + normal * u_shadowCascades.x * lift, 1.0)).xyz;
    float edge = max(abs(nearMap.x - 0.5), abs(nearMap.y - 0.5)) * 2.0;
    bool inNear = edge < 1.0 && nearMap.z <= 1.0;
    float light = 1.0;
    if (inNear) light = CascadeLight(nearMap, 0.0);
    if (u_shadowParams.w > 1.5 && (!inNear || edge > u_shadowCascades.z)) {
        vec3 farMap = (u_shadowMatrix[1] * vec4(worldPosition + normal * u_shadowCascades.y * lift, 1.0)).xyz;
        bool inFar = all(greaterThanEqual(farMap.xy, vec2(0.0))) && all(lessThanEqual(farMap.xy, vec2(1.0)));
        float far = inFar ? CascadeLight(farMap, 1.0) : 1.0;
        light = inNear ? mix(light, far, (edge - u_shadowCascades.z) / (1.0 - u_shadowCascades.z)) : far;
    }
    return mix(1.0, light, u_shadowParams.x * fade);
}
void main() {
    vec4 base = u_color * texture(u_mainTexture, v_uv) * v_color;
    vec3 n = normalize(v_normal);
    if (u_doubleSided != 0 && !gl_FrontFacing) n = -n;
    vec3 toEye = u_cameraPosition - v_worldPosition;
    float eyeDistance = length(toEye);
    vec3 view = toEye / max(eyeDistance, 1e-4);
    float shininess = exp2(2.0 + 8.0 * u_smoothness);
    // A little sky from above and ground from below gives shapes their volume.
    vec3 diffuse = u_ambient * (0.8 + 0.2 * n.y) + v_vertexLight;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < u_lightCount; ++i) {
        vec4 p = u_lightPosition[i];
        vec3 toLight;
        float falloff = 1.0;
        if (p.w < 0.5) {
            toLight = -p.xyz;
        } else {
            vec3 delta = p.xyz - v_worldPosition;
            float d = length(delta);
            toLight = delta / max(d, 1e-4);
            float r = clamp(1.0 - d / u_lightColor[i].a, 0.0, 1.0);
            falloff = r * r;
            if (p.w > 1.5) {
                float cosAngle = dot(-toLight, u_lightSpot[i].xyz);
                falloff *= smoothstep(u_lightSpot[i].w, u_lightSpotInner[i], cosAngle);
            }
        }
        float lambert = max(dot(n, toLight), 0.0);
        if (i == u_shadowSlot && lambert > 0.0) falloff *= ShadowAt(v_worldPosition, n, lambert, eyeDistance);
        vec3 light = u_lightColor[i].rgb * falloff;
        diffuse += light * lambert;
        vec3 h = normalize(toLight + view);
        specular += light * (lambert > 0.0 ? pow(max(dot(n, h), 0.0), shininess) * u_smoothness : 0.0);
    }
    vec3 rgb = base.rgb * diffuse + specular + u_emission;
    rgb = mix(u_fogColor.rgb, rgb, FogFactor(eyeDistance));
    o_color = vec4(rgb, base.a);
}
)";

// The lit stage's placement and texture transform without a normal or lights. Locations 0, 2 and 3
// mean the same as there, so one vertex layout can feed both programs; location 1 is simply not
// read.
const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform;
out vec3 v_worldPosition;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// Emission is added before fog, so a glowing surface disappears into the distance like its texture
// does. At a fog factor of 0.25 an ordinary surface becomes a quarter itself and three quarters
// fog colour, while an additive one is just scaled to a quarter: mixing fog colour in there would
// brighten what lies behind it. Alpha passes through without fog.
const char* const kUnlitFragment = R"(
in vec3 v_worldPosition;
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_mainTexture;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_cameraPosition;
// Additive glows fade out in fog instead of turning fog-coloured.
uniform int u_additive;
)" IRONHOWL_FOG_GLSL R"(
void main() {
    vec4 c = u_color * texture(u_mainTexture, v_uv) * v_color;
    c.rgb += u_emission;
    float f = FogFactor(length(u_cameraPosition - v_worldPosition));
    c.rgb = u_additive != 0 ? c.rgb * f : mix(u_fogColor.rgb, c.rgb, f);
    o_color = c;
}
)";

// Reads the position alone, so any mesh layout with positions at location 0 will do. The product
// is grouped differently from the lit stage's, which multiplies by the model matrix first, so
// depths from the two may differ in the last bits.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }
)";

// Depth is written by the fixed pipeline, so there is nothing to compute, but OpenGL ES 3.0 does
// not link a program without a fragment stage. No texture is sampled and nothing is discarded, so
// see-through texels still write depth.
const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle covering the screen at the far plane; each pixel looks up its view direction.
const char* const kSkyVertex = R"(
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
out vec3 v_direction;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = u_inverseViewProjection * vec4(p, 1.0, 1.0);
    v_direction = far.xyz / far.w - u_cameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The height d.y picks the gradient: from horizon to zenith above, and below to the ground colour,
// which is reached in full at d.y = -0.25. The sun's rim is softened by 15% of 1 - u_sun.w on
// either side: a cosine of 0.99 gives a ramp from 0.9885 to 0.9915. A wide halo at 35% strength
// surrounds the disc. Exposure is applied before fog, so the fog colour is used as given, covering
// the horizon fully and fading out by d.y = 0.25 either way.
const char* const kSkyFragment = R"(
in vec3 v_direction;
layout(location = 0) out vec4 o_color;
uniform vec3 u_skyZenith;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_sunColor;
// xyz towards the sun, w cosine of the disc's angular radius (2: no sun).
uniform vec4 u_sun;
uniform float u_exposure;
)" IRONHOWL_FOG_GLSL R"(
void main() {
    vec3 d = normalize(v_direction);
    vec3 rgb = d.y >= 0.0 ? mix(u_skyHorizon, u_skyZenith, pow(d.y, 0.6))
                          : mix(u_skyHorizon, u_skyGround, pow(min(-d.y * 4.0, 1.0), 0.5));
    if (u_sun.w <= 1.0) {
        float c = dot(d, u_sun.xyz);
        float edge = 1.0 - u_sun.w;
        rgb += u_sunColor * smoothstep(u_sun.w - edge * 0.15, u_sun.w + edge * 0.15, c);
        rgb += u_sunColor * 0.35 * pow(max(c, 0.0), 64.0);
    }
    rgb *= u_exposure;
    // Far fog swallows the horizon so the ground meets the sky.
    if (u_fog.x > 0.5) rgb = mix(u_fogColor.rgb, rgb, clamp(abs(d.y) * 4.0, 0.0, 1.0));
    o_color = vec4(rgb, 1.0);
}
)";

// Screen-space quads (flare sprites, the motion-blur history) in normalised device coordinates.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texture, alpha included, so the tint and opacity of a quad are
// set through its vertices and need no uniform.
const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_mainTexture;
void main() { o_color = texture(u_mainTexture, v_uv) * v_color; }
)";

// A few-pixel point at a flare's light, drawn inside an occlusion query.
const char* const kProbeVertex = R"(
uniform vec3 u_probe;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * vec4(u_probe, 1.0);
    gl_PointSize = 3.0;
}
)";

// An occlusion query counts the samples that pass the depth test, whatever their colour. Zero is
// still written as a colour, so it is the blending or the colour mask of the drawing code that
// decides whether the target's pixels change.
const char* const kProbeFragment = R"(
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(0.0); }
)";

// Needs nothing but a position and the two matrices, so it does not depend on the lighting,
// texture or fog inputs of the program it replaces.
const char* const kFallbackVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }
)";

// u_color is the single input here: textures, vertex colours, lights and fog drop out, and the
// object stays visible in one flat colour.
const char* const kFallbackFragment = R"(
layout(location = 0) out vec4 o_color;
uniform vec4 u_color;
void main() { o_color = u_color; }
)";

}  // namespace Engine::GlShaderSources
