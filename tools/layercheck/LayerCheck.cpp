/*
 * Checks the includes of the source files in the layers' folders against the layer rules. The
 * files are gathered first and sorted, then each one is read and scanned. An include that resolves
 * to a file in the repository is judged by the layer of that file, any other by the library family
 * its spelling belongs to. Problems are collected as violations with the counts of what was
 * checked, and Describe turns a violation into one compiler-style line.
 */
#include "tools/layercheck/LayerCheck.h"

#include "tools/layercheck/IncludeScan.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace layercheck {

namespace {

bool IsSource(const fs::path& p) {
    static const char* const kExtensions[] = {".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp", ".cxx"};
    // The comparison is exact and case-sensitive, so a file ending in .H is not taken as source.
    const std::string ext = p.extension().string();
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* e) { return ext == e; });
}

std::string ReadFile(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    // Records whether the file could be opened, which lets the caller tell an unreadable file from
    // an empty one.
    ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The repository-relative path an include names, or empty when it names nothing in the
// repository. Quoted includes are looked up beside the including file first, as compilers do.
std::string Resolve(const fs::path& root, const std::string& fromFile, const Include& inc) {
    auto inRepo = [&](const fs::path& relative) -> std::string {
        // Normalising first folds away inner steps, so ui/../core/A.h becomes core/A.h. If the
        // path still begins with .. it leaves the repository and names nothing in it. This works
        // on the text of the path and follows no links.
        const fs::path normal = relative.lexically_normal();
        if (normal.empty() || normal.is_absolute() || *normal.begin() == "..") return {};
        // With an error code a failed lookup counts as "no such file" instead of throwing.
        std::error_code ec;
        return fs::is_regular_file(root / normal, ec) ? normal.generic_string() : std::string{};
    };
    if (fs::path(inc.spelling).is_absolute()) return {};
    // In engine/ui/A.cpp, "B.h" is tried as engine/ui/B.h and then as B.h under the root, while
    // <B.h> is tried under the root alone.
    if (!inc.angled)
        if (std::string beside = inRepo(fs::path(fromFile).parent_path() / inc.spelling); !beside.empty())
            return beside;
    return inRepo(inc.spelling);
}

std::string Quoted(const Include& inc) {
    return inc.angled ? "<" + inc.spelling + ">" : "\"" + inc.spelling + "\"";
}

} // namespace

CheckResult CheckTree(const fs::path& root, const LayerRules& rules) {
    CheckResult result;
    std::vector<std::string> files;
    for (const std::string& layer : rules.Layers()) {
        std::error_code ec;
        if (!fs::is_directory(root / layer, ec)) {
            result.violations.push_back({layer, 0, "the layer table names a folder that does not exist"});
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(root / layer, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !IsSource(it->path())) continue;
            std::string relative = it->path().lexically_relative(root).generic_string();
            // Nested layers walk their own folders too; each file is checked once, as its own layer's.
            if (rules.LayerOf(relative) == layer) files.push_back(std::move(relative));
        }
    }
    // Directory iteration has no defined order, so sorting keeps the report the same from one
    // machine to another.
    std::sort(files.begin(), files.end());

    for (const std::string& file : files) {
        bool ok = false;
        const std::string text = ReadFile(root / file, ok);
        if (!ok) {
            result.violations.push_back({file, 0, "cannot be read"});
            continue;
        }
        ++result.filesChecked;
        const std::string fromLayer = rules.LayerOf(file);
        const std::string extension = fs::path(file).extension().string();
        for (const Include& inc : ScanIncludes(text)) {
            ++result.includesChecked;
            // This must come before Resolve, because the spelling here is macro text and not a
            // path.
            if (inc.computed) {
                result.violations.push_back(
                    {file, inc.line, "an include named by a macro (" + inc.spelling + ") cannot be checked"});
                continue;
            }
            // An include found in the repository is settled by layers alone and never reaches the
            // family rules below.
            if (const std::string target = Resolve(root, file, inc); !target.empty()) {
                const std::string toLayer = rules.LayerOf(target);
                if (toLayer.empty())
                    result.violations.push_back(
                        {file, inc.line, Quoted(inc) + " is " + target + ", which belongs to no layer"});
                else if (!rules.MayIncludeLayer(fromLayer, extension, toLayer))
                    result.violations.push_back(
                        {file, inc.line,
                         fromLayer + " may not include " + Quoted(inc) + " (layer " + toLayer + ")"});
                continue;
            }
            const std::string family = rules.FamilyOf(inc.spelling);
            // A spelling that belongs to no known family is let through without a violation.
            if (family.empty() || rules.MayIncludeFamily(fromLayer, extension, family)) continue;
            std::string message = fromLayer + " may not include " + Quoted(inc) + " (" + family + ")";
            // Adds a hint when the file's kind is the obstacle: if a header may not use a family
            // but the .cpp files of its layer may, the message ends with "; only its .cpp files
            // may".
            for (const char* other : {".cpp", ".h"})
                if (extension != other && rules.MayIncludeFamily(fromLayer, other, family))
                    message += std::string("; only its ") + other + " files may";
            result.violations.push_back({file, inc.line, std::move(message)});
        }
    }
    return result;
}

std::string Describe(const fs::path& root, const Violation& v) {
    std::string where = (root / v.file).generic_string();
    if (v.line > 0) where += ":" + std::to_string(v.line);
    return where + ": error: " + v.message;
}

} // namespace layercheck
