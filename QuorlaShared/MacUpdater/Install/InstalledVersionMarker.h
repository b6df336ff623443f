// The note an installation leaves for the version it installed: the next start of that version
// tells the user the update was installed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "AppLogic/Config/AppSemanticVersion.h"

namespace quorla::mac_updater {

inline constexpr std::string_view kInstalledVersionMarkerName = "installed-version";

// The version as the marker holds it: "2.0.0", "2.1.0-beta.2" (build metadata is never kept).
[[nodiscard]] std::string installedVersionText(const app_logic::AppSemanticVersion& version);

// Writes the marker into `stateFolder` (which exists) in one step: a file beside it renamed over
// it. Throws std::system_error when it cannot.
void writeInstalledVersionMarker(const std::filesystem::path& stateFolder,
                                 const app_logic::AppSemanticVersion& version);

// Whether the marker names `running`. It is removed as it is read, whatever it names: a marker
// of another version (an installation that did not take, or one left from before) is dropped
// unsaid. Blocking; reads at most a few bytes.
[[nodiscard]] bool takeInstalledVersionMarker(const std::filesystem::path& stateFolder,
                                              const app_logic::AppSemanticVersion& running);

}  // namespace quorla::mac_updater
