// The command line on any arguments (the input split at NUL bytes): parsing ends with a run to
// do, help, or a refusal, and a run to do always holds values within their ranges.
#include "fuzz/FuzzCheck.h"

#include "app/Options.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"polytank"};
    for (std::size_t start = 0; start <= input.size() && args.size() < 64;) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        args.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    app::Options o;
    std::ostringstream out, err;
    const int status = app::ParseCommandLine(static_cast<int>(args.size()), argv.data(), o, out, err);
    FUZZ_CHECK(status == 0 || status == 1 || status == 2, "a known status");
    if (status == 2) FUZZ_CHECK(err.str().rfind("polytank: ", 0) == 0, "a refusal says why");
    if (status != 0) return 0;
    FUZZ_CHECK(std::isfinite(o.seconds) && o.seconds >= 0.f && o.seconds <= 86400.f, "seconds in range");
    FUZZ_CHECK(!o.headless || o.seconds > 0.f, "a headless run has a length");
    FUZZ_CHECK(o.windowWidth >= 320 && o.windowWidth <= 7680 && o.windowHeight >= 240 &&
                   o.windowHeight <= 4320,
               "a window size in range");
    FUZZ_CHECK(o.screenshot.empty() || !o.headless, "a screenshot has a window");
    return 0;
}
