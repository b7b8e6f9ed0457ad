#include "engine/assets/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

std::optional<std::string> ReadText(std::string_view relativePath, std::string* error) {
    fs::path p = fs::path(Root()) / fs::path(std::string(relativePath));
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + p.string();
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace engine::Assets
