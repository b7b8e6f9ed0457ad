/*
 * GLSL sources that pair up through matching varying names: kMeshVertex feeds either kMeshFragment
 * or kShadowFragment, and kParticleVertex feeds kParticleFragment. Attributes prefixed i hold one
 * instance's values and those prefixed a hold one vertex's, so the buffer layout set up by the
 * renderer has to agree with the location numbers here. Effects are packed into vec4 slots, where
 * a zero grid or stripe spacing turns that pattern off. Renaming or retyping a varying means
 * changing both stages of every pair that uses it.
 */
#pragma once
// Shader bodies of the scene passes (the version line comes from GlProgram). One instanced
// vertex stage serves meshes and blob shadows; particles are camera-facing quads.
// Internal to the SDL backend.

namespace engine::shaders {

// The model matrix arrives as four column vectors. Dividing the normal by the squared column
// lengths before multiplying by the matrix leaves a net division by the scale, which keeps normals
// perpendicular on stretched meshes. With scale (2, 1, 1), normal (1, 1, 0) becomes (0.25, 1, 0)
// and then (0.5, 1, 0). This holds only without shear, and the 1e-8 floor avoids dividing by zero
// on a flattened axis. The result is not unit length; the fragment stage normalizes it.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iSurface;      // emission, shininess, unlit, grid spacing
layout(location = 8) in vec4 iPattern;      // stripe spacing, offset x, offset y
layout(location = 9) in vec4 iPatternColor;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
flat out vec4 vSurface;
flat out vec4 vPattern;
flat out vec4 vPatternColor;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without computing an inverse.
    mat3 m = mat3(model);
    vec3 invScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-8), 1.0 / max(dot(m[1], m[1]), 1e-8),
                          1.0 / max(dot(m[2], m[2]), 1e-8));
    vNormal = m * (aNormal * invScale2);
    vWorld = world.xyz;
    vLocal = aPosition;
    vColor = iColor;
    vSurface = iSurface;
    vPattern = iPattern;
    vPatternColor = iPatternColor;
    gl_Position = uViewProjection * world;
}
)";

// Grid and stripes change the base colour before the unlit exit, so unlit surfaces show them too.
// Grid lines fall where world x or z is a multiple of the spacing; stripes fill the first half of
// each period, so with spacing 4 and no offset, x = 1 is inside (0.25) and x = 3 is outside
// (0.75). Diffuse wraps past the terminator: a dot product of 0 still gives 0.2, and it reaches 0
// at -0.25. Emission 1 restores the plain base colour.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
flat in vec4 vSurface;
flat in vec4 vPattern;
flat in vec4 vPatternColor;

uniform vec3 uLightDirection; // towards which light travels
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uRim;
uniform vec3 uCameraPosition;

out vec4 fragColor;

void main() {
    vec3 base = vColor.rgb;
    if (vSurface.w > 0.0) {
        // Grid lines about 1.5 pixels wide at any distance, fading where they would shimmer.
        vec2 g = vWorld.xz / vSurface.w;
        vec2 w = max(fwidth(g), vec2(1e-5));
        vec2 d = abs(fract(g - 0.5) - 0.5) / w;
        float line = 1.0 - smoothstep(0.75, 1.75, min(d.x, d.y));
        float fade = 1.0 - smoothstep(0.12, 0.45, max(w.x, w.y));
        base = mix(base, vPatternColor.rgb, vPatternColor.a * line * fade);
    }
    if (vPattern.x > 0.0) {
        float s = (vWorld.x + vWorld.z - vWorld.y * 0.5) / vPattern.x + vPattern.y;
        float fw = max(fwidth(s), 1e-5);
        float f = fract(s);
        float band = smoothstep(0.0, fw, f) * (1.0 - smoothstep(0.5 - fw, 0.5, f));
        base = mix(base, vPatternColor.rgb, vPatternColor.a * band);
    }
    if (vSurface.z > 0.5) {
        fragColor = vec4(base, vColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -normalize(uLightDirection);
    vec3 v = normalize(uCameraPosition - vWorld);
    float ndl = dot(n, l);
    float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    // A face turned to the light shows about its own colour; faces turned away darken.
    vec3 lit = base * (ambient + uLightColor * diffuse * 0.5);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 40.0) * vSurface.y * 0.55 * step(0.0, ndl);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRim;
    lit += uLightColor * specular + vec3(rim);
    lit = mix(lit, base, clamp(vSurface.x, 0.0, 1.0));
    fragColor = vec4(min(lit, vec3(1.0)), vColor.a);
}
)";

// Works in the mesh's local xz plane, so the model matrix sizes and stretches the disc. Squaring
// the falloff makes the edge softer: halfway out, r is 0.5, the falloff about 0.63 and the final
// alpha factor about 0.40.
inline constexpr const char* kShadowFragment = R"(
in vec3 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // Disc of radius 0.5: dark core, long soft edge.
    float r = length(vLocal.xz) * 2.0;
    float a = 1.0 - smoothstep(0.15, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * a * a);
}
)";

// The quad is spanned in world space, so the size is its full edge length: size 2 puts the corners
// 1 unit from the centre along each axis. The camera vectors must be unit length or they would
// scale the particle.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;       // -0.5 .. 0.5
layout(location = 1) in vec4 iPositionSize; // world position, size
layout(location = 2) in vec4 iColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
out vec4 vColor;

void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Alpha reaches 0 at r = 1, which hides the quad's corners and leaves a round sprite. At the
// centre the colour is mixed 45% towards white, so pure red becomes (1, 0.45, 0.45).
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = 1.0 - smoothstep(0.35, 1.0, r);
    // A bright core makes sparks read as light rather than dust.
    vec3 c = mix(vColor.rgb, vec3(1.0), (1.0 - smoothstep(0.0, 0.45, r)) * 0.45);
    fragColor = vec4(c, vColor.a * a);
}
)";

} // namespace engine::shaders
