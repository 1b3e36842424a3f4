/*
 * Keeps the number of the latest SIGINT or SIGTERM in a flag for ordinary code to poll, as a
 * handler may safely do little more.
 */
#include "engine/app/StopSignal.hpp"

#include <csignal>

namespace atelier {
namespace {
volatile std::sig_atomic_t g_requested = 0;

extern "C" void OnStopSignal(int signal) { g_requested = signal; }
} // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal::Requested() { return static_cast<int>(g_requested); }

void StopSignal::Reset() { g_requested = 0; }
} // namespace atelier
