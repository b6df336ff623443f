// Folders for tests whose font files Qt registers.
#pragma once

#include <filesystem>

namespace quorla::uikit_text {

// A new empty folder that lasts until the process ends: Qt keeps reading a registered font file,
// so a later test of the same process must never meet one whose folder was already removed.
[[nodiscard]] std::filesystem::path freshFontTestFolder();

}  // namespace quorla::uikit_text
