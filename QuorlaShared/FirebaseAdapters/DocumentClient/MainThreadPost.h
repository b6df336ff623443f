// Handing work from gRPC's threads to the main thread.
#pragma once

#include <functional>

namespace quorla::firebase_adapters {

// Runs `work` on the main thread's event loop, after what is queued there already, and destroys it
// there. Safe to call from any thread. Without a running application `work` is dropped where it
// was posted.
void postToMainThread(std::function<void()> work);

}  // namespace quorla::firebase_adapters
