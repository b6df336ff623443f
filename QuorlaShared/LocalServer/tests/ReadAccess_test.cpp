/*
 * Checks, against a store holding one workspace with the members u1 and u2, which documents a user
 * may read and which collections a user may query.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LocalServer/Documents/ReadAccess.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "LocalServer/testing/SettableServerClock.h"

namespace quorla::local_server {
namespace {

TEST(ReadAccessTest, EachReaderReadsWhatTheRulesGiveItAndNothingElse) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testing::SettableServerClock clock;
    ServerStore store(folder.path().toStdString() + "/s.sqlite3", clock, {});
    // Only w1 is written, so u3 is a member nowhere and w2 has no members.
    store.write([](StoreWriter& writer) {
        testing::writeSharedWorkspace(writer, "w1", {"u1", "u2"});
    });
    struct Case {
        std::string path;
        std::string uid;
        bool allowed;
    };
    // Membership opens only the collections the rules know: u1 is refused "secrets" in its own
    // workspace, and also a path nested below a task. An empty uid stands for a caller who is not
    // signed in, who is refused even the invitation preview that u3 may read.
    const std::vector<Case> cases = {
        {"users/u1", "u1", true},
        {"users/u1", "u2", false},
        {"userConfigs/u1", "u1", true},
        {"userConfigs/u1", "u3", false},
        {"invitationPreviews/abc", "u3", true},
        {"invitationPreviews/abc", "", false},
        {"workspaces/w1", "u2", true},
        {"workspaces/w1", "u3", false},
        {"workspaces/w1/tasks/t1", "u1", true},
        {"workspaces/w1/lists/l1", "u2", true},
        {"workspaces/w1/comments/t1", "u3", false},
        {"workspaces/w1/secrets/s1", "u1", false},
        {"workspaces/w2/tasks/t1", "u1", false},
        {"workspaces/w1/tasks/t1/history/h1", "u1", false},
        {"devices/d1", "u1", false},
    };
    store.read([&](const StoreReader& reader) {
        for (const auto& entry : cases) {
            SCOPED_TRACE(entry.path + " by '" + entry.uid + "'");

            // The parse result is dereferenced unchecked, so a path added to the table has to be
            // well formed.
            EXPECT_EQ(mayReadDocument(reader, entry.uid, *parseDocumentPath(entry.path)),
                      entry.allowed);
        }
        EXPECT_TRUE(mayQueryCollection(reader, "u2", *parseCollectionPath("workspaces/w1/tasks")));
        EXPECT_FALSE(mayQueryCollection(reader, "u3", *parseCollectionPath("workspaces/w1/tasks")));
        // A user's own document can be read by its path, yet the collection around it cannot be
        // queried, and the same holds for invitation previews.
        EXPECT_FALSE(mayQueryCollection(reader, "u1", *parseCollectionPath("users")));
        EXPECT_FALSE(mayQueryCollection(reader, "u1", *parseCollectionPath("invitationPreviews")));
    });
}

}  // namespace
}  // namespace quorla::local_server
