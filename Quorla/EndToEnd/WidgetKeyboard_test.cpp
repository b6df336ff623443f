// The built quorla-widget on a virtual X server without a window manager, used by the keyboard:
// its window takes the keyboard from a click, and the configuration it opens from its menu takes it
// in turn, so Escape closes that window.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "Quorla/EndToEnd/ScreenReader.h"
#include "Quorla/testing/VirtualDisplay.h"
#include "UI/testing/ProbedProgram.h"

namespace quorla::app::testing {
namespace {

// The one shown window of that name, once shown.
std::optional<QString> shownWindow(const VirtualDisplay& display, const QString& name) {
    std::optional<QString> window;
    (void)ScreenReader::waitUntil(
        [&] {
            const std::vector<QString> shown = display.shownWindowsNamed(name);
            if (shown.size() == 1) {
                window = shown.front();
            }
            return window.has_value();
        },
        60000);
    return window;
}

TEST(WidgetKeyboardTest, TheWidgetTakesTheKeyboardFromAClickAndItsConfigurationFromTheMenu) {
    VirtualDisplay display;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No bus answers: the widget needs none to show that the app is needed.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
    ui::testing::ProbedProgram widget(QStringLiteral(QUORLA_WIDGET_PROGRAM), {}, environment);

    const std::optional<QString> tasks = shownWindow(display, QStringLiteral("Tasks"));
    ASSERT_TRUE(tasks) << widget.errorOutput().toStdString();
    ASSERT_TRUE(display.xdotool({"mousemove", "--window", *tasks, "20", "20", "click", "1"}));
    ASSERT_TRUE(ScreenReader::waitUntil([&] { return display.focusedWindow() == tasks; }, 10000))
        << "a click gives the widget the keyboard";

    // Its menu by the Menu key, and the configuration, its one entry.
    ASSERT_TRUE(display.xdotool({"key", "Menu"}));
    ASSERT_TRUE(widget.waitForItem("widget-menu-configure")) << widget.errorOutput().toStdString();
    ASSERT_TRUE(display.xdotool({"key", "Down", "Return"}));
    const std::optional<QString> configuration =
        shownWindow(display, QStringLiteral("Configure tasks"));
    ASSERT_TRUE(configuration) << widget.errorOutput().toStdString();
    EXPECT_TRUE(
        ScreenReader::waitUntil([&] { return display.focusedWindow() == configuration; }, 10000))
        << "the configuration takes the keyboard as it shows";

    ASSERT_TRUE(display.xdotool({"key", "Escape"}));
    EXPECT_TRUE(ScreenReader::waitUntil(
        [&] { return display.shownWindowsNamed(QStringLiteral("Configure tasks")).empty(); },
        10000))
        << "Escape closes it";
    EXPECT_EQ(display.shownWindowsNamed(QStringLiteral("Tasks")).size(), 1U);
}

}  // namespace
}  // namespace quorla::app::testing
