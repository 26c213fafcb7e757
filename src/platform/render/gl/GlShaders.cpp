/*
 * Holds the GLSL text of two programs as raw strings. The mesh pair mixes in a blend shape,
 * applies a model matrix and lights the result per pixel; the stream pair takes positions without
 * a model matrix and lets a mode number choose how a pixel is coloured. Vertex outputs and
 * fragment inputs must agree in name and type, or a program will not link. #version follows the
 * opening bracket directly because GLSL ES allows nothing before it.
 */
#include "platform/render/gl/GlShaders.h"

namespace mt::gl {

// iParams.x weighs the shape offsets for position, normal and colour alike; y and z travel on as
// smoothness and emission. On an axis scaled by 2 the squared length is 4, so the normal is
// multiplied by 1/4 and then by 2, giving the 1/2 an inverse transpose would. The 1e-12 floor
// avoids dividing by zero on an axis scaled flat. The normal leaves here without unit length; the
// fragment shader normalizes it.
const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aShapePosition;
layout(location = 4) in vec3 aShapeNormal;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iParams;
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec4 aShapeColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec2 vSurface;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 p = aPosition + aShapePosition * iParams.x;
    vec3 n = aNormal + aShapeNormal * iParams.x;
    vec4 world = model * vec4(p, 1.0);
    mat3 m = mat3(model);
    // Rotation and scale only: the inverse transpose is the matrix over each axis' squared scale.
    vec3 inv = vec3(1.0 / max(dot(m[0], m[0]), 1e-12), 1.0 / max(dot(m[1], m[1]), 1e-12), 1.0 / max(dot(m[2], m[2]), 1e-12));
    vNormal = m * (n * inv);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor * clamp(aColor + aShapeColor * iParams.x, 0.0, 1.0);
    vSurface = iParams.yz;
    gl_Position = uViewProjection * world;
}
)";

// uToLight must arrive with unit length, since it is used in dot products as it is. Side-on light
// (ndl 0) wraps to 0.5 and squares to 0.25, and only a surface facing fully away gets 0. The
// smoothstep on ndl fades the highlight out before it reaches the shadow side. Emission 1 gives
// the plain base colour, with no light, highlight or rim.
const char* const kMeshFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec2 vSurface;  // smoothness, emission
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uOrthographic;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = uOrthographic > 0.5 ? -uCameraForward : normalize(uCameraPosition - vWorld);
    // Wrapped diffuse keeps the shadow side soft and readable on a small screen.
    float ndl = dot(n, uToLight);
    float wrapped = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrapped * wrapped;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float smoothness = vSurface.x;
    vec3 h = normalize(uToLight + v);
    // A fixed x^32 lobe by squaring: software GL pays dearly for pow().
    float s = max(dot(n, h), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;
    float specular = s * smoothness * 0.55 * smoothstep(-0.1, 0.3, ndl);
    float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = edge * edge * edge * 0.12;
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular + vec3(rim);
    fragColor = vec4(mix(lit, base.rgb, vSurface.y), base.a);
}
)";

// The mode is flat because GLSL ES does not interpolate integers, so the vertices of one triangle
// should share it. Adding 0.5 makes the truncating int() round to the nearest mode.
const char* const kStreamVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec2 aMode;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
flat out int vMode;
out float vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vColor2 = aColor2;
    vMode = int(aMode.x + 0.5);
    vOutline = aMode.y / 255.0;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Mode 0 returns early because its texel is already multiplied by its own alpha: half-clear white
// (0.5, alpha 0.5) under a tint alpha of 0.5 becomes 0.25 with alpha 0.25, and the last line would
// multiply it again. In mode 1 a larger outline moves the outer edge further below 0.5, and the
// 0.01 floor keeps the two smoothstep limits apart. Mode 2 is a disc, solid to half its radius and
// gone at the rim; other modes are plain colour.
const char* const kStreamFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
flat in int vMode;
in float vOutline;
uniform sampler2D uTexture;
out vec4 fragColor;
// Pictures come premultiplied; everything leaves premultiplied for one blend function.
void main() {
    if (vMode == 0) {
        vec4 t = texture(uTexture, vUv);
        fragColor = vec4(t.rgb * vColor.rgb, t.a * vColor.a);
        if (fragColor.a < 0.003) discard;
        fragColor.rgb *= vColor.a;
        return;
    } else if (vMode == 1) {
        // Distance field: 0.5 is the letter's edge, lower values lie outside it.
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.01);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        if (vOutline > 0.0) {
            float edge = 0.5 - vOutline * 0.45;
            float rimAlpha = smoothstep(edge - w, edge + w, d);
            vec3 rgb = mix(vColor2.rgb, vColor.rgb, fill);
            float a = mix(rimAlpha * vColor2.a, 1.0, fill) * vColor.a;
            fragColor = vec4(rgb, a);
        } else {
            fragColor = vec4(vColor.rgb, vColor.a * fill);
        }
    } else if (vMode == 2) {
        float r = length(vUv * 2.0 - 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.5, 1.0, r)));
    } else {
        fragColor = vColor;
    }
    if (fragColor.a < 0.003) discard;
    fragColor.rgb *= fragColor.a;
}
)";

}  // namespace mt::gl
