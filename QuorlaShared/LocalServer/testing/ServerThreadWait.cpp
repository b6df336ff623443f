/*
 * Keeps a repeating 5 ms timer alive during the wait, so the event loop wakes and checks `done`
 * again without other events.
 */
#include "LocalServer/testing/ServerThreadWait.h"

#include <QTimer>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server::testing {

bool runUntilServerThreads(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QTimer look;
    look.setInterval(5);
    look.start();
    return runtime::runUntil(done, limit);
}

}  // namespace quorla::local_server::testing
