// Runs a font download to its end and tells how it ended.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <variant>

#include <QCoro/QCoroTask>

#include "UIKitText/Fonts/DynamicFontError.h"

namespace quorla::uikit_text {

struct FontDownloadSucceeded {
    bool operator==(const FontDownloadSucceeded&) const = default;
};
struct FontDownloadCancellationError {
    bool operator==(const FontDownloadCancellationError&) const = default;
};

// Success, the font error thrown, or runtime::CancellationError; another exception fails the test.
using FontDownloadOutcome =
    std::variant<FontDownloadSucceeded, DynamicFontError, FontDownloadCancellationError>;

// Drives the event loop until `task` ends.
[[nodiscard]] FontDownloadOutcome outcomeOf(QCoro::Task<void> task);

// For GoogleTest's messages: the case and the status code.
void PrintTo(const DynamicFontError& error, std::ostream* out);

// The names of the entries of `folder`; none when it does not exist.
[[nodiscard]] std::set<std::string> entryNames(const std::filesystem::path& folder);

}  // namespace quorla::uikit_text
