/*
 * Runs the shared ObservedReadsSuite with the in-memory sync store's factory as its single
 * parameter, so the checks themselves live in the suite.
 */
#include "LocalDBModel/testing/SyncStore/Reads/ObservedReadsSuite.h"

#include <gtest/gtest.h>

#include "LocalDBModel/testing/SyncStore/InMemorySyncStore.h"

namespace quorla::local_db::testing::observed_reads {
namespace {

INSTANTIATE_TEST_SUITE_P(InMemory, ObservedReadsSuite,
                         ::testing::Values(InMemorySyncStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing::observed_reads
