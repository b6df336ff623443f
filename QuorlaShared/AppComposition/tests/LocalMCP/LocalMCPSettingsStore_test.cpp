/*
 * Checks that the settings store signals a new availability but not a repeated one, and keeps the
 * endpoint it was built with.
 */
#include "AppComposition/LocalMCP/LocalMCPSettingsStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorla::app_composition {
namespace {

TEST(LocalMCPSettingsStoreTest, KeepsItsEndpointAndNotifiesOnlyARealChange) {
    LocalMCPSettingsStore store(QStringLiteral("http://127.0.0.1:18871/mcp"),
                                LocalMCPSettingsAvailability::listening);
    QSignalSpy changes(&store, &LocalMCPSettingsStore::availabilityChanged);

    // The value from the constructor already counts as the current one.
    store.setAvailability(LocalMCPSettingsAvailability::listening);
    EXPECT_EQ(changes.count(), 0);
    store.setAvailability(LocalMCPSettingsAvailability::portConflict);
    store.setAvailability(LocalMCPSettingsAvailability::portConflict);

    // Three calls, one signal: only the first portConflict differed.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store.availability(), LocalMCPSettingsAvailability::portConflict);
    EXPECT_EQ(store.endpoint(), QStringLiteral("http://127.0.0.1:18871/mcp"));
}

}  // namespace
}  // namespace quorla::app_composition
