/*
 * Runs the shared ProjectionRebuildSuite on the in-memory store, whose factory is the single
 * parameter; a second parameter would need a name generator that returns distinct names.
 */
#include "LocalDBModel/testing/SyncStore/Writes/ProjectionRebuildSuite.h"

#include <gtest/gtest.h>

#include "LocalDBModel/testing/SyncStore/InMemorySyncStore.h"

namespace quorla::local_db::testing::projection_rebuild {
namespace {

INSTANTIATE_TEST_SUITE_P(InMemory, ProjectionRebuildSuite,
                         ::testing::Values(InMemorySyncStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing::projection_rebuild
