// Texts named by key at run time: logic that produces texts as data hands over a key and its
// placeholder values, and the screen's translate function turns them into the text.
#pragma once

#include <expected>
#include <map>
#include <string>
#include <string_view>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::l10n::AppShell {

// Why a key handed over at run time gives no text.
struct TranslateError {
    enum class Reason {
        // No catalog holds the key.
        unknownKey,
        // A counted key whose count placeholder is missing or not decimal digits.
        noDecimalCount,
    };

    Reason reason;
    std::string key;

    bool operator==(const TranslateError&) const = default;
};

// The text of `key` in `locale`, its "{name}" placeholders filled from `placeholders`; names the
// text does not hold are ignored. An app-shell key ("taskList.menu.delete", "localMCP.listening")
// is its own catalog's; any other key names its catalog first, as the path below the catalogs'
// namespace reads in lower camel case ("workspaceSharing.createInvitationLabel",
// "support.counter"). A counted key takes its form from its count placeholder's value, which must
// be decimal digits with an optional "-"; that text also fills the placeholder. A key no catalog
// holds, or a counted key without a decimal count, is an error for the caller to report; it never
// stops the process.
[[nodiscard]] std::expected<std::string, TranslateError> translate(
    AppLocale locale, std::string_view key, const std::map<std::string, std::string>& placeholders);

}  // namespace quorla::l10n::AppShell
