// What the programs of this build answer to --version.
#pragma once

#include <string>
#include <string_view>

namespace quorla::rpc {

// "<program> <version> (build <number>)" and a line break, from the settings every server call
// reports (configuredClientBuild); a setting left empty is left out, the version as "unversioned".
[[nodiscard]] std::string programVersion(std::string_view program);

}  // namespace quorla::rpc
