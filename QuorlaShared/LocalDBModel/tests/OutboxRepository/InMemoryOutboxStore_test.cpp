/*
 * Runs the shared task and list outbox repository suites against the in-memory store. Each suite
 * gets the store's factory as its single parameter, so a constant test name is enough; a second
 * value would need a distinct name.
 */
#include "LocalDBModel/testing/OutboxRepository/InMemoryOutboxStore.h"

#include <gtest/gtest.h>

#include "LocalDBModel/testing/OutboxRepository/ListOutboxRepositorySuite.h"
#include "LocalDBModel/testing/OutboxRepository/TaskOutboxRepositorySuite.h"

namespace quorla::local_db::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(InMemory, TaskOutboxRepositorySuite,
                         ::testing::Values(InMemoryOutboxStore::factory()),
                         [](const auto&) { return "store"; });
INSTANTIATE_TEST_SUITE_P(InMemory, ListOutboxRepositorySuite,
                         ::testing::Values(InMemoryOutboxStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing
