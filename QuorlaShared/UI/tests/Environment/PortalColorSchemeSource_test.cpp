/*
 * Runs a colour scheme source against a fake settings portal on a private bus, so the desktop's
 * real setting plays no part. The portal holds a value before the source exists; the source
 * reports none until the event loop delivers it, then follows each change. A handler records the
 * scheme at every signal, which checks order as well as the final value.
 */
#include "UI/Environment/PortalColorSchemeSource.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QSignalSpy>

#include "DesktopPortal/testing/FakeSettingsPortal.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/testing/PrivateSessionBus.h"

namespace quorla::ui {
namespace {

using design_tokens::ThemeColorScheme;

TEST(PortalColorSchemeSourceTest, ReadsAndFollowsTheDesktopsSchemeAndAnythingElseIsNone) {
    const auto& bus = secrets::testing::PrivateSessionBus::bare();
    desktop_portal::testing::FakeSettingsPortal portal(bus.address());
    portal.set("org.freedesktop.appearance", "color-scheme", 1U);
    auto connection =
        QDBusConnection::connectToBus(QString::fromStdString(bus.address()), "color-scheme-reader");
    {
        PortalColorSchemeSource source(connection);
        QSignalSpy changes(&source, &PortalColorSchemeSource::colorSchemeChanged);
        std::vector<std::optional<ThemeColorScheme>> seen;
        QObject::connect(&source, &PortalColorSchemeSource::colorSchemeChanged,
                         [&] { seen.push_back(source.colorScheme()); });
        EXPECT_EQ(source.colorScheme(), std::nullopt);

        // The first read must arrive before the changes are sent; it accounts for one signal and
        // the four changes for the rest of the five.
        ASSERT_TRUE(runtime::runUntil([&] { return changes.count() == 1; }));
        portal.change("org.freedesktop.appearance", "color-scheme", 2U);
        portal.change("org.freedesktop.appearance", "color-scheme", 0U);
        portal.change("org.freedesktop.appearance", "color-scheme", 1U);
        // A string where a number is expected counts as no preference, even if it says "dark".
        portal.change("org.freedesktop.appearance", "color-scheme", QString("dark"));
        ASSERT_TRUE(runtime::runUntil([&] { return changes.count() == 5; }));
        EXPECT_EQ(seen, (std::vector<std::optional<ThemeColorScheme>>{
                            ThemeColorScheme::dark, ThemeColorScheme::light, std::nullopt,
                            ThemeColorScheme::dark, std::nullopt}));
    }
    // The inner block has already destroyed the source, so nothing there still uses the connection
    // when its name is dropped.
    QDBusConnection::disconnectFromBus("color-scheme-reader");
}

}  // namespace
}  // namespace quorla::ui
