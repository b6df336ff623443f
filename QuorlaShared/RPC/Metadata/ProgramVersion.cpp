/*
 * Assembles the version line afresh from the configured build on each call; with neither setting,
 * "tool" gives "tool unversioned" and a line break.
 */
#include "RPC/Metadata/ProgramVersion.h"

#include "RPC/Metadata/ClientMetadataProvider.h"

namespace quorla::rpc {

std::string programVersion(std::string_view program) {
    const ClientBuild build = configuredClientBuild();
    std::string line = std::string(program) + " " + build.appVersion.value_or("unversioned");
    if (build.buildNumber) {
        line += " (build " + *build.buildNumber + ")";
    }
    return line + "\n";
}

}  // namespace quorla::rpc
