// Header fields of a server call, as the protocol client sends and receives them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quorla::rpc {

// Lower-case field name to its values, in the order they arrived or are to be sent.
using RPCHeaders = std::map<std::string, std::vector<std::string>>;

// The values of one field as one HTTP header value: joined by ", ".
[[nodiscard]] std::string joinedHeaderValues(const std::vector<std::string>& values);

}  // namespace quorla::rpc
