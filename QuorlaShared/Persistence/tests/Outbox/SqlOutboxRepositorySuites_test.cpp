/*
 * Runs the shared task and list outbox suites against the SQL store. Both receive a factory rather
 * than a finished store, so no database is created while the tests are being registered.
 */
#include <algorithm>
#include <ranges>

#include <gtest/gtest.h>

#include "LocalDBModel/testing/OutboxRepository/ListOutboxRepositorySuite.h"
#include "LocalDBModel/testing/OutboxRepository/TaskOutboxRepositorySuite.h"
#include "Outbox/SqlOutboxStore.h"

namespace quorla::local_db::testing {
namespace {

// A constant name suffix works only while there is one parameter, because GoogleTest needs
// distinct names.
INSTANTIATE_TEST_SUITE_P(Sql, TaskOutboxRepositorySuite,
                         ::testing::Values(persistence::testing::SqlOutboxStore::factory()),
                         [](const auto&) { return "store"; });
INSTANTIATE_TEST_SUITE_P(Sql, ListOutboxRepositorySuite,
                         ::testing::Values(persistence::testing::SqlOutboxStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing
