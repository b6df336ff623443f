// The application's window, loaded offscreen as the executable loads it and driven by keyboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "DesignTokens/Colors/ThemePalettes.h"
#include "DesignTokens/ThemeMode.h"
#include "Quorla/QuorlaApp/QuorlaApp.h"
#include "Quorla/QuorlaApp/StartupFolders.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Navigation/WindowPlacement.h"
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
            // The co_return that follows makes this lambda a coroutine, so the exception is kept
            // in the returned task and surfaces when that task is awaited.
            throw std::logic_error("the test never starts the launch");
            co_return {};
        },
        .makeAnalytics = [](const std::shared_ptr<AppEnvironment>&)
            -> std::shared_ptr<app_composition::ProductAnalyticsStore> {
            // This factory is a plain function, not a coroutine, so the exception leaves the call
            // itself.
            throw std::logic_error("the test never starts the launch");
        },
        .startEnvironment = [](std::shared_ptr<AppEnvironment>) -> QCoro::Task<void> { co_return; },
        .reportFailure = [](std::exception_ptr) {},
    };
}

// Member order matters here. Initializers run from top to bottom, so the clock exists before the
// loading store and the folder before the path inside it. Destruction runs the other way: the
// engine and its window go first, while the app, settings, loading store and placement they were
// handed as raw pointers still live.
struct QuorlaWindowTest : ::testing::Test, ui::testing::DisplaySettingsFixture {
    std::unique_ptr<QuorlaApp> app = std::make_unique<QuorlaApp>(neverStarted());
    std::unique_ptr<ui::DisplaySettingsStore> settings = makeStore();
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(0);
    std::unique_ptr<ui::BootstrapLoadingStore> loading = ui::BootstrapLoadingStore::create(clock);
    QTemporaryDir folder;
    std::filesystem::path placementFile =
        std::filesystem::path(folder.path().toStdString()) / "window.ini";
    std::unique_ptr<ui::WindowPlacement> placement;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    // A fatal assertion in load() during SetUp makes GoogleTest skip the test body, so a test does
    // not begin with a null window.
    void SetUp() override { load(); }

    // Loads the window as the executable does, over what the placement file holds.
    void load() {
        // Replacing the placement while an engine still runs would leave its window pointing at a
        // deleted object, so a second load() has to follow unload().
        placement = std::make_unique<ui::WindowPlacement>(placementFile, "main", clock,
                                                          ui::WindowPlacement::availableScreens());
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Initial properties reach the root object as it is created, so they have to be set before
        // load(). The engine does not take ownership of these objects.
        engine->setInitialProperties(
            {{QStringLiteral("app"), QVariant::fromValue<QObject*>(app.get())},
             {QStringLiteral("displaySettings"), QVariant::fromValue<QObject*>(settings.get())},
             {QStringLiteral("placement"), QVariant::fromValue<QObject*>(placement.get())},
             {QStringLiteral("bootstrapLoading"), QVariant::fromValue<QObject*>(loading.get())}});
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Quorla/App/QuorlaWindow.qml")));
        // A QML error leaves the list of root objects empty instead of throwing, so a broken
        // window is caught here.
        ASSERT_EQ(engine->rootObjects().size(), 1);
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().front());
        ASSERT_NE(window, nullptr);
        // The window must be shown and then active before a test types into it, because shortcuts
        // answer in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Closes the window as the executable's exit does: the window, then its placement.
    void unload() {
        // The engine owns its root objects, so this deletes the window and leaves the raw pointer
        // dangling until it is cleared below.
        engine.reset();
        window = nullptr;
        placement.reset();
    }
};

TEST_F(QuorlaWindowTest, TheQuitShortcutAndClosingTheWindowAskForTheProcesssEnd) {
    QSignalSpy requests(app.get(), &QuorlaApp::terminationRequested);
    // The offscreen platform has no quit keys of its own.
    ASSERT_EQ(QuorlaApp::quitSequences(), QStringList{"Ctrl+Q"});

    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(requests.count(), 1);

    window->close();
    runtime::runUntilIdle();
    // The spy's count is cumulative: one request from the shortcut and one from closing.
    EXPECT_EQ(requests.count(), 2);
    // The quit path ends the process; the window stays until then.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(QuorlaWindowTest, OpensWhereAndAsLargeAsItWasLeft) {
    // The temporary folder is new for each test, so no stored size exists yet and the window opens
    // at its default.
    EXPECT_EQ(window->size(), QSize(960, 760)) << "the first start";
    // The person moves and resizes it; the platform reports each change a turn later, and the
    // placement writes once the window has stayed put.
    window->setPosition(30, 40);
    window->resize(700, 520);
    // The fake clock moves only when told to, so every poll advances it by a whole quiet period.
    // Whichever turn brings the platform's report, a later poll lets the write fall due. The
    // condition reads the file rather than the window, and waits for both position and size.
    EXPECT_TRUE(runtime::runUntil([this] {
        clock->advanceBy(ui::WindowPlacement::kQuietMilliseconds);
        return ui::WindowPlacement::storedPosition(placementFile, "main") == QPoint(30, 40) &&
               ui::WindowPlacement::storedSize(placementFile, "main") == QSize(700, 520);
    }));
    // Dropping the engine and placement means the next load() can know the geometry only from the
    // file.
    unload();

    load();

    EXPECT_EQ(window->size(), QSize(700, 520));
    EXPECT_EQ(window->position(), QPoint(30, 40));
}

// The item of `identifier` among `item` and the items below it; null when there is none.
QQuickItem* itemNamed(QQuickItem* item, const QString& identifier) {
    if (item->objectName() == identifier) {
        return item;
    }
    // The search is depth first and follows childItems(), the visual tree, rather than QObject
    // ownership. With duplicate names the first one met wins.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = itemNamed(child, identifier)) {
            return found;
        }
    }
    return nullptr;
}

// The window's picture, written as "<Suite>.<Test>-<name>.png" into $QUORLA_UI_SNAPSHOTS when
// set, for a person to look at.
QImage snapshot(QQuickWindow& window, const QString& name) {
    const QImage picture = window.grabWindow();
    const QString folder = qEnvironmentVariable("QUORLA_UI_SNAPSHOTS");
    // An unset variable and an empty one both read as an empty string, and then nothing is
    // written.
    if (!folder.isEmpty()) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QDir().mkpath(folder);
        const QString path =
            QDir(folder).filePath(QStringLiteral("%1.%2-%3.png")
                                      .arg(QString::fromUtf8(test->test_suite_name()),
                                           QString::fromUtf8(test->name()), name));
        // A failed save is reported without ending the function, so the caller still gets its
        // picture. A repeated call with the same name in one test writes to the same path.
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }
    return picture;
}

// The expected background comes from the design tokens, so a changed palette does not need a
// changed test.
QColor canvasOf(design_tokens::ThemeColorScheme scheme) {
    const design_tokens::RGBAColor color =
        design_tokens::colors(scheme, design_tokens::SurfacePalette::neutral)
            .color(design_tokens::SemanticColorTokenPath::surfaceCanvas);
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue));
}

TEST_F(QuorlaWindowTest, AFolderFailureSitsOnTheAppsCanvasAndOffersToTryAgain) {
    // SetUp has already loaded a window over the default app. It must go before that app is
    // replaced, since its QML holds a raw pointer to it.
    unload();
    AppLaunchComposition recipe = neverStarted();
    recipe.startupFailure =
        std::make_exception_ptr(StartupFolderError("/home/a/.config/q", "Read-only file system"));
    // Preparing the folders throws the same error as the preset failure, so the texts expected
    // below fit either source.
    recipe.prepareFolders = [] {
        throw StartupFolderError("/home/a/.config/q", "Read-only file system");
    };
    app = std::make_unique<QuorlaApp>(std::move(recipe));
    load();
    // The scene phase sets the launch going, and the failure shows up in state() some turns later.
    app->setScenePhase(Qt::ApplicationActive);
    ASSERT_TRUE(runtime::runUntil([this] { return app->state() == "failed"; }));
    const auto shownText = [this](const char* identifier) {
        QQuickItem* item = itemNamed(window->contentItem(), QString::fromLatin1(identifier));
        // A missing item and a hidden one both give an empty string, which matches none of the
        // expected texts. isVisible() also accounts for hidden parents.
        return item != nullptr && item->isVisible() ? item->property("text").toString() : QString();
    };

    struct Case {
        const char* name;
        design_tokens::ThemeMode mode;
        design_tokens::ThemeColorScheme scheme;
    };
    for (const Case& row :
         {Case{"light", design_tokens::ThemeMode::light, design_tokens::ThemeColorScheme::light},
          Case{"dark", design_tokens::ThemeMode::dark, design_tokens::ThemeColorScheme::dark}}) {
        SCOPED_TRACE(row.name);
        settings->setThemeMode(row.mode);
        // The repaint follows the mode change at a later turn, so the picture is taken again until
        // its corner pixel matches. rgb() compares eight bits per channel, which leaves out the
        // finer rounding of the token values. With snapshots on, the last picture saved is the one
        // that matched.
        ASSERT_TRUE(runtime::runUntil([&] {
            return snapshot(*window, QString::fromLatin1(row.name)).pixelColor(4, 4).rgb() ==
                   canvasOf(row.scheme).rgb();
        })) << "the window's corner is "
            << window->grabWindow().pixelColor(4, 4).name().toStdString() << ", not the canvas "
            << canvasOf(row.scheme).name().toStdString();

        EXPECT_EQ(shownText("app-shell-bootstrap-state-message"),
                  "Quorla can’t write to one of its folders. Make that folder writable, then click "
                  "Try again.");
        EXPECT_EQ(shownText("app-shell-bootstrap-state-details"),
                  "Quorla can’t write to the folder /home/a/.config/q: Read-only file system");
        EXPECT_EQ(shownText("app-shell-bootstrap-state-primary-action"), "Try again");
    }
}

}  // namespace
}  // namespace quorla::app
