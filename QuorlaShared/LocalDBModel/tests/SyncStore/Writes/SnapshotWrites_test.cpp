/*
 * Instantiates SnapshotWritesSuite with the in-memory store's factory, so its tests are listed
 * under the InMemory prefix and end in the constant parameter name "store".
 */
#include "LocalDBModel/testing/SyncStore/Writes/SnapshotWritesSuite.h"

#include <gtest/gtest.h>

#include "LocalDBModel/testing/SyncStore/InMemorySyncStore.h"

namespace quorla::local_db::testing::snapshot_writes {
namespace {

INSTANTIATE_TEST_SUITE_P(InMemory, SnapshotWritesSuite,
                         ::testing::Values(InMemorySyncStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing::snapshot_writes
