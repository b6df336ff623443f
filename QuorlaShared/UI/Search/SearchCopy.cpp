/*
 * Builds a search result's description from its status and note.
 */
#include "UI/Search/SearchCopy.h"

#include "Domain/Text/NameText.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui::SearchCopy {

std::string description(const app_logic::TaskSearchResult& result, l10n::AppLocale locale) {
    namespace task = l10n::AppShell::Task;
    std::string status =
        result.completed ? task::Status::completed(locale) : task::Status::open(locale);
    // Trimming only decides the branch: a note of blanks gives the status alone, while " milk " is
    // passed on with its spaces.
    if (domain::trimWhitespaceAndLineBreaks(result.note).empty()) {
        return status;
    }
    return task::statusDescription(locale, result.note, status);
}

}  // namespace quorla::ui::SearchCopy
