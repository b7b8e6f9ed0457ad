#pragma once
// Four quaternion products normalised at once. Each lane makes exactly the operations of
// glm::normalize(p * q), in the same order, and SSE's square root and division round per lane
// as the scalar ones do, so the results are the same bits; the point is that four square roots
// and divisions wait together instead of one after another.

#include "engine/math/Math.h"

#include <cstddef>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine::Quat {

/// out[i] = glm::normalize(p[i] * q[i]) for i in 0..3, bit for bit.
inline void NormalizedProducts(const Quaternion (&p)[4], const Quaternion (&q)[4], Quaternion (&out)[4]) {
#if defined(__SSE2__)
    static_assert(sizeof(Quaternion) == 16 && offsetof(Quaternion, x) == 0 && offsetof(Quaternion, w) == 12,
                  "a quaternion is x, y, z, w in 16 bytes");
    __m128 px = _mm_loadu_ps(&p[0].x), py = _mm_loadu_ps(&p[1].x), pz = _mm_loadu_ps(&p[2].x),
           pw = _mm_loadu_ps(&p[3].x);
    _MM_TRANSPOSE4_PS(px, py, pz, pw);
    __m128 qx = _mm_loadu_ps(&q[0].x), qy = _mm_loadu_ps(&q[1].x), qz = _mm_loadu_ps(&q[2].x),
           qw = _mm_loadu_ps(&q[3].x);
    _MM_TRANSPOSE4_PS(qx, qy, qz, qw);
    const auto mul = [](__m128 a, __m128 b) { return _mm_mul_ps(a, b); };
    // The product as glm's operator*= writes it, left to right.
    const __m128 w = _mm_sub_ps(_mm_sub_ps(_mm_sub_ps(mul(pw, qw), mul(px, qx)), mul(py, qy)), mul(pz, qz));
    __m128 x = _mm_sub_ps(_mm_add_ps(_mm_add_ps(mul(pw, qx), mul(px, qw)), mul(py, qz)), mul(pz, qy));
    __m128 y = _mm_sub_ps(_mm_add_ps(_mm_add_ps(mul(pw, qy), mul(py, qw)), mul(pz, qx)), mul(px, qz));
    __m128 z = _mm_sub_ps(_mm_add_ps(_mm_add_ps(mul(pw, qz), mul(pz, qw)), mul(px, qy)), mul(py, qx));
    // glm's quaternion dot: (w*w + x*x) + (y*y + z*z).
    const __m128 dot = _mm_add_ps(_mm_add_ps(mul(w, w), mul(x, x)), _mm_add_ps(mul(y, y), mul(z, z)));
    const __m128 len = _mm_sqrt_ps(dot);
    const __m128 inv = _mm_div_ps(_mm_set1_ps(1.f), len);
    // A length of zero or less gives the identity; NaN compares false and stays NaN, as in glm.
    const __m128 degenerate = _mm_cmple_ps(len, _mm_setzero_ps());
    const auto pick = [degenerate](__m128 normal, __m128 identity) {
        return _mm_or_ps(_mm_and_ps(degenerate, identity), _mm_andnot_ps(degenerate, normal));
    };
    __m128 ow = pick(mul(w, inv), _mm_set1_ps(1.f));
    x = pick(mul(x, inv), _mm_setzero_ps());
    y = pick(mul(y, inv), _mm_setzero_ps());
    z = pick(mul(z, inv), _mm_setzero_ps());
    _MM_TRANSPOSE4_PS(x, y, z, ow);
    _mm_storeu_ps(&out[0].x, x);
    _mm_storeu_ps(&out[1].x, y);
    _mm_storeu_ps(&out[2].x, z);
    _mm_storeu_ps(&out[3].x, ow);
#else
    for (int i = 0; i < 4; ++i)
        out[i] = glm::normalize(p[i] * q[i]);
#endif
}

} // namespace engine::Quat
