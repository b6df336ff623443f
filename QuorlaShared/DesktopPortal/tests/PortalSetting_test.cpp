/*
 * Runs a PortalSetting against the fake portal on a private bus, each on its own connection, with
 * the event loop driven until an expected state is reached. The tests rely on the bus keeping the
 * order of messages from one sender: once a later message has been seen, the earlier ones have
 * been handled, so the signal count is final.
 */
#include "DesktopPortal/PortalSetting.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QSignalSpy>

#include "DesktopPortal/testing/FakeSettingsPortal.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/testing/PrivateSessionBus.h"

namespace quorla::desktop_portal {
namespace {

class PortalSettingTest : public ::testing::Test {
protected:
    // Closed by name so that the next test opens a fresh connection.
    void TearDown() override { QDBusConnection::disconnectFromBus(kConnectionName); }

    static constexpr char kConnectionName[] = "portal-setting-reader";
    // Declared before connection_, whose initialiser reads its address.
    const secrets::testing::PrivateSessionBus& bus_ = secrets::testing::PrivateSessionBus::bare();
    QDBusConnection connection_ =
        QDBusConnection::connectToBus(QString::fromStdString(bus_.address()), kConnectionName);
};

TEST_F(PortalSettingTest, AChangeHeardBeforeTheReadAnswersWinsOverTheAnswer) {
    testing::FakeSettingsPortal portal(bus_.address());
    portal.set("org.example.look", "size", 1U);
    portal.holdReads();
    PortalSetting setting(connection_, "org.example.look", "size");
    QSignalSpy received(&setting, &PortalSetting::valueReceived);
    // Waits until the read has found 1 and is held; a change sent sooner could alter what it
    // finds.
    ASSERT_TRUE(runtime::runUntil([&] { return portal.reads() == 1; }));
    EXPECT_FALSE(setting.value().isValid());

    portal.change("org.example.look", "size", 2U);
    ASSERT_TRUE(runtime::runUntil([&] { return setting.value() == QVariant(2U); }));
    // The stale answer goes out before the next change, so it has been heard once that one is.
    portal.answerHeldReads();
    portal.change("org.example.look", "size", 3U);
    ASSERT_TRUE(runtime::runUntil([&] { return setting.value() == QVariant(3U); }));
    // One each for 2 and 3; accepting the stale 1 would make three.
    EXPECT_EQ(received.count(), 2);
}

TEST_F(PortalSettingTest, OnlyItsOwnNamespaceAndKeyAreFollowed) {
    testing::FakeSettingsPortal portal(bus_.address());
    portal.set("org.example.look", "size", 1U);
    PortalSetting setting(connection_, "org.example.look", "size");
    QSignalSpy received(&setting, &PortalSetting::valueReceived);
    ASSERT_TRUE(runtime::runUntil([&] { return setting.value() == QVariant(1U); }));

    // Differs in namespace alone, the next in key alone.
    portal.change("org.example.other", "size", 5U);
    portal.change("org.example.look", "shape", 6U);
    portal.change("org.example.look", "size", QString("large"));
    ASSERT_TRUE(runtime::runUntil([&] { return setting.value() == QVariant(QString("large")); }));
    // The read's 1 and the change to "large"; 5 and 6 went out earlier and added nothing.
    EXPECT_EQ(received.count(), 2);
}

}  // namespace
}  // namespace quorla::desktop_portal
