/*
 * Filters text down to well-formed UTF-8 without control characters: AppendPrintable steps through
 * the input, SequenceLength decodes and validates at each step, and IsControl judges the decoded
 * code point, not raw bytes.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine::Utf8 {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

/// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t SequenceLength(std::string_view s, std::size_t i, std::uint32_t& codePoint) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    std::uint32_t cp;
    if (c0 < 0x80) {
        n = 1;
        cp = c0;
    } else if ((c0 & 0xE0) == 0xC0) {
        n = 2;
        cp = c0 & 0x1Fu;
    } else if ((c0 & 0xF0) == 0xE0) {
        n = 3;
        cp = c0 & 0x0Fu;
    } else if ((c0 & 0xF8) == 0xF0) {
        n = 4;
        cp = c0 & 0x07u;
    } else {
        return 0;
    }
    // Must precede the loop, which reads s[i + k]; a sequence cut off by the end counts as broken.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(c)) return 0;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // Smallest code point allowed for n bytes: C0 80 decodes to 0 with n = 2, below 0x80, so it is
    // refused.
    static constexpr std::uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0; // overlong or invalid
    codePoint = cp;
    return n;
}

bool IsControl(std::uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

} // namespace

int CountCodePoints(std::string_view s) {
    int n = 0;
    // Nothing is validated here: a stray FF counts as one.
    for (char c : s)
        n += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

void AppendPrintable(std::string_view in, std::string& out, int room) {
    // A negative room is never decremented, so it never reaches 0.
    for (std::size_t i = 0; i < in.size() && room != 0;) {
        std::uint32_t cp = 0;
        const std::size_t n = SequenceLength(in, i, cp);
        if (n == 0) {
            // Stepping one byte, not the announced length, makes E2 41 lose only E2 and keep the
            // A.
            ++i; // a broken byte is dropped, never stored or shown
            continue;
        }
        if (!IsControl(cp)) {
            out.append(in.substr(i, n));
            if (room > 0) --room;
        }
        i += n;
    }
}

std::string Printable(std::string_view in, int limit) {
    std::string out;
    AppendPrintable(in, out, limit);
    return out;
}

} // namespace engine::Utf8
