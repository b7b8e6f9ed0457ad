#include "app/StopSignals.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t received = 0;
struct sigaction previousTerm {};
struct sigaction previousInt {};

extern "C" void OnStopSignal(int signal) {
    received = signal;
}

} // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // One signal asks for an orderly stop; the handler then steps aside for a second one.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

int StopSignals::Received() {
    return received;
}

const char* StopSignals::ReceivedName() {
    switch (received) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "";
    }
}

} // namespace app
