// The one shader program of the rasteriser.
#pragma once

namespace platform {

// Surface row 0 is framebuffer row 0, so pictures travel to and from OpenGL without being turned over.
inline constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 position;  // x, y, depth, 1 / w
layout(location = 1) in vec4 vertexColour;
layout(location = 2) in vec4 specular;
layout(location = 3) in vec2 vertexUv;
uniform vec2 pixelsToClip;
out vec4 colour;
out vec2 uv;
out float clearness;
noperspective out float depth;

void main() {
    float w = position.w > 0.0 ? 1.0 / position.w : 1.0;
    gl_Position = vec4(position.xy * pixelsToClip - 1.0, 0.0, 1.0) * w;
    depth = position.z;
    colour = vertexColour;
    clearness = specular.a;
    uv = vertexUv;
}
)";

// The values of `textureBlend` are those of TextureBlend, and -1 for no texture. Depth is written here, not taken from
// the position, because a biased depth may pass 1 and must be clamped instead of clipped.
inline constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D texels;
uniform int textureBlend;
uniform bool dropTransparent;
uniform vec4 fog;  // colour, and 1 when on
in vec4 colour;
in vec2 uv;
in float clearness;
noperspective in float depth;
out vec4 result;

const int kNone = -1, kModulate = 1, kDecalAlpha = 2, kModulateAlpha = 3, kDecalMask = 4, kModulateMask = 5, kAdd = 7;

vec4 combine(vec4 texel) {
    if (textureBlend == kModulateAlpha) return texel * colour;
    if (textureBlend == kModulate) return vec4(texel.rgb * colour.rgb, texel.a);
    if (textureBlend == kDecalAlpha) return vec4(mix(colour.rgb, texel.rgb, texel.a), colour.a);
    if (textureBlend == kDecalMask) return texel.a > 0.0 ? texel : colour;
    if (textureBlend == kModulateMask) return texel.a > 0.0 ? texel * colour : colour;
    if (textureBlend == kAdd) return vec4(texel.rgb + colour.rgb, colour.a);
    return texel;
}

void main() {
    result = textureBlend == kNone ? colour : combine(textureLod(texels, uv, 0.0));
    if (dropTransparent && result.a < 0.5 / 255.0) discard;
    result.rgb = mix(result.rgb, fog.rgb, fog.a * (1.0 - clearness));
    gl_FragDepth = clamp(depth, 0.0, 1.0);
}
)";

inline constexpr int kShaderNoTexture = -1;

}  // namespace platform
