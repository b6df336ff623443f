/*
 * Checks that C++ and QML get the same identifiers for the batch assignee screen. One test
 * compares the fixed names with the map handed to QML; the other compares the builders on both
 * sides, using an ID with awkward characters.
 */
#include <string>
#include <string_view>

#include <QString>

#include <gtest/gtest.h>

#include "UI/BatchAssignees/BatchAssigneeSelectionIdentifiers.h"
#include "UI/Components/Identifiers.h"

namespace quorla::ui {
namespace {

TEST(BatchAssigneeSelectionIdentifiersTest, TheConstantsAndTheirQmlMapHoldTheScreensIdentifiers) {
    struct Case {
        const char* member;
        std::string_view value;
        const char* expected;
    };
    namespace ids = BatchAssigneeSelectionIdentifiers;
    const Case cases[] = {
        {"screen", ids::screen, "batch-assignees-screen"},
        {"close", ids::close, "batch-assignees-close"},
        {"individualDone", ids::individualDone, "batch-assignees-individual-done"},
        {"inviteMembers", ids::inviteMembers, "batch-assignees-invite-members"},
    };
    const QVariantMap map = Identifiers::batchAssignees();
    // Comparing sizes catches a map entry that has no row here: a fifth key would give 5 against
    // 4. A key missing from the map reads as an empty string and fails in the loop.
    EXPECT_EQ(map.size(), static_cast<qsizetype>(std::size(cases)));
    for (const Case& row : cases) {
        SCOPED_TRACE(row.member);
        EXPECT_EQ(row.value, row.expected);
        EXPECT_EQ(map.value(QString::fromLatin1(row.member)).toString().toStdString(),
                  row.expected);
    }
}

TEST(BatchAssigneeSelectionIdentifiersTest, BuildersAppendTaskAndUserIdentifiersUnencoded) {
    // The space, slash, percent sign and non-ASCII bytes would change under URL encoding, so
    // equality shows that the ID is appended as it is. The bytes are valid UTF-8 and survive the
    // trip through QString.
    const std::string odd = "a b/\xc3\xa9-%";
    namespace ids = BatchAssigneeSelectionIdentifiers;
    EXPECT_EQ(ids::all(odd), "batch-assignees-all-" + odd);
    EXPECT_EQ(ids::task(odd), "batch-assignees-task-" + odd);
    EXPECT_EQ(ids::avatar(odd, "u-1"), "batch-assignees-avatar-" + odd + "-u-1");
    EXPECT_EQ(ids::allAvatar(odd), "batch-assignees-avatar-all-" + odd);

    const QString qmlOdd = QString::fromStdString(odd);
    EXPECT_EQ(Identifiers::batchAssigneesAll(qmlOdd).toStdString(), ids::all(odd));
    EXPECT_EQ(Identifiers::batchAssigneesTask(qmlOdd).toStdString(), ids::task(odd));
    EXPECT_EQ(Identifiers::batchAssigneesAvatar(qmlOdd, QStringLiteral("u-1")).toStdString(),
              ids::avatar(odd, "u-1"));
    EXPECT_EQ(Identifiers::batchAssigneesAllAvatar(qmlOdd).toStdString(), ids::allAvatar(odd));
}

}  // namespace
}  // namespace quorla::ui
