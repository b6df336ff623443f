// The application group's folder, shared by the three executables of one user.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Runtime/BundleInfo.h"

namespace quorla::runtime {

// The group identifier named by `info`, as stored (untrimmed). Absent when the key is missing or
// not text, blank once white space and line breaks are trimmed, or still holding an unexpanded
// build variable ("$(").
[[nodiscard]] std::optional<std::string> appGroupIdentifier(const BundleInfo& info);

// `<root>/<identifier>/`. Absent when the identifier is not one plain path segment (empty, ".",
// "..", or holding "/" or NUL), so no identifier reaches outside the root.
[[nodiscard]] std::optional<std::filesystem::path> appGroupContainer(
    const std::filesystem::path& root, std::string_view identifier);

// Where group containers live for this user: the generic data location.
[[nodiscard]] std::filesystem::path appGroupContainersRoot();

}  // namespace quorla::runtime
