// Which failures of a server call may become a notice for the user.
#pragma once

namespace quorla::runtime {

// Carried by every call in its CallContext. `allFailures` lets every failure and server message
// become a notice; `serverMessagesOnly` lets only texts the server wrote for the user through, for
// callers that report failures themselves.
enum class RPCErrorNotificationPolicy { allFailures, serverMessagesOnly };

}  // namespace quorla::runtime
