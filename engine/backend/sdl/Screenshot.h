#pragma once
// Reads the current GL framebuffer and writes it as a PNG with rows top-down.
// Internal to the SDL backend.

#include <string>

namespace engine {

/// Writes what the bound framebuffer holds (`width` x `height` pixels) to `path`. False with
/// `error` set when the file could not be written.
bool SaveFramebufferPng(const std::string& path, int width, int height, std::string& error);

} // namespace engine
