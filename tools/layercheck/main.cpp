// Reports every include that crosses the layers the wrong way:
//   polytank_layercheck ROOT RULES
// Exit status 0 when there is none, 1 when there is one or more, 2 when it cannot check.
#include "tools/layercheck/LayerCheck.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROOT RULES\n", argc > 0 ? argv[0] : "polytank_layercheck");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[2]);
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto rules = layercheck::LayerRules::Parse(text, error);
    if (!rules) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 2;
    }
    const layercheck::CheckResult result = layercheck::CheckTree(root, *rules);
    for (const layercheck::Violation& v : result.violations)
        std::fprintf(stderr, "%s\n", layercheck::Describe(root, v).c_str());
    if (!result.violations.empty()) {
        std::fprintf(stderr, "%zu wrong-way include(s); %s says who may include what\n",
                     result.violations.size(), argv[2]);
        return 1;
    }
    std::printf("layers: %d files, %d includes, none the wrong way\n", result.filesChecked,
                result.includesChecked);
    return 0;
}
