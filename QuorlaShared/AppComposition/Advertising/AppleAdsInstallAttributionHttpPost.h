// The install attribution collector's post over the application's HTTP client.
#pragma once

#include <cstddef>
#include <string_view>

#include "AppComposition/Advertising/AppleAdsInstallAttributionCollector.h"
#include "RPC/Protocol/HttpExchange.h"

namespace quorla::app_composition {

// The most of an answer's body that is read.
inline constexpr std::size_t kAppleAdsInstallAttributionAnswerLimit = 65536;

// POSTs each request to its path under the ad-attribution endpoint's `origin` ("https://<host>";
// plain http only to a loopback host, for tests), abandoned at the request's time-out on `http`'s
// clock, following no redirect (a redirect is a status like any other). A body over
// kAppleAdsInstallAttributionAnswerLimit is dropped unread: the status comes with an empty body.
// No answer throws rpc::NetworkError. An `origin` that is no such web origin throws
// std::invalid_argument here.
[[nodiscard]] AppleAdsInstallAttributionCollector::Post makeAppleAdsInstallAttributionPost(
    rpc::RPCHttpClient http, std::string_view origin);

}  // namespace quorla::app_composition
