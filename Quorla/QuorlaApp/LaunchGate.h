// A start that waits for what prepares its configuration: scripts/run starts the app beside the
// local server it starts, and lets it read its configuration once that server listens and the
// files name its ports, so that loading the app's libraries does not wait for the server.
#pragma once

namespace quorla::app {

// The variable that names the descriptor the start waits on.
inline constexpr const char* kLaunchGateVariable = "QUORLA_LAUNCH_GATE_FD";

// Waits until the descriptor the variable names holds a byte or its last writer closed it, then
// closes it and removes the variable, so that no program this one starts waits on it too. Returns
// at once without the variable, and when it names no descriptor above the standard three.
void waitForLaunchGate();

}  // namespace quorla::app
