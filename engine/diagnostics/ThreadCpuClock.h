#pragma once
// CPU time the calling thread has used, for per-frame cost that other processes on a busy
// machine cannot inflate (wall time counts the moments the thread waits for a core).

namespace engine::ThreadCpuClock {

/// Seconds of CPU time this thread has used since it started; 0 where the platform cannot say.
double Seconds();

} // namespace engine::ThreadCpuClock
