/*
 * Supplies the GLSL text of the OpenGL programs, a vertex and a fragment source for each pass.
 * Within a pair, values travel by matching out and in names, so a rename on one side fails only at
 * run time, while the C++ still compiles. Meshes, shadow casters, particles and overlay rectangles
 * take attributes at fixed locations that the buffer setup has to follow; the sky and smoothing
 * passes build one triangle from gl_VertexID. The shadow map must be drawn before the meshes that
 * sample it. Only the mesh pair computes in linear light.
 */
#include "platform/render/GlShaders.h"

namespace engine::glsl {

// For a scale of (2, 1, 1) the squared scale is (4, 1, 1), so a normal along (1, 1, 0) becomes
// (0.25, 1, 0) and then (0.5, 1, 0) after the matrix, leaning away from the stretched axis. The
// floor of 1e-8 avoids dividing by zero when an axis is scaled to nothing. The shadow lookup
// starts a little off the surface, so that a face does not shade itself.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
layout(location = 9) in vec4 iParams;

uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform float uShadowNormalOffset;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadowPosition;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation times a scale is the model matrix over the squared
  // scale: much cheaper than inverting per vertex (exact without shear, close enough with it).
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = normalize(m * (aNormal / max(scale2, vec3(1e-8))));
  vWorldPosition = world.xyz;
  vUv = aUv * iUvTransform.xy + iUvTransform.zw;
  // Linear colour once a vertex, not once a pixel: the power of a product is the product of
  // the powers, so a texture's linear colour multiplies it in the fragment shader unchanged.
  vColor = vec4(pow(iColor.rgb, vec3(2.2)), iColor.a);
  vParams = iParams;
  vShadowPosition = uShadowViewProjection * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// vParams.x lets the surface receive shadows, y is the gloss and z turns lighting on; an unlit
// surface goes straight to the fog. Skipping the map at a facing of -0.1 or less changes nothing,
// because smoothstep is 0 there and already holds lit at 1 - uShadowStrength, 0.25 for a strength
// of 0.75. Points outside the map count as lit. With a fog range of 20 to 60, a distance of 30
// gives f = 0.25 and a blend of about 0.16; the two ends must differ.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadowPosition;

uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uFlipV;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;

out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }

float Shadow() {
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Four filtered taps give soft edges; two settle it away from the edges, where both agree
  // (software renderers pay for every sample).
  float a = texture(uShadowMap, vec3(p.xy + vec2(-0.7, -0.7) * uShadowTexel, p.z));
  float b = texture(uShadowMap, vec3(p.xy + vec2(0.7, 0.7) * uShadowTexel, p.z));
  if (a == b && (a == 0.0 || a == 1.0)) return a;
  float c = texture(uShadowMap, vec3(p.xy + vec2(-0.7, 0.7) * uShadowTexel, p.z));
  float d = texture(uShadowMap, vec3(p.xy + vec2(0.7, -0.7) * uShadowTexel, p.z));
  return (a + b + c + d) * 0.25;
}

void main() {
  vec2 uv = vUv;
  if (uFlipV == 1) uv.y = 1.0 - uv.y;
  vec4 base = vColor;
  if (uHasTexture == 1) {
    vec4 t = texture(uTexture, uv);
    base *= vec4(ToLinear(t.rgb), t.a);
  }
  vec3 albedo = base.rgb;
  vec3 color = albedo;
  if (vParams.z > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -uSunDirection;
    float facing = dot(n, toSun);
    // Wrapped diffuse: the light rolls softly past the terminator (a friendly, toy-like look).
    float diffuse = clamp((facing + 0.3) / 1.3, 0.0, 1.0);
    float lit = 1.0;
    // Faces turned away from the sun are in their own shade: no need to look at the map.
    if (uShadows == 1 && vParams.x > 0.5 && facing > -0.1) {
      lit = mix(1.0, Shadow(), uShadowStrength);
    }
    lit = min(lit, mix(1.0, smoothstep(-0.1, 0.25, facing), uShadowStrength));
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * uAmbient;
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 halfway = normalize(toSun + toEye);
    float gloss = vParams.y;
    float highlight = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, gloss)) * gloss * lit;
    float away = 1.0 - max(dot(n, toEye), 0.0);
    away *= away;
    float rim = away * away * 0.2;
    color = albedo * (ambient * 0.5 + uSunColor * diffuse * lit * 0.8) +
            uSunColor * highlight * 0.5 + uHorizonColor * rim * albedo;
  }
  if (uFog == 1) {
    float d = length(vWorldPosition - uCameraPosition);
    float f = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, uHorizonColor, f * f * (3.0 - 2.0 * f));
  }
  fragColor = vec4(ToSrgb(color), base.a);
}
)";

// The model columns sit at the same locations as in kMeshVertex, so one instance layout can serve
// both programs. uLightViewProjection has to match the mesh pass's uShadowViewProjection, or
// shadows land in the wrong place.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Depth is written without the shader's help, so main stays empty. No alpha is looked at: a
// see-through picture casts the shadow of its whole mesh.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// The vertices (-1, -1), (3, -1) and (-1, 3) cover the whole screen square. Depth comes out at the
// far plane, so over a buffer cleared to 1 the depth test must accept equal values or be off.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// In perspective, the pixel is unprojected at the near and far planes, and the y of the ray
// between them picks the colour. Orthographic rays are parallel and would give one flat colour, so
// screen height is used instead: up runs from -0.25 at the bottom to 0.75 at the top, and no sun
// is drawn. At up = 0.1 the sky colour already has a share of 1 - 0.9^6, about 47 percent. The
// power of 800 makes the small sun disc, the power of 12 its wide glow.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform int uOrthographic;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  float up;
  vec3 dir = vec3(0.0, 0.0, 1.0);
  if (uOrthographic == 1) {
    up = vNdc.y * 0.5 + 0.25;
  } else {
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    dir = normalize(b.xyz / b.w - a.xyz / a.w);
    up = dir.y;
  }
  vec3 color;
  if (up >= 0.0) {
    // A thin bright band at the horizon, then quickly the sky's own blue.
    color = mix(uHorizonColor, uSkyColor, 1.0 - pow(1.0 - clamp(up, 0.0, 1.0), 6.0));
  } else {
    vec3 below = mix(uHorizonColor, uGroundColor, 0.5);
    color = mix(uHorizonColor, below, clamp(-up * 4.0, 0.0, 1.0));
  }
  if (uOrthographic == 0) {
    float toSun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(toSun, 800.0) * 0.9 + pow(toSun, 12.0) * 0.12);
  }
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

// The two low bits of gl_VertexID give the corners in triangle strip order. Style 1 is turned by
// its own quaternion, which must have unit length or the piece is distorted; a size of 0.1 makes
// it 0.1 by 0.06. Other styles spread along the camera's right and up vectors. Adding 0.5 before
// the cast rounds to the nearest style.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iRotation;
layout(location = 3) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
flat out int vStyle;
vec3 Rotate(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }
void main() {
  vec2 corner = vec2((gl_VertexID & 1) == 0 ? -0.5 : 0.5, (gl_VertexID & 2) == 0 ? -0.5 : 0.5);
  float size = iPositionSize.w;
  vec3 world;
  vStyle = int(iParams.x + 0.5);
  if (vStyle == 1) {
    world = iPositionSize.xyz + Rotate(iRotation, vec3(corner.x, corner.y * 0.6, 0.0) * size);
  } else {
    world = iPositionSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * size;
  }
  vCorner = corner * 2.0;
  vColor = iColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vCorner runs from -1 to 1, so d is 0 in the middle and the discard cuts the quad to a disc.
// Opacity is full up to d = 0.4, then fades out; the mix towards white is 60 percent at the centre
// and 7.5 percent at d = 0.5.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
flat in int vStyle;
out vec4 fragColor;
void main() {
  if (vStyle == 1) {
    fragColor = vColor;
    return;
  }
  float d = length(vCorner);
  if (d >= 1.0) discard;
  float glow = 1.0 - d;
  vec3 color = mix(vColor.rgb, vec3(1.0), pow(glow, 3.0) * 0.6);
  fragColor = vec4(color, vColor.a * smoothstep(0.0, 0.6, glow));
}
)";

// Passes no coordinates on: kSmoothFragment finds its pixel from gl_FragCoord, so the viewport
// must start at 0, 0 and match the scene picture's size, with uTexel as one over that size.
const char* const kSmoothVertex = R"(#version 330 core
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Finds the direction of the edge through each pixel from the brightness of its four diagonal
// neighbours and blends a few samples along it; pixels away from any edge are left alone. The
// pixel and its neighbours are read unfiltered (they lie on texel centres: filtering would
// give the same colours at four times the cost on a software rasteriser); only the samples
// along an edge, between texels, are filtered.
const char* const kSmoothFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(vec2 uv) { return texture(uScene, uv).rgb; }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 m = texelFetch(uScene, p, 0).rgb;
  float lm = Luma(m);
  float nw = Luma(texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float ne = Luma(texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float sw = Luma(texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float se = Luma(texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.0312, hi * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (At(uv + dir * (1.0 / 3.0 - 0.5)) + At(uv + dir * (2.0 / 3.0 - 0.5)));
  vec3 b = a * 0.5 + 0.25 * (At(uv - dir * 0.5) + At(uv + dir * 0.5));
  float lb = Luma(b);
  fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

// Pixels count from the top left with y down, while clip space has y up: on a 200 by 100 screen,
// pixel (50, 25) becomes (-0.5, 0.5). Values shared by the whole rectangle are passed flat, so
// they arrive exact, without interpolation.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec4 iRect;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iUv;
layout(location = 3) in vec4 iClip;
layout(location = 4) in vec4 iParams;
layout(location = 5) in vec4 iField;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec2 vPixel;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vColor;
flat out vec4 vClip;
flat out vec4 vParams;
flat out vec4 vField;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vec2 pixel = iRect.xy + corner * iRect.zw;
  vLocal = corner * iRect.zw;
  vPixel = pixel;
  vUv = mix(iUv.xy, iUv.zw, corner);
  vRect = iRect;
  vColor = iColor;
  vClip = iClip;
  vParams = iParams;
  vField = iField;
  gl_Position = vec4(pixel.x / uScreenSize.x * 2.0 - 1.0, 1.0 - pixel.y / uScreenSize.y * 2.0,
                     0.0, 1.0);
}
)";

// A clip rectangle with no width means no clipping. The glyph modes take only coverage from the
// texture and keep the rectangle's colour. In mode 2, with 10 pixels per unit, no dilation and a
// softness of 1, an alpha of 0.6 lies 0.98 pixels inside and is opaque, while 0.5 gets about 0.48;
// softness must not be zero. The corner radius is held to half the shorter side, so 30 on a 100 by
// 40 rectangle becomes 20.
const char* const kOverlayFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vPixel;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vColor;
flat in vec4 vClip;
flat in vec4 vParams;  // corner radius, mode (1 alpha mask, 2 distance field), textured, flip v
flat in vec4 vField;   // distance field: screen pixels per unit, dilation, softness (pixels)
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (vClip.z > 0.0 && (vPixel.x < vClip.x || vPixel.y < vClip.y ||
                        vPixel.x > vClip.x + vClip.z || vPixel.y > vClip.y + vClip.w)) {
    discard;
  }
  vec4 color = vColor;
  if (vParams.z > 0.5) {
    vec2 uv = vUv;
    if (vParams.w > 0.5) uv.y = 1.0 - uv.y;
    vec4 t = texture(uTexture, uv);
    if (vParams.y > 1.5) {
      // Screen pixels from the glyph's (grown) outline, positive inside; one pixel of fade
      // keeps the edge smooth at every size.
      float d = (t.a - 0.50196) * vField.x + vField.y;
      color.a *= clamp(d / vField.z + 0.5, 0.0, 1.0);
    } else if (vParams.y > 0.5) {
      // Glyph masks may keep their coverage in red or in alpha: use whichever is lower.
      color.a *= min(t.r, t.a);
    } else {
      color *= t;
    }
  }
  float radius = min(vParams.x, 0.5 * min(vRect.z, vRect.w));
  if (radius > 0.0) {
    vec2 halfSize = 0.5 * vRect.zw;
    vec2 q = abs(vLocal - halfSize) - (halfSize - vec2(radius));
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
    color.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

}  // namespace engine::glsl
