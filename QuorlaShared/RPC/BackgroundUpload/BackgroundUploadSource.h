// Which executable an AI upload comes from, and the session and staging folder that follow.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "Domain/Core/RawValue.h"

namespace quorla::rpc {

// The application or the share extension; each has its own background session.
enum class BackgroundUploadSource { app, share };

}  // namespace quorla::rpc

template <>
struct quorla::domain::RawValues<quorla::rpc::BackgroundUploadSource> {
    using enum quorla::rpc::BackgroundUploadSource;
    static constexpr auto cases = std::to_array<RawValueCase<quorla::rpc::BackgroundUploadSource>>({
        {app, "app"},
        {share, "share"},
    });
};

namespace quorla::rpc {

// The folder of the group container that holds every session's staging folder.
inline constexpr std::string_view kBackgroundUploadsFolder = "AIBackgroundUploads";

// The group identifier, ".ai-direct-create." and the source's raw value: the session's name and
// the name of its staging folder.
[[nodiscard]] std::string sessionIdentifier(std::string_view appGroupID,
                                            BackgroundUploadSource source);

// `<container>/AIBackgroundUploads/<sessionIdentifier>`; every staging file of the session lies
// directly in it.
[[nodiscard]] std::filesystem::path stagingDirectory(const std::filesystem::path& container,
                                                     std::string_view sessionIdentifier);

}  // namespace quorla::rpc
