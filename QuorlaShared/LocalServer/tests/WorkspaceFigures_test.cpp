// What a workspace document publishes beside the workspace: the AI extraction limits, and a usage
// of nothing in the month it was first written, which the server keeps as it finds it; the bytes a
// start counts.
#include "LocalServer/Rules/WorkspaceFigures.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FirestoreContract/Documents/WorkspaceAIExtractionUsageField.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/Documents/WorkspaceLimitsField.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/SettableServerClock.h"

namespace quorla::local_server {
namespace {

using domain::WorkspaceAIExtractionUsage;

// 2026-01-31T23:59:59Z and 2026-02-01T00:00:00Z, in microseconds since 1970.
constexpr std::int64_t kLastSecondOfJanuary = 1'769'903'999'000'000;
constexpr std::int64_t kFirstOfFebruary = 1'769'904'000'000'000;

// Works on a store in a temporary folder with no server running. Account bootstrap makes the
// workspace document, the figures are written to it inside store writes, and `published` reads it
// back through the client's parser.
class WorkspaceFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        store = std::make_unique<ServerStore>(
            std::filesystem::path(folder.path().toStdString()) / "server.sqlite3", clock,
            StoreLimits{});
        // The workspace has to exist before `publish`, as the figures are added to its document.
        workspaceId = testing::bootstrapAccountOf(*store, "u1").workspaceId;
    }

    void publish() {
        store->write([&](StoreWriter& writer) {
            publishWorkspaceFigures(writer, domain::WorkspaceId{workspaceId}, settings);
        });
    }

    // Empty both when the document is missing and when it does not parse, so figures the client
    // could not read fail a test just as missing ones do.
    [[nodiscard]] std::optional<firestore::WorkspaceSnapshot> published() const {
        std::optional<firestore::WorkspaceSnapshot> snapshot;
        store->read([&](const StoreReader& reader) {
            if (const auto stored = reader.document("workspaces/" + workspaceId)) {
                if (auto parsed = firestore::parseWorkspaceDocument(workspaceId, stored->body)) {
                    snapshot = std::move(parsed->entity);
                }
            }
        });
        return snapshot;
    }

    // The folder and the clock are declared before the store and so outlive it: the database is
    // closed before its folder is removed.
    QTemporaryDir folder;
    // Starts in the last second of a month, so a move of one second is enough to bring the next
    // one.
    testing::SettableServerClock clock{kLastSecondOfJanuary};
    LocalServerSettings settings;
    std::unique_ptr<ServerStore> store;
    std::string workspaceId;
};

TEST_F(WorkspaceFiguresTest, TheMonthsUsageOfNothingStandsBesideTheMonthlyLimits) {
    publish();

    const auto snapshot = published();
    ASSERT_TRUE(snapshot.has_value());
    namespace Key = domain::WorkspaceLimitKey;
    EXPECT_EQ(snapshot->limits.finite(Key::aiTextMonthlyCount), kServerAITextMonthlyCount);
    EXPECT_EQ(snapshot->limits.finite(Key::aiImageMonthlyCount), kServerAIImageMonthlyCount);
    EXPECT_EQ(snapshot->aiExtractionUsage,
              (WorkspaceAIExtractionUsage{
                  .month = "2026-01", .textMonthlyCount = 0, .imageMonthlyCount = 0}));
}

TEST_F(WorkspaceFiguresTest, AUsageTheDocumentHoldsIsKeptAndOneThatDoesNotReadIsWrittenAnew) {
    publish();
    // Replaces one field and writes the rest back as read. `put` is handed the whole body, so the
    // limits and the workspace's own fields have to be in it.
    const auto writeUsage = [&](firestore::FirestoreValue usage) {
        store->write([&](StoreWriter& writer) {
            const std::string path = "workspaces/" + workspaceId;
            firestore::FirestoreMap body = writer.document(path)->body;
            body.set(std::string(firestore::kWorkspaceAIExtractionUsageKey), std::move(usage));
            writer.put(path, body);
        });
    };
    const WorkspaceAIExtractionUsage three{
        .month = "2026-01", .textMonthlyCount = 3, .imageMonthlyCount = 1};
    writeUsage(firestore::FirestoreValue{firestore::workspaceAIExtractionUsageFieldValue(three)});
    // The clock now stands in February while the stored usage is January's. Publishing must still
    // keep it: a new month alone does not reset the count.
    clock.set(kFirstOfFebruary);

    publish();
    EXPECT_EQ(published()->aiExtractionUsage, three);

    // A string stands where a usage is expected, so it cannot be read and is replaced by a usage
    // of nothing, in the month the clock shows now, 2026-02.
    writeUsage(firestore::FirestoreValue{std::string("three")});
    publish();
    EXPECT_EQ(published()->aiExtractionUsage,
              (WorkspaceAIExtractionUsage{
                  .month = "2026-02", .textMonthlyCount = 0, .imageMonthlyCount = 0}));
}

// The stored 500 bytes are a sum no count of the tasks (which hold no attachment) gives: where the
// start counts, it shows.
TEST_F(WorkspaceFiguresTest, AStartCountsTheBytesOnlyInADocumentThatKeepsNoSum) {
    struct Case {
        const char* name;
        bool publishesFigures;
        std::int64_t bytes;
    };
    const Case cases[] = {
        {"a sum kept beside the published limits stands", true, 500},
        {"a document of a server that published no figures is counted", false, 0},
    };
    // Both rounds use the same document. The `publish` at the start of each puts the limits in
    // place, so a round does not depend on what the one before it left.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        publish();
        store->write([&](StoreWriter& writer) {
            const std::string path = "workspaces/" + workspaceId;
            firestore::FirestoreMap body = writer.document(path)->body;
            body.set("attachmentBytesUsed", firestore::FirestoreValue{std::int64_t{500}});
            // Without the limits the document looks like one that never had figures, which is how
            // the refresh decides whether to count. Here 500 is then replaced by the counted 0;
            // with the limits left in, 500 stands.
            if (!each.publishesFigures) {
                body.remove(firestore::kWorkspaceLimitsKey);
            }
            writer.put(path, body);
        });

        // A write of its own, so the refresh meets the edited document as already stored, as a
        // start would.
        store->write([&](StoreWriter& writer) {
            refreshWorkspaceFigures(writer, domain::WorkspaceId{workspaceId}, settings);
        });

        const auto snapshot = published();
        ASSERT_TRUE(snapshot.has_value());
        EXPECT_EQ(snapshot->attachmentBytesUsed, each.bytes);
        // Holds in both rounds: the refresh also puts back the limits that the second one removed.
        EXPECT_EQ(snapshot->limits, serverWorkspaceLimits(settings));
    }
}

}  // namespace
}  // namespace quorla::local_server
