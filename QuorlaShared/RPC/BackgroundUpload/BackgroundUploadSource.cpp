/*
 * Builds the background session's name and staging path as plain string and path work; for example
 * "group.x" with source share gives "group.x.ai-direct-create.share". Nothing here touches the
 * disk.
 */
#include "RPC/BackgroundUpload/BackgroundUploadSource.h"

namespace quorla::rpc {

std::string sessionIdentifier(std::string_view appGroupID, BackgroundUploadSource source) {
    std::string identifier(appGroupID);
    identifier += ".ai-direct-create.";
    identifier += domain::toRawValue(source);
    return identifier;
}

std::filesystem::path stagingDirectory(const std::filesystem::path& container,
                                       std::string_view sessionIdentifier) {
    return container / kBackgroundUploadsFolder / sessionIdentifier;
}

}  // namespace quorla::rpc
