// The list manager's identifier catalogue: its screen, create field, rename sheet, delete and
// destination dialogs, notice, and the builders of its rows and menu entries.
#pragma once

#include <string>
#include <string_view>

#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/IdentifierConcatenation.h"

namespace quorla::ui::ListManagerIdentifiers {

namespace parts {
inline constexpr std::string_view input = "-input";
inline constexpr std::string_view cancel = "-cancel";
inline constexpr std::string_view confirm = "-confirm";
inline constexpr std::string_view menu = "-menu";
inline constexpr std::string_view deleteConfirm = "-delete-confirm";
inline constexpr std::string_view deleteMove = "-delete-move";
}  // namespace parts

inline constexpr std::string_view screen = AppShellIdentifiers::listsScreen;
inline constexpr std::string_view close = AppShellIdentifiers::listsClose;
inline constexpr std::string_view create = AppShellIdentifiers::listsCreate;
inline constexpr std::string_view createName = AppShellIdentifiers::listsCreateName;
inline constexpr std::string_view rename = AppShellIdentifiers::listsRenameName;
inline constexpr std::string_view renameInput =
    identifier_internal::concatenated<rename, parts::input>;
inline constexpr std::string_view renameCancel =
    identifier_internal::concatenated<rename, parts::cancel>;
inline constexpr std::string_view renameConfirm =
    identifier_internal::concatenated<rename, parts::confirm>;
inline constexpr std::string_view menu = identifier_internal::concatenated<screen, parts::menu>;
inline constexpr std::string_view deleteConfirm =
    identifier_internal::concatenated<screen, parts::deleteConfirm>;
inline constexpr std::string_view deleteMove =
    identifier_internal::concatenated<screen, parts::deleteMove>;
inline constexpr std::string_view notice = AppShellIdentifiers::listsNotice;

// "app-shell-list-row-" and the percent-encoded list identifier.
[[nodiscard]] std::string row(std::string_view listID);
// `row` of the same identifier followed by "-menu".
[[nodiscard]] std::string rowMenu(std::string_view listID);
// `menu`, "-" and the key as it is, not encoded.
[[nodiscard]] std::string menuItem(std::string_view key);

}  // namespace quorla::ui::ListManagerIdentifiers
