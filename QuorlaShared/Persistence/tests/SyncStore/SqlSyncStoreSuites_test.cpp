// The sync-store suites on the account driver over a real database file.
#include <gtest/gtest.h>

#include "LocalDBModel/testing/Support/SupportRequestLocalRepositorySuite.h"
#include "LocalDBModel/testing/SyncStore/LocalInitialSyncRepositorySuite.h"
#include "LocalDBModel/testing/SyncStore/Reads/ObservedReadsSuite.h"
#include "LocalDBModel/testing/SyncStore/Reads/TaskListStateSuite.h"
#include "LocalDBModel/testing/SyncStore/UserConfig/UserConfigSyncSuite.h"
#include "LocalDBModel/testing/SyncStore/Writes/CollectionPageWritesSuite.h"
#include "LocalDBModel/testing/SyncStore/Writes/ProjectionRebuildSuite.h"
#include "LocalDBModel/testing/SyncStore/Writes/SnapshotWritesSuite.h"
#include "Persistence/testing/SqlSyncStore.h"
#include "Persistence/testing/SqlUserConfigStore.h"

namespace quorla::local_db::testing {
namespace {

using persistence::testing::SqlSyncStore;

// Gives the last part of each test name, the "store" in Sql/SnapshotWritesSuite.SomeTest/store.
// GoogleTest wants these names unique within one instantiation, so a constant is enough only while
// each list of values holds a single factory; a second factory in a list would need a name of its
// own.
constexpr auto kSqlStoreName = [](const auto&) { return "store"; };

}  // namespace

namespace collection_page_writes {
// The leading colons are needed: inside quorla::local_db::testing a plain testing would find this
// namespace and not GoogleTest's. The prefix Sql can repeat in the instantiations below because
// GoogleTest joins it with the suite's name.
INSTANTIATE_TEST_SUITE_P(Sql, CollectionPageWritesSuite, ::testing::Values(SqlSyncStore::factory()),
                         kSqlStoreName);
}
namespace snapshot_writes {
INSTANTIATE_TEST_SUITE_P(Sql, SnapshotWritesSuite, ::testing::Values(SqlSyncStore::factory()),
                         kSqlStoreName);
}
namespace projection_rebuild {
INSTANTIATE_TEST_SUITE_P(Sql, ProjectionRebuildSuite, ::testing::Values(SqlSyncStore::factory()),
                         kSqlStoreName);
}
namespace observed_reads {
INSTANTIATE_TEST_SUITE_P(Sql, ObservedReadsSuite, ::testing::Values(SqlSyncStore::factory()),
                         kSqlStoreName);
}
namespace task_list_state {
INSTANTIATE_TEST_SUITE_P(Sql, TaskListStateSuite, ::testing::Values(SqlSyncStore::factory()),
                         kSqlStoreName);
}
namespace initial_sync_repository {
INSTANTIATE_TEST_SUITE_P(Sql, LocalInitialSyncRepositorySuite,
                         ::testing::Values(SqlSyncStore::factory()), kSqlStoreName);
}
namespace support_request_summary {
INSTANTIATE_TEST_SUITE_P(Sql, SupportRequestLocalRepositorySuite,
                         ::testing::Values(SqlSyncStore::factory()), kSqlStoreName);
}

namespace user_config_sync {
// This suite runs over a SqlUserConfigStore, so it takes its parameter from that type's factory
// and not from the SqlSyncStore one used above.
INSTANTIATE_TEST_SUITE_P(Sql, UserConfigSyncSuite,
                         ::testing::Values(persistence::testing::SqlUserConfigStore::factory()),
                         kSqlStoreName);
}

}  // namespace quorla::local_db::testing
