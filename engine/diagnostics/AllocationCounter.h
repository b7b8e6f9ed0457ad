#pragma once
// Counts heap allocations made through operator new, when the counting hooks are linked in
// (the executable and the benchmarks link them; tests do not, so sanitizers keep their own).

#include <cstdint>

namespace engine::AllocationCounter {

/// Allocations since the process started; 0 when the hooks are not linked.
std::uint64_t count();
/// Whether the counting hooks are linked into this program.
bool active();

} // namespace engine::AllocationCounter
