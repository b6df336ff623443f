/*
 * Posts a marker notification behind the earlier ones and drives the loop until the marker's
 * observer has set a flag.
 */
#include "Runtime/testing/NotificationDraining.h"

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::runtime {

bool deliverPostedNotifications(NotificationCenter& center) {
    bool arrived = false;
    // Observed before the post, so the marker finds its observer.
    const auto token = center.addObserver("Quorla.Testing.PostedNotificationsDelivered",
                                          [&arrived] { arrived = true; });
    center.post("Quorla.Testing.PostedNotificationsDelivered");
    return runUntil([&arrived] { return arrived; });
}

}  // namespace quorla::runtime
