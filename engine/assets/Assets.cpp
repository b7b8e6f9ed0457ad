#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifndef POLYTANK_SOURCE_ASSETS
#define POLYTANK_SOURCE_ASSETS "assets"
#endif

namespace engine::Assets {

namespace fs = std::filesystem;

namespace {
std::string FindRoot() {
    if (const char* env = std::getenv("POLYTANK_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"})
            if (fs::is_directory(dir, ec)) return dir.string();
    }
    return POLYTANK_SOURCE_ASSETS;
}
std::string& RootRef() {
    static std::string root = FindRoot();
    return root;
}
} // namespace

const std::string& Root() {
    return RootRef();
}

void SetRoot(std::string root) {
    RootRef() = std::move(root);
}

std::optional<std::string> ReadText(std::string_view relativePath, std::string* error, std::size_t maxBytes) {
    fs::path p = fs::path(Root()) / fs::path(std::string(relativePath));
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    if (ec || !fs::exists(status)) return fail("missing or unreadable");
    if (!fs::is_regular_file(status)) return fail("not a regular file");
    std::ifstream in(p, std::ios::binary);
    if (!in) return fail("missing or unreadable");
    // Read one byte past the limit, so a file that grew after the check is refused as well.
    std::string text;
    const std::size_t cap = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    char buffer[1 << 16];
    while (text.size() < cap) {
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, cap - text.size())));
        if (in.gcount() <= 0) break;
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return fail("missing or unreadable");
    if (text.size() > maxBytes)
        return fail("larger than the " + std::to_string(maxBytes) + " bytes a data file may hold");
    return text;
}

} // namespace engine::Assets
