/*
 * Binds the parameterized CollectionPageWritesSuite to the in-memory store by passing its factory
 * as the one parameter. The constant name "store" suffices because a single parameter cannot
 * clash.
 */
#include "LocalDBModel/testing/SyncStore/Writes/CollectionPageWritesSuite.h"

#include <gtest/gtest.h>

#include "LocalDBModel/testing/SyncStore/InMemorySyncStore.h"

namespace quorla::local_db::testing::collection_page_writes {
namespace {

INSTANTIATE_TEST_SUITE_P(InMemory, CollectionPageWritesSuite,
                         ::testing::Values(InMemorySyncStore::factory()),
                         [](const auto&) { return "store"; });

}  // namespace
}  // namespace quorla::local_db::testing::collection_page_writes
