// How a network reply's failure reads as the error of a request without an answer.
#pragma once

#include <QNetworkReply>

#include "RPC/Protocol/NetworkError.h"

namespace quorla::rpc {

[[nodiscard]] NetworkError::Code networkErrorCode(QNetworkReply::NetworkError error);

}  // namespace quorla::rpc
