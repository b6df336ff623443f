// How the messaging service failed to give a registration token.
#pragma once

namespace quorla::firebase_adapters {

// Thrown as a value. `incompleteToken`: the service produced no token, or an empty one.
enum class NotificationSDKError { incompleteToken };

}  // namespace quorla::firebase_adapters
