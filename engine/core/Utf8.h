#pragma once
// Text from outside the program (typed, stored, named on the command line) made safe to show
// and to store: valid UTF-8 only, no control characters, at most a number of characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::Utf8 {

/// Characters (code points) in `s`, a valid UTF-8 text.
int CountCodePoints(std::string_view s);

/// Appends the printable characters of `in` to `out`, at most `room` of them (negative: no
/// limit); broken sequences and control characters are dropped.
void AppendPrintable(std::string_view in, std::string& out, int room = -1);

/// The printable characters of `in`, at most `limit` of them (negative: no limit).
std::string Printable(std::string_view in, int limit = -1);

} // namespace engine::Utf8
