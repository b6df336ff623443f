// Keeps the process from starting a session bus of its own when the desktop gave it none.
#pragma once

namespace quorla::runtime {

// The address the session bus is given when there is none: no transport has this name, so the bus
// libraries (libdbus, GLib) refuse it at once.
inline constexpr const char* kNoSessionBusAddress = "disabled:";

// Given no session bus (DBUS_SESSION_BUS_ADDRESS unset or empty, and no user bus socket at
// $XDG_RUNTIME_DIR/bus), sets DBUS_SESSION_BUS_ADDRESS to `kNoSessionBusAddress`: otherwise the
// first library to ask for the bus launches one for the X display (autolaunch), and services that
// nobody's session expects, a keyring prompting where nobody answers among them, start on it. Call
// first in `main`, before anything reads the environment; programs the process starts inherit it.
void preventSessionBusAutolaunch();

}  // namespace quorla::runtime
