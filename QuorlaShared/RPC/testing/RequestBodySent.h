// Whether a call's request body has gone out whole, as the exchange itself judges it.
#pragma once

#include <memory>

class QNetworkAccessManager;

namespace quorla::rpc {

// Follows the manager's one reply (it exists once a call has started) and sets the flag once Qt
// reports the body's last byte handed to the connection; null when the manager holds no reply or
// more than one.
[[nodiscard]] std::shared_ptr<const bool> followRequestBodySent(QNetworkAccessManager& network);
// The same for the next reply the manager makes, for a call whose reply does not exist yet when
// it is started.
[[nodiscard]] std::shared_ptr<const bool> followNextRequestBodySent(QNetworkAccessManager& network);

}  // namespace quorla::rpc
