// The failure code of the client-update gate that no lower module defines. The launch probe's
// other codes are the bootstrap's, the initial sync's OFFLINE and RPCContract's INVALID_RESPONSE.
#pragma once

namespace quorla::app_logic {

inline constexpr char kStorage[] = "STORAGE";

}  // namespace quorla::app_logic
