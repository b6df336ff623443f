/*
 * Compares the identifiers offered to QML with the C++ catalogues they mirror. The first test
 * walks whole maps against their catalogue entries, by count and by value. The second calls the
 * functions that build an identifier from an argument and pins the exact text, including how odd
 * characters, negative numbers and unlisted names come out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include <QString>
#include <QVariantMap>

#include "UI/Components/Identifiers.h"
#include "UI/testing/IdentifierCatalogues.h"

namespace quorla::ui {
namespace {

TEST(IdentifiersSingletonTest, EveryMapHoldsEachMemberOfItsCatalogueUnderItsName) {
    // The span does not own its entries, so the catalogue's entries must outlive this table.
    struct CatalogueRow {
        const char* name;
        QVariantMap map;
        std::span<const testing::CatalogueEntry> entries;
    };
    const std::vector<CatalogueRow> rows = {
        {"aiExtraction", Identifiers::aiExtraction(), testing::aiExtractionCatalogueEntries()},
        {"appShell", Identifiers::appShell(), testing::appShellCatalogueEntries()},
        {"stateView", Identifiers::stateView(), testing::stateViewCatalogueEntries()},
        {"taskList", Identifiers::taskList(), testing::taskListCatalogueEntries()},
        {"iosOnly", Identifiers::iosOnly(), testing::iosOnlyCatalogueEntries()},
        {"legacyMigration", Identifiers::legacyMigration(),
         testing::legacyMigrationCatalogueEntries()},
        {"shareTask", Identifiers::shareTask(), testing::shareTaskCatalogueEntries()},
    };
    for (const CatalogueRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The count catches a member the map has and the catalogue lacks; the loop below catches
        // the opposite case and wrong values.
        EXPECT_EQ(static_cast<std::size_t>(row.map.size()), row.entries.size());
        for (const testing::CatalogueEntry& entry : row.entries) {
            // The length is passed along with the pointer, so the member's name need not end in a
            // zero byte.
            const QString member = QString::fromLatin1(entry.member.data(),
                                                       static_cast<qsizetype>(entry.member.size()));
            // A member missing from the map reads as an empty string here, so it fails as a
            // mismatch with its constant.
            EXPECT_EQ(row.map.value(member).toString().toStdString(), std::string(entry.constant))
                << entry.member;
        }
    }
}

TEST(IdentifiersSingletonTest, BuildersAndSetsAnswerAsTheCatalogues) {
    EXPECT_EQ(Identifiers::settingsSection(QStringLiteral("data")),
              QStringLiteral("app-shell-settings-section-data"));
    // Section names are matched by exact case: "data" is known, "Data" is not and yields an empty
    // string instead of a made-up identifier.
    EXPECT_EQ(Identifiers::settingsSection(QStringLiteral("Data")), QString());
    EXPECT_EQ(Identifiers::settingsLocale(QStringLiteral("zh-Hant")),
              QStringLiteral("app-shell-settings-locale-zh-Hant"));
    EXPECT_EQ(Identifiers::settingsTheme(QStringLiteral("system")),
              QStringLiteral("app-shell-settings-theme-system"));
    // Task ids are percent-encoded, so "/" becomes %2F and a space becomes %20.
    EXPECT_EQ(Identifiers::taskRow(QStringLiteral("a/b c")),
              QStringLiteral("app-shell-task-row-a%2Fb%20c"));
    // The emoji is encoded byte by byte from its UTF-8 form, four bytes giving four escapes.
    EXPECT_EQ(Identifiers::workspaceProfileEmojiOption(QStringLiteral("\U0001F600")),
              QStringLiteral("app-shell-workspace-profile-emoji-%F0%9F%98%80"));
    // A negative index is written as it is, so the separator and the minus sign give two hyphens
    // in a row.
    EXPECT_EQ(Identifiers::taskDetailNoteLink(-1),
              QStringLiteral("app-shell-task-detail-note-link--1"));
    EXPECT_EQ(Identifiers::aiExtractionMode(QStringLiteral("file")),
              QStringLiteral("ai-extraction-mode-file"));
    EXPECT_EQ(Identifiers::aiExtractionImageRemove(-1),
              QStringLiteral("ai-extraction-image-remove--1"));
    EXPECT_EQ(Identifiers::aiExtractionCandidate(12), QStringLiteral("ai-extraction-candidate-12"));
    EXPECT_EQ(Identifiers::aiExtractionEditorSubtaskRow(0),
              QStringLiteral("ai-extraction-editor-subtask-row-0"));
    EXPECT_EQ(Identifiers::legacyMigrationSelectMembers(12),
              QStringLiteral("legacy-migration-group-12-select-members"));
    EXPECT_EQ(Identifiers::appStateView(QStringLiteral("x")).value(QStringLiteral("primaryAction")),
              QStringLiteral("x-primary-action"));
    EXPECT_EQ(Identifiers::appInput(QString()).value(QStringLiteral("error")),
              QStringLiteral("-error"));
    // Here the id is joined unencoded, unlike in `taskRow`: the space in "u 1" stays.
    EXPECT_EQ(Identifiers::taskRowAssignee(QStringLiteral("r"), QStringLiteral("u 1")),
              QStringLiteral("r-assignee-u 1"));
    EXPECT_EQ(Identifiers::taskAvatar(QStringLiteral("a")).value(QStringLiteral("text")),
              QStringLiteral("a-text"));
    EXPECT_EQ(Identifiers::settingsAccount().value(QStringLiteral("signOutProgress")),
              QStringLiteral("app-shell-settings-account-sign-out-progress"));
    EXPECT_EQ(Identifiers::settingsAccount().value(QStringLiteral("signOutConfirm")),
              QStringLiteral("app-shell-settings-account-sign-out-confirm"));
    // Adding or removing an account identifier must change this number too.
    EXPECT_EQ(Identifiers::settingsAccount().size(), 7);
}

}  // namespace
}  // namespace quorla::ui
