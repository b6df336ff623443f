// The HTTP request of one background AI task creation: a Connect unary call with a binary body.
#pragma once

#include <string>
#include <string_view>

#include "RPC/BackgroundUpload/BackgroundTransferService.h"

namespace quorla::app_logic {
class ClientMetadata;
}

namespace quorla::rpc {

// The method's path, appended to the server base URL.
inline constexpr std::string_view kCreateTasksFromAIPath =
    "taskapp.v1.TaskAppService/CreateTasksFromAI";

// `url` with `component` appended to its path: one "/" joins them (none added after a path that
// ends with one), and a query or fragment stays behind the new path.
[[nodiscard]] std::string appendingPathComponent(std::string_view url, std::string_view component);

// A 70 s request to `host` + "/taskapp.v1.TaskAppService/CreateTasksFromAI" with exactly
// "Content-Type: application/proto", "Connect-Protocol-Version: 1" and "Authorization: Bearer
// <idToken>" (an empty token too), in that order, then the ten client-metadata headers.
[[nodiscard]] BackgroundUploadRequest makeUploadRequest(std::string_view host,
                                                        std::string_view idToken,
                                                        const app_logic::ClientMetadata& metadata);

}  // namespace quorla::rpc
