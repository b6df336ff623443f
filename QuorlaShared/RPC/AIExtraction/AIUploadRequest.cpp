/*
 * Builds the upload request as plain data and sends nothing: the method path is spliced into the
 * server URL, and the fixed headers go in before the client-metadata ones.
 */
#include "RPC/AIExtraction/AIUploadRequest.h"

#include <algorithm>

#include "AppLogic/Config/ClientMetadata.h"
#include "RPC/Metadata/ClientMetadataHeaders.h"

namespace quorla::rpc {

namespace {

constexpr double kUploadRequestTimeoutSeconds = 70;

}  // namespace

std::string appendingPathComponent(std::string_view url, std::string_view component) {
    // Neither the scheme nor the authority can hold "?" or "#", so the path ends at the first.
    const auto pathEnd = std::min(url.find_first_of("?#"), url.size());
    std::string result(url.substr(0, pathEnd));
    if (!result.ends_with('/')) {
        result += '/';
    }
    result += component;
    result += url.substr(pathEnd);
    return result;
}

BackgroundUploadRequest makeUploadRequest(std::string_view host, std::string_view idToken,
                                          const app_logic::ClientMetadata& metadata) {
    // The URL and the headers own their text, so the request may outlive both views.
    BackgroundUploadRequest request{
        .url = appendingPathComponent(host, kCreateTasksFromAIPath),
        .timeoutSeconds = kUploadRequestTimeoutSeconds,
        .headers = {{"Content-Type", "application/proto"},
                    {"Connect-Protocol-Version", "1"},
                    {"Authorization", "Bearer " + std::string(idToken)}},
    };
    for (auto& [name, value] : clientMetadataHeaders(metadata)) {
        request.headers.emplace_back(name, std::move(value));
    }
    return request;
}

}  // namespace quorla::rpc
