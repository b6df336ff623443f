// Why the stored update policy cannot be used or written.
#pragma once

namespace quorla::app_logic {

// Thrown as the plain value. `onlineRecheckRequired`: the stored record or the running version
// cannot be read, so the server must be asked; `invalidPolicy`: a policy to be stored does not
// pass the record's own reading rule.
enum class ClientUpdatePolicyError { onlineRecheckRequired, invalidPolicy };

}  // namespace quorla::app_logic
