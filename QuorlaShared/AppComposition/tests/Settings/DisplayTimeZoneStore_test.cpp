#include "AppComposition/Settings/DisplayTimeZoneStore.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace quorla::app_composition {
namespace {

TEST(DisplayTimeZoneStoreTest, SignalsOnlyARealChangeOfTheZone) {
    DisplayTimeZoneStore store("Europe/Berlin");
    QSignalSpy changes(&store, &DisplayTimeZoneStore::identifierChanged);

    store.setIdentifier("Europe/Berlin");
    store.setIdentifier("Asia/Tokyo");

    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store.identifier(), "Asia/Tokyo");
    EXPECT_EQ(store.identifierText(), "Asia/Tokyo");
}

}  // namespace
}  // namespace quorla::app_composition
