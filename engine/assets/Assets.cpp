/*
 * Resolves relative paths against one assets folder and returns file text or file URLs from it.
 * The folder is searched for on first use and kept in a single string, which SetRoot overwrites
 * for all later calls. DocumentURL and IsDocumentURL share the same helpers for location, file
 * kind and plain characters, so a change to one of those rules affects making and checking URLs
 * alike.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifndef POLYTANK_SOURCE_ASSETS
// A relative path, so this fallback depends on the working directory.
#define POLYTANK_SOURCE_ASSETS "assets"
#endif

namespace engine::Assets {

namespace fs = std::filesystem;

namespace {
// An environment variable that is set but empty counts as unset; any other value is taken without
// checking that it exists. For /opt/game/bin/tank the folders tried are /opt/game/bin/assets and
// then /opt/game/assets. Where /proc is absent, the error code leads to the compiled-in folder.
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
// The static is initialised by the first call, so the search runs once, even when that call comes
// from SetRoot.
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
    // status follows links, so a link is judged by its target. The kind is checked before opening
    // because opening a pipe can block.
    const fs::file_status status = fs::status(p, ec);
    if (ec || !fs::exists(status)) return fail("missing or unreadable");
    if (!fs::is_regular_file(status)) return fail("not a regular file");
    std::ifstream in(p, std::ios::binary);
    if (!in) return fail("missing or unreadable");
    // Read one byte past the limit, so a file that grew after the check is refused as well.
    std::string text;
    // Adding one to SIZE_MAX would wrap to 0 and nothing would be read.
    const std::size_t cap = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    char buffer[1 << 16];
    while (text.size() < cap) {
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, cap - text.size())));
        // The last, short read sets the fail state but still delivers its bytes, so the count
        // decides, not the stream state.
        if (in.gcount() <= 0) break;
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail, which is normal; bad means a real read error.
    if (in.bad()) return fail("missing or unreadable");
    if (text.size() > maxBytes)
        return fail("larger than the " + std::to_string(maxBytes) + " bytes a data file may hold");
    return text;
}

namespace {
// The comparison is case-sensitive, so ".HTML" is refused.
bool IsDocumentKind(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".html" || ext == ".txt";
}

// The canonical file under the assets folder that `p` names, or nothing.
std::optional<fs::path> InsideAssets(const fs::path& p) {
    std::error_code ec;
    // Links and ".." are resolved on both sides first, so a link that points out of the folder is
    // judged by where it leads.
    const fs::path root = fs::weakly_canonical(fs::absolute(Root(), ec), ec);
    if (ec) return std::nullopt;
    const fs::path file = fs::weakly_canonical(p, ec);
    if (ec || !fs::is_regular_file(file, ec) || !IsDocumentKind(file)) return std::nullopt;
    // Compares whole path components, not characters: /a/assets2/x.txt does not match the root
    // /a/assets.
    auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (r != root.end()) return std::nullopt;
    return file;
}

bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
}
} // namespace

std::optional<std::string> DocumentURL(std::string_view relativePath) {
    const fs::path rel{std::string(relativePath)};
    // Joining an absolute path with operator/ would drop the root altogether.
    if (relativePath.empty() || rel.is_absolute()) return std::nullopt;
    for (const fs::path& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    std::optional<fs::path> file = InsideAssets(fs::absolute(fs::path(Root()) / rel, ec));
    if (ec || !file) return std::nullopt;
    static const char* kHex = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : file->string()) {
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            url += ch;
        } else {
            // Writes the byte as two hex digits: a space, 0x20, gives 2 and 0, so "%20".
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

// Decodes the URL back into a path and only then applies the path checks, so an encoded "%2E%2E"
// is seen as "..".
bool IsDocumentURL(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    if (!url.starts_with(kScheme)) return false;
    std::string path;
    for (std::size_t i = kScheme.size(); i < url.size(); ++i) {
        char ch = url[i];
        if (ch == '%') {
            // Both digits must be present and be hex, otherwise stoi could throw or accept a sign.
            if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
                return false;
            path += static_cast<char>(std::stoi(std::string(url.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else if (!Unreserved(static_cast<unsigned char>(ch))) {
            return false;
        } else {
            path += ch;
        }
    }
    if (path.find('\0') != std::string::npos || !fs::path(path).is_absolute()) return false;
    for (const fs::path& part : fs::path(path))
        if (part == "..") return false;
    return InsideAssets(fs::path(path)).has_value();
}

} // namespace engine::Assets
