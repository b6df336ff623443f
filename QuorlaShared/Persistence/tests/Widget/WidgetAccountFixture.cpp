/*
 * Builds the rows that the widget tests start from and reads back what those tests leave.
 * storeAccount writes the user, access, workspace, membership and list rows through the account
 * driver in one transaction. It takes its values from workspaceWith and inbox, so a test can
 * compare a snapshot with a fresh call of the same two builders. scalar and readOutbox go past the
 * driver to the pool and look at the stored rows directly.
 */
#include "Widget/WidgetAccountFixture.h"

#include "Domain/List/ListLogic.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "Persistence/Rows/AccountRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence::testing {

domain::Workspace WidgetAccountFixture::workspaceWith(const std::string& id,
                                                      const std::string& memberId) {
    return domain::makeWorkspace(
        domain::WorkspaceId{id}, domain::WorkspaceKind::shared,
        {domain::testing::membershipOf(memberId, domain::MembershipRole::owner, id)}, "Team", true);
}

domain::List WidgetAccountFixture::inbox() {
    return domain::ListLogic::createList({.id = domain::ListId{"l-1"},
                                          .name = "Inbox",
                                          .orderKey = domain::OrderKey{"O~a"},
                                          .workspaceId = domain::WorkspaceId{"w-1"}})
        .value();
}

void WidgetAccountFixture::storeAccount() {
    const auto workspace = workspaceWith("w-1", "u-1");
    // Writing through the driver can raise the counters of its callbacks, so a test that counts
    // calls has to set them back to zero afterwards.
    driver.transaction([&](local_db::LocalInitialSyncTransaction& transaction) {
        transaction.upsertUser({.id = domain::CanonicalText{"u-1"},
                                .personalWorkspaceId = domain::CanonicalText{"w-1"},
                                .projectionVersion = 1});
        transaction.replaceUserWorkspaceAccess(
            domain::UserId{"u-1"},
            {{.projectionVersion = 1, .userId = {"u-1"}, .workspaceId = {"w-1"}}});
        const auto projection =
            local_db::ProjectionConverter::toWorkspaceProjection(workspace, {1});
        transaction.upsertWorkspace(projection.workspace);
        transaction.replaceMemberships(workspace.id, projection.memberships);
        transaction.upsertList(local_db::ProjectionConverter::toListProjection(inbox(), {1}));
    });
}

local_db::SQLiteValue WidgetAccountFixture::scalar(const std::string& sql) {
    return pool->read([&](SqlConnection& reader) {
        const auto row = reader.fetchOne(sql);
        // No row and a stored NULL give the same result here. A test that must tell them apart
        // selects quote(column), which turns a stored NULL into the text 'NULL'.
        return row ? row->values().front() : local_db::SQLiteValue::null();
    });
}

std::vector<local_db::DecodedTaskOutboxRow> WidgetAccountFixture::readOutbox() {
    const auto rows = pool->read([](SqlConnection& reader) {
        return fetchDecodedRows(reader, "SELECT * FROM outbox ORDER BY sequence ASC", {},
                                decodeTaskOutboxRow);
    });
    std::vector<local_db::DecodedTaskOutboxRow> decoded;
    for (const auto& row : rows) {
        auto entry = local_db::OutboxRowDecoder::decodePendingTaskOutboxRow(row);
        EXPECT_TRUE(entry.has_value());
        // EXPECT_TRUE does not leave the function, so the entry is tested again before it is
        // dereferenced. A refused row is skipped, which makes the result shorter than the table.
        if (entry) {
            decoded.push_back(std::move(*entry));
        }
    }
    return decoded;
}

}  // namespace quorla::persistence::testing
