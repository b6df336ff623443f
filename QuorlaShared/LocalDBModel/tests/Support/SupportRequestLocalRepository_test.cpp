/*
 * Runs the SupportRequestLocalRepositorySuite tests against the in-memory sync store, whose
 * factory is the single parameter value; the lambda gives that parameter the readable name
 * "store".
 */
#include "LocalDBModel/testing/Support/SupportRequestLocalRepositorySuite.h"

#include <gtest/gtest.h>

#include "LocalDBModel/testing/SyncStore/InMemorySyncStore.h"

namespace quorla::local_db::testing::support_request_summary {
namespace {

INSTANTIATE_TEST_SUITE_P(InMemory, SupportRequestLocalRepositorySuite,
                         ::testing::Values(InMemorySyncStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing::support_request_summary
