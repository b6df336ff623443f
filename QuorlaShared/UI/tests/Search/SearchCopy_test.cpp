/*
 * Checks the line under a search result: the status word, followed by the task's note when the
 * note has something visible in it.
 */
#include <string>

#include <gtest/gtest.h>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Search/SearchCopy.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;

TEST(SearchCopyTest, IsTheStatusWordThenTheNoteAsStoredWhenItShowsAnything) {
    struct Case {
        const char* name;
        bool completed;
        std::string note;
        AppLocale locale;
        std::string expected;
    };
    // Blank covers more than ASCII spaces: a note of U+00A0 and U+2028 also leaves the status
    // alone. A note that shows anything is kept whole, so "  buy\n" gives three spaces after the
    // dot, one from the separator and two from the note.
    const Case cases[] = {
        {"open with a note", false, "2 liters", AppLocale::en, "Open · 2 liters"},
        {"completed, blank note", true, " \n", AppLocale::en, "Completed"},
        {"open, empty note", false, "", AppLocale::en, "Open"},
        {"no-break and line separators only", false, "\u00a0\u2028", AppLocale::en, "Open"},
        {"the note is not trimmed", true, "  buy\n", AppLocale::en, "Completed ·   buy\n"},
        {"another locale", false, "x", AppLocale::de,
         l10n::AppShell::Task::statusDescription(
             AppLocale::de, std::string("x"), l10n::AppShell::Task::Status::open(AppLocale::de))},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Only the note and the completed flag vary, so the other fields are fixed fillers.
        const app_logic::TaskSearchResult result{
            .id = "t", .listId = "l", .title = "T", .note = row.note, .completed = row.completed};

        EXPECT_EQ(SearchCopy::description(result, row.locale), row.expected);
    }
}

}  // namespace
}  // namespace quorla::ui
