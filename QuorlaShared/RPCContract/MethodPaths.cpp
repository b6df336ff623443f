#include "RPCContract/MethodPaths.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/generated_message_reflection.h>

#include "taskapp/v1/service.pb.h"

namespace quorla::rpc_contract {

const google::protobuf::ServiceDescriptor& taskAppServiceDescriptor() {
    static const google::protobuf::ServiceDescriptor* const service = [] {
        // The service's file declares no message, so nothing else pulls its generated object out
        // of the static library; naming its descriptor table links it in and registers the file.
        google::protobuf::internal::AssignDescriptors(
            &descriptor_table_taskapp_2fv1_2fservice_2eproto);
        return google::protobuf::DescriptorPool::generated_pool()->FindServiceByName(
            std::string(kTaskAppServiceName));
    }();
    return *service;
}

const std::vector<MethodPath>& taskAppMethodPaths() {
    static const std::vector<MethodPath> paths = [] {
        const auto& service = taskAppServiceDescriptor();
        std::vector<MethodPath> result;
        result.reserve(static_cast<std::size_t>(service.method_count()));
        for (int i = 0; i < service.method_count(); ++i) {
            const std::string& name = service.method(i)->name();
            result.push_back({name, "/" + service.full_name() + "/" + name});
        }
        return result;
    }();
    return paths;
}

std::optional<std::string> methodPath(std::string_view method) {
    for (const auto& entry : taskAppMethodPaths()) {
        if (entry.method == method) {
            return entry.path;
        }
    }
    return std::nullopt;
}

}  // namespace quorla::rpc_contract
