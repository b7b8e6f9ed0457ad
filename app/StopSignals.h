#pragma once
// A run without a window asked to stop (SIGTERM from a test harness or a shell's kill, SIGINT
// from Ctrl+C) ends its frame, saves and reports like a run that ran out of time, instead of
// dying with its unsaved progress. The windowed game gets the same from SDL, which turns both
// signals into a quit.

namespace app {

class StopSignals {
public:
    /// Catches SIGTERM and SIGINT until destroyed; a second signal of either kind ends the
    /// process at once, as it would have without this.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal received while the latest StopSignals lived, or 0.
    static int Received();
    /// Its name ("SIGTERM"), or "" when none was received.
    static const char* ReceivedName();
};

} // namespace app
