// The calls of taskapp.v1.TaskAppService and the HTTP paths they are sent on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class ServiceDescriptor;
}

namespace quorla::rpc_contract {

inline constexpr std::string_view kTaskAppServiceName = "taskapp.v1.TaskAppService";

// One call of the service: its method name ("PushTaskMutations") and its path
// ("/taskapp.v1.TaskAppService/PushTaskMutations").
struct MethodPath {
    std::string method;
    std::string path;

    bool operator==(const MethodPath&) const = default;
};

// The service as the contract declares it, with every method and its message types.
[[nodiscard]] const google::protobuf::ServiceDescriptor& taskAppServiceDescriptor();

// Every method of the service with its path, in the order the contract declares them. Built once
// from the service descriptor, so a method added to the contract has its path without more code.
[[nodiscard]] const std::vector<MethodPath>& taskAppMethodPaths();

// The path of the named method; none for a name the service does not declare.
[[nodiscard]] std::optional<std::string> methodPath(std::string_view method);

}  // namespace quorla::rpc_contract
