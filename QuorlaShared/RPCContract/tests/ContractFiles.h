// Walks the contract's files for tests that check a rule across every message or enumeration.
#pragma once

#include <google/protobuf/descriptor.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RPCContract/MethodPaths.h"

namespace quorla::rpc_contract::testing {

// Every file of the taskapp.v1 package, reached from the service's file through its imports.
inline std::vector<const google::protobuf::FileDescriptor*> contractFiles() {
    std::vector<const google::protobuf::FileDescriptor*> files;
    std::set<std::string> seen;
    const std::function<void(const google::protobuf::FileDescriptor&)> visit =
        [&](const google::protobuf::FileDescriptor& file) {
            if (file.package() != "taskapp.v1" || !seen.insert(file.name()).second) {
                return;
            }
            files.push_back(&file);
            for (int i = 0; i < file.dependency_count(); ++i) {
                visit(*file.dependency(i));
            }
        };
    visit(*taskAppServiceDescriptor().file());
    return files;
}

inline void forEachMessage(const std::function<void(const google::protobuf::Descriptor&)>& f) {
    for (const auto* file : contractFiles()) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            f(*file->message_type(i));
        }
    }
}

inline void forEachEnum(const std::function<void(const google::protobuf::EnumDescriptor&)>& f) {
    for (const auto* file : contractFiles()) {
        for (int i = 0; i < file->enum_type_count(); ++i) {
            f(*file->enum_type(i));
        }
    }
}

}  // namespace quorla::rpc_contract::testing
