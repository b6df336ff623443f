/*
 * Turns a notice key into its localised text in two steps: the key must be in a fixed list, then
 * the catalog must have a text for it. Failing either gives no text.
 */
#include "UI/TaskDetail/TaskDetailCopy.h"

#include <algorithm>
#include <array>

#include "L10n/Catalogs/AppShell/AppShellTranslate.h"

namespace quorla::ui::TaskDetailCopy {
namespace {

// The array's size is deduced, so a new notice needs only its key here and a catalog text under
// the "taskDetail." prefix.
constexpr auto kNoticeKeys = std::to_array<std::string_view>({
    "titleRevertedMessage",
    "autoSaveFailedMessage",
    "pinFailedMessage",
    "statusFailedMessage",
    "deleteFailedMessage",
    "childFailedMessage",
    "scheduleInvalidMessage",
    "reminderUnavailableMessage",
    "recurrenceUnavailableMessage",
    "scheduleFailedMessage",
    "assigneeFailedMessage",
    "linkOpenFailedMessage",
    "readFailedMessage",
    "attachmentDeleteFailedMessage",
    "attachmentSelectionFailedMessage",
    "attachmentUnsupportedFormatMessage",
    "attachmentPrepareFailedMessage",
    "attachmentUploadFailedMessage",
    "attachmentCompleteFailedMessage",
    "attachmentCorruptMessage",
    "attachmentOfflineMissMessage",
    "attachmentStorageFullMessage",
    "attachmentTemporaryFailureMessage",
    "attachmentOpenFailedMessage",
    "attachmentViewerUnavailableMessage",
});

}  // namespace

std::optional<std::string> notice(std::string_view key, l10n::AppLocale locale) {
    // Without this check any other "taskDetail." entry, such as a button label, could be shown as
    // a notice.
    if (std::ranges::find(kNoticeKeys, key) == kNoticeKeys.end()) {
        return std::nullopt;
    }
    // Looked up by key, as the catalog has no text yet for two of them (they then give none).
    const auto text = l10n::AppShell::translate(locale, "taskDetail." + std::string(key), {});
    return text ? std::optional(*text) : std::nullopt;
}

}  // namespace quorla::ui::TaskDetailCopy
