#include "RPCContract/MessageDescription.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string_view>

namespace quorla::rpc_contract {
namespace {

bool isAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}

// "taskapp" is "Taskapp", "v1" is "V1"; an underscore starts a new word and is dropped.
std::string upperCamelCase(std::string_view word) {
    std::string result;
    bool startOfWord = true;
    for (char c : word) {
        if (c == '_') {
            startOfWord = true;
            continue;
        }
        result += startOfWord && isAsciiLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
        startOfWord = false;
    }
    return result;
}

}  // namespace

std::string contractTypeName(const google::protobuf::Descriptor& descriptor) {
    const std::string& package = descriptor.file()->package();
    std::string result;
    std::string_view rest = package;
    while (!rest.empty()) {
        const auto dot = rest.find('.');
        result += upperCamelCase(rest.substr(0, dot));
        result += '_';
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    }
    // Nested messages keep their dotted path below the package, as nested types do.
    std::string_view name = descriptor.full_name();
    if (!package.empty()) {
        name.remove_prefix(package.size() + 1);
    }
    result += name;
    return result;
}

std::string describeMessage(const google::protobuf::Message& message) {
    return "RPCContract." + contractTypeName(*message.GetDescriptor());
}

}  // namespace quorla::rpc_contract
