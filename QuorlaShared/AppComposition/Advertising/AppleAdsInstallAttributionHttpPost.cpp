/*
 * Adapts the collector's request to the application's HTTP client. The factory checks the origin
 * once and returns a callable that keeps it with the client; each call builds a post and awaits
 * its answer.
 */
#include "AppComposition/Advertising/AppleAdsInstallAttributionHttpPost.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "AppLogic/Web/WebUrl.h"
#include "Domain/Text/AsciiCase.h"
#include "RPC/Protocol/NetworkError.h"

namespace quorla::app_composition {
namespace {

// Parameters are taken by value, so the coroutine owns them across its wait.
QCoro::Task<AppleAdsInstallAttributionResponse> sendAttributionRequest(
    rpc::RPCHttpClient http, std::string origin, AppleAdsInstallAttributionRequest request) {
    rpc::HttpPost post{.url = origin + request.path,
                       .headers = {},
                       .body = std::move(request.body),
                       .timeoutSeconds = request.timeoutSeconds,
                       .maxAnswerBytes = kAppleAdsInstallAttributionAnswerLimit};
    // Lower-casing gathers names that differ in case under one entry, their values in the order
    // given: "Content-Type" becomes "content-type".
    for (auto& [name, value] : request.headers) {
        post.headers[domain::asciiLowercased(name)].push_back(std::move(value));
    }
    auto posting = rpc::postOverHttp(http, std::move(post), {});
    auto answer = co_await std::move(posting);
    // An error status is still an answer and goes back to the collector, which judges it; a
    // missing answer throws and fails the launch.
    if (!answer) {
        throw rpc::NetworkError(answer.error());
    }
    co_return AppleAdsInstallAttributionResponse{.statusCode = answer->httpStatus,
                                                 .body = std::move(answer->body)};
}

}  // namespace

AppleAdsInstallAttributionCollector::Post makeAppleAdsInstallAttributionPost(
    rpc::RPCHttpClient http, std::string_view origin) {
    auto canonical = app_logic::canonicalWebOrigin(origin);
    if (!canonical) {
        throw std::invalid_argument("the ad-attribution endpoint needs an https origin");
    }
    return [http, origin = std::move(*canonical)](AppleAdsInstallAttributionRequest request) {
        return sendAttributionRequest(http, origin, std::move(request));
    };
}

}  // namespace quorla::app_composition
