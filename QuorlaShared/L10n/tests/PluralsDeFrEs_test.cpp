// German, French and Spanish counted texts from three catalogs, at counts that select each
// category of the locale's rule: a form given under the wrong category, or a text still taken
// from en (chosen by en's rule), shows at one of these counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/testing/CountCases.h"

namespace quorla::l10n {
namespace {

// One count and the three texts it gives: a task row's comments, a migrated group's members and
// the notification title of tasks assigned to the user.
struct CountedTextsAtCount {
    std::int64_t count;
    std::string comments;
    std::string members;
    std::string assignedTasks;
};

void expectCountedTexts(AppLocale locale, const std::vector<CountedTextsAtCount>& rows) {
    for (const CountedTextsAtCount& row : rows) {
        SCOPED_TRACE(testing::localeName(locale) + " " + std::to_string(row.count));
        EXPECT_EQ(AppShell::TaskList::commentCountLabel(locale, row.count, std::nullopt),
                  row.comments);
        EXPECT_EQ(LegacyMigration::groupSummary(locale, row.count, std::nullopt), row.members);
        EXPECT_EQ(Shared::Notification::TaskCreated::Multi::title(locale, row.count, std::nullopt),
                  row.assignedTasks);
    }
}

TEST(PluralsDeFrEsTest, GermanTakesOneForOneAndOtherForEveryOtherCount) {
    expectCountedTexts(
        AppLocale::de,
        {
            {1, "1 Kommentar", "1 Mitglied", "🙋 Dir wurde 1 Aufgabe zugewiesen"},
            {-1, "-1 Kommentar", "-1 Mitglied", "🙋 Dir wurde -1 Aufgabe zugewiesen"},
            {0, "0 Kommentare", "0 Mitglieder", "🙋 Dir wurden 0 Aufgaben zugewiesen"},
            {2, "2 Kommentare", "2 Mitglieder", "🙋 Dir wurden 2 Aufgaben zugewiesen"},
            {1000000, "1000000 Kommentare", "1000000 Mitglieder",
             "🙋 Dir wurden 1000000 Aufgaben zugewiesen"},
        });
}

TEST(PluralsDeFrEsTest, FrenchTakesOneForZeroAndManyForWholeMillions) {
    expectCountedTexts(AppLocale::fr,
                       {
                           {0, "0 commentaire", "0 membre", "🙋 0 tâche vous a été attribuée"},
                           {1, "1 commentaire", "1 membre", "🙋 1 tâche vous a été attribuée"},
                           {1000000, "1000000 de commentaires", "1000000 de membres",
                            "🙋 1000000 de tâches vous ont été attribuées"},
                           {3000000, "3000000 de commentaires", "3000000 de membres",
                            "🙋 3000000 de tâches vous ont été attribuées"},
                           {2, "2 commentaires", "2 membres", "🙋 2 tâches vous ont été attribuées"},
                           {1000001, "1000001 commentaires", "1000001 membres",
                            "🙋 1000001 tâches vous ont été attribuées"},
                       });
}

TEST(PluralsDeFrEsTest, SpanishTakesOtherForZeroAndManyForWholeMillions) {
    expectCountedTexts(
        AppLocale::es,
        {
            {1, "1 comentario", "1 miembro", "🙋 Te asignaron 1 tarea"},
            {1000000, "1000000 de comentarios", "1000000 de miembros",
             "🙋 Te asignaron 1000000 de tareas"},
            {0, "0 comentarios", "0 miembros", "🙋 Te asignaron 0 tareas"},
            {2, "2 comentarios", "2 miembros", "🙋 Te asignaron 2 tareas"},
            {1000001, "1000001 comentarios", "1000001 miembros", "🙋 Te asignaron 1000001 tareas"},
        });
}

}  // namespace
}  // namespace quorla::l10n
