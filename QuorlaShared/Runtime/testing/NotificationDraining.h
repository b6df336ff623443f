// Waits in tests until a notification centre has delivered what was posted on it.
#pragma once

#include "Runtime/NotificationCenter.h"

namespace quorla::runtime {

// Posts a notification of its own on `center` and runs the loop until it arrives, by which time
// every post made before it has been delivered; answers whether it arrived, which every caller
// asserts.
[[nodiscard]] bool deliverPostedNotifications(NotificationCenter& center);

}  // namespace quorla::runtime
