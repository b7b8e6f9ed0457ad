/*
 * Copies the framebuffer into memory, turns it the right way up, forces it opaque and hands it to
 * the PNG encoder. It needs a current GL context and leaves the pack alignment at 1.
 */
#include "engine/backend/sdl/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

bool SaveFramebufferPng(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty framebuffer";
        return false;
    }
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> pixels(w * h * 4);
    // With an alignment of 8 left set elsewhere, rows of odd width would be padded and run past
    // the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; PNG's at the top. The window is opaque, so alpha is too.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (std::size_t y = 0; y < h; ++y)
        std::memcpy(&flipped[y * w * 4], &pixels[(h - 1 - y) * w * 4], w * 4);
    for (std::size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
