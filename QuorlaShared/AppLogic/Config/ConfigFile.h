// Where the user's and the packager's configuration files are looked for, and their bounded read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::app_logic {

// The value of this process's environment variable `name`; absent when it is unset (an empty
// value is kept: whether it counts is the caller's rule).
[[nodiscard]] std::optional<std::string> environmentValue(const char* name);

// The places of `fileName` in the order they are tried. A non-empty `namedFile` (a file named by
// an environment variable) is the only place: a file named on purpose is never silently replaced
// by another. Otherwise "<xdgConfigHome>/quorla/<fileName>" ("<home>/.config" when xdgConfigHome
// is absent, empty or relative; nothing when home is absent or empty too), then `installedFile`
// unless it is empty, last "<localRunFolder>/<fileName>" when a local run's folder is given
// (LocalRunConfig.h).
[[nodiscard]] std::vector<std::filesystem::path> configFilePlaces(
    const std::optional<std::string>& namedFile, const std::optional<std::string>& xdgConfigHome,
    const std::optional<std::string>& home, const std::filesystem::path& installedFile,
    std::string_view fileName, const std::optional<std::filesystem::path>& localRunFolder);

// "<data folder>/quorla/<fileName>" of the installation `program` belongs to: the data folder is
// found from the program's own folder as the install lays them out (share/ beside bin/), so an
// install put or moved anywhere reads its own files, not those of the prefix it was built for.
[[nodiscard]] std::filesystem::path installedConfigFile(const std::filesystem::path& program,
                                                        std::string_view fileName);
// The same for the running program; empty (no installed file) when its path cannot be read.
[[nodiscard]] std::filesystem::path installedConfigFile(std::string_view fileName);

// The whole text of `file`; none when it cannot be read (a folder included) or holds more than
// `maxBytes`, which is found out without reading more than one byte past the bound.
[[nodiscard]] std::optional<std::string> readBoundedConfigFile(const std::filesystem::path& file,
                                                               std::size_t maxBytes);

}  // namespace quorla::app_logic
