// What a contract message may show of itself in logs and diagnostics: its type, never its values.
#pragma once

#include <string>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace quorla::rpc_contract {

// The contract's type name of a message: each package component in upper camel case, joined and
// followed by the message name with "_" ("taskapp.v1.TaskMutation" is "Taskapp_V1_TaskMutation").
[[nodiscard]] std::string contractTypeName(const google::protobuf::Descriptor& descriptor);

// The module-qualified type name alone, "RPCContract.Taskapp_V1_TaskMutation". Messages carry
// tokens, e-mail addresses and user text, so diagnostics use this and never the message's fields.
[[nodiscard]] std::string describeMessage(const google::protobuf::Message& message);

}  // namespace quorla::rpc_contract
