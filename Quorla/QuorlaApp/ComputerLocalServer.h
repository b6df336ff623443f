// The app started with nothing configured, as from the desktop's menu where the computer runs a
// local server for everyone (an installed service, or the run another user started): it finds
// that server itself.
#pragma once

namespace quorla::app {

// When no place holds a cloud configuration (the user's, the packager's, a local run's), asks the
// computer's local server port (127.0.0.1:18880) and, when Quorla's local server of this build's
// protocol answers there, writes the local run's configuration for it, which the app, the share
// tool and the widget then read. Otherwise logs why not, writes nothing, and the start goes on
// as without it. Before the first configuration file is read; blocks until the port answered or
// its time ran out.
void useComputerLocalServer();

}  // namespace quorla::app
