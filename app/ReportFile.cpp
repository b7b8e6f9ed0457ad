#include "app/ReportFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

bool WriteReport(const nlohmann::json& report, const std::string& target, std::string& error) {
    const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const bool toStdout = target == "-";
    std::FILE* out = toStdout ? stdout : std::fopen(target.c_str(), "wb");
    if (!out) {
        error = "cannot write the report to " + target + ": " + std::strerror(errno);
        return false;
    }
    // Every step is checked: a full device takes the bytes into the buffer and only refuses
    // them at the flush or the close.
    errno = 0;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
    const int writeErrno = errno;
    if (!toStdout) ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        const int why = writeErrno ? writeErrno : errno;
        error = "the report could not be written to " + (toStdout ? std::string("standard output") : target) +
                (why ? std::string(": ") + std::strerror(why) : std::string());
        return false;
    }
    return true;
}

} // namespace app
