#pragma once
// SIGINT and SIGTERM end any run (window, off-screen, headless) at the next frame: the handler only
// notes the signal, the frame loop stops, the game shuts down as after a quit (every saved value is
// already committed), and the exit code is 128 + the signal's number, as shells report a stop.
namespace atelier {
class StopSignal {
public:
    // Installs the handlers (replacing the window library's own, which would turn the signal into a
    // quit request that an off-screen run never reads).
    static void Install();
    // The signal that asked to stop, 0 when none did.
    static int Requested();
    // For tests: forget a request.
    static void Reset();
};
} // namespace atelier
