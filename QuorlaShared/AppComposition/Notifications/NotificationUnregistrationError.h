// Why removing the device's push registration at sign-out failed, beyond the errors it passes on.
// Thrown as a value.
#pragma once

namespace quorla::app_composition {

enum class NotificationUnregistrationError {
    // The server answered with a status that is neither registered nor unchanged.
    invalidResponse,
};

}  // namespace quorla::app_composition
