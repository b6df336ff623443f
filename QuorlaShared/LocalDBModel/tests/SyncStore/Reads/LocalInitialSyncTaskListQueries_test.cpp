/*
 * Runs the shared TaskListStateSuite with the in-memory sync store's factory as its single
 * parameter, so the checks themselves live in the suite.
 */
#include "LocalDBModel/testing/SyncStore/Reads/TaskListStateSuite.h"

#include <gtest/gtest.h>

#include "LocalDBModel/testing/SyncStore/InMemorySyncStore.h"

namespace quorla::local_db::testing::task_list_state {
namespace {

INSTANTIATE_TEST_SUITE_P(InMemory, TaskListStateSuite,
                         ::testing::Values(InMemorySyncStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing::task_list_state
