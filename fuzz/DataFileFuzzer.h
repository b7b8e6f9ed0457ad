#pragma once
// One data file's reader on any bytes: it either reads the file within every limit or refuses
// it with one short message naming the file, and never crashes, hangs or grows without bound.

#include "fuzz/FuzzCheck.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

template <class Read>
int CheckDataFile(const char* file, const std::uint8_t* data, std::size_t size, Read read) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (read(text, error)) {
        FUZZ_CHECK(error.empty(), "a file that was read left an error behind");
    } else {
        FUZZ_CHECK(error.rfind(std::string(file) + ": ", 0) == 0, "the message names the file first");
        FUZZ_CHECK(error.size() < 1000, "the message is short");
    }
    return 0;
}

} // namespace fuzz
