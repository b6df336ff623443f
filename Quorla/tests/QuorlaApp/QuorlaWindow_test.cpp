// The application's window, loaded offscreen as the executable loads it and driven by keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "Quorla/QuorlaApp/QuorlaApp.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Startup/BootstrapLoadingStore.h"
#include "UI/testing/DisplaySettingsFixture.h"

namespace quorla::app {
namespace {

// A launch no scene phase ever starts: the window shows loading, and is all there is to see.
AppLaunchComposition neverStarted() {
    return {
        .configureFirebase = [] {},
        .prepareForeground = []() -> QCoro::Task<void> { co_return; },
        .makeEnvironment = []() -> QCoro::Task<std::shared_ptr<AppEnvironment>> {
            throw std::logic_error("the test never starts the launch");
            co_return {};
        },
        .makeAnalytics = [](const std::shared_ptr<AppEnvironment>&)
            -> std::shared_ptr<app_composition::ProductAnalyticsStore> {
            throw std::logic_error("the test never starts the launch");
        },
        .startEnvironment = [](std::shared_ptr<AppEnvironment>) -> QCoro::Task<void> { co_return; },
        .reportFailure = [](std::exception_ptr) {},
    };
}

struct QuorlaWindowTest : ::testing::Test, ui::testing::DisplaySettingsFixture {
    QuorlaApp app{neverStarted()};
    std::unique_ptr<ui::DisplaySettingsStore> settings = makeStore();
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(0);
    std::unique_ptr<ui::BootstrapLoadingStore> loading = ui::BootstrapLoadingStore::create(clock);
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.setInitialProperties(
            {{QStringLiteral("app"), QVariant::fromValue<QObject*>(&app)},
             {QStringLiteral("displaySettings"), QVariant::fromValue<QObject*>(settings.get())},
             {QStringLiteral("bootstrapLoading"), QVariant::fromValue<QObject*>(loading.get())}});
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quorla/App/QuorlaWindow.qml")));
        ASSERT_EQ(engine.rootObjects().size(), 1);
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().front());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

TEST_F(QuorlaWindowTest, TheQuitShortcutAndClosingTheWindowAskForTheProcesssEnd) {
    QSignalSpy requests(&app, &QuorlaApp::terminationRequested);
    // The offscreen platform has no quit keys of its own.
    ASSERT_EQ(QuorlaApp::quitSequences(), QStringList{"Ctrl+Q"});

    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(requests.count(), 1);

    window->close();
    runtime::runUntilIdle();
    EXPECT_EQ(requests.count(), 2);
    // The quit path ends the process; the window stays until then.
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace quorla::app
