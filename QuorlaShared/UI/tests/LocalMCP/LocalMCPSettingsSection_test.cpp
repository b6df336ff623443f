// The local MCP settings section offscreen over a real lifecycle controller on a free loopback
// port, its availability kept by the root's rule; its copy buttons read back from the clipboard
// and its guide link through a recording opener.
#include <memory>
#include <optional>
#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QHostAddress>
#include <QImage>
#include <QMimeData>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "AppComposition/LocalMCP/LocalMCPCallGate.h"
#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"
#include "AppComposition/LocalMCP/LocalMCPLimitValues.h"
#include "AppComposition/testing/FakeLocalMCPExecute.h"
#include "AppComposition/testing/FakeLocalMCPQuotaPreferences.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/LocalMCP/LocalMCPSettingsAvailability.h"
#include "UI/LocalMCP/LocalMCPSettingsStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Environment/RecordingURLOpener.h"

namespace quorla::ui {
namespace local_mcp_settings_section_test {

using app_composition::LocalMCPLifecycleController;
using app_composition::LocalMCPPhase;
using l10n::AppLocale;

// Runs the settings section against a real controller and reads back what the user would see and
// copy. The fixture takes a free port, builds the controller on it, and builds the store from the
// controller's endpoint and phase. From then on each phase change goes through `refresh()` into
// the store, and the QML reads the store through `Env.localMCPSettings`. Tests call `show()`
// before they look anything up, and set a look first where the text matters. Teardown stops the
// controller while the store it reports to is still alive.
const QString kStatusValue = QStringLiteral("app-shell-local-mcp-status-value");
const QString kURL = QStringLiteral("app-shell-local-mcp-url");
const QString kClaudeCode = QStringLiteral("app-shell-local-mcp-claude-code");
const QString kCodex = QStringLiteral("app-shell-local-mcp-codex");
const QString kGuide = QStringLiteral("app-shell-open-ai-connection-guide");

// A loopback port nothing listened on a moment ago.
std::uint16_t localMCPSectionFreePort() {
    // Port 0 lets the system pick an unused port. The probe closes when it goes out of scope,
    // which leaves the number free for the controller, or for a test that wants to occupy it
    // first.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

// The section in a column as wide as the window, over a controller whose phase reaches the store
// as the root passes it on: after each start and on every change.
class LocalMCPSettingsSectionTest : public ::testing::Test {
protected:
    LocalMCPSettingsSectionTest() {
        // The store is the connection's context object, so the connection ends with the store.
        // `refresh()` reads the controller's current phase and takes nothing from the signal.
        QObject::connect(controller.get(), &LocalMCPLifecycleController::phaseChanged, &store,
                         [this] { refresh(); });
    }
    ~LocalMCPSettingsSectionTest() override {
        // The order matters: stopping can still change the phase, and `refresh()` dereferences the
        // controller, so the controller is reset only once the stop has completed. Sleepers left
        // on the fake clock are then cancelled, and the last run of the loop lets whatever that
        // wakes finish before the members go.
        runtime::runToCompletion(controller->stop());
        controller.reset();
        clock->cancelSleepers();
        runtime::runUntilIdle();
    }

    void refresh() { store.setAvailability(localMCPSettingsAvailability(controller->phase())); }
    // Refreshes once more after the start completes, so the store matches the final phase whatever
    // was signalled on the way.
    void start() {
        runtime::runToCompletion(controller->start());
        refresh();
    }
    // With `withStore` false the section gets a null settings object, while the opener is passed
    // as usual.
    void show(bool withStore = true) {
        scope.show(QStringLiteral("ColumnLayout { width: parent.width\n"
                                  "  Env.localMCPSettings: root.settings\n"
                                  "  Env.urlOpener: root.opener\n"
                                  "  LocalMCPSettingsSection { objectName: \"section\" } }"),
                   {{QStringLiteral("settings"),
                     QVariant::fromValue<QObject*>(withStore ? &store : nullptr)},
                    {QStringLiteral("opener"), QVariant::fromValue<QObject*>(&opener)}},
                   480, 760);
        scope.window().renderFrame();
    }
    // Renders a frame first so that the lookup sees the scene after the latest store or look
    // change.
    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    // A missing item gives a null string, which differs from each non-empty text the tests expect,
    // so absence shows up as a failed comparison and not a crash.
    [[nodiscard]] QString text(const QString& identifier) const {
        QQuickItem* found = item(identifier);
        return found == nullptr ? QString() : found->property("text").toString();
    }
    [[nodiscard]] QString endpoint() const {
        return QStringLiteral("http://127.0.0.1:%1/mcp").arg(port);
    }
    // The three blocks' values and the guide, which no availability changes.
    void expectBlocksShown() const {
        EXPECT_EQ(text(kURL + QStringLiteral("-value")), endpoint());
        EXPECT_EQ(text(kClaudeCode + QStringLiteral("-value")),
                  QStringLiteral("claude mcp add --transport http quorla ") + endpoint());
        EXPECT_EQ(text(kCodex + QStringLiteral("-value")),
                  QStringLiteral("[mcp_servers.quorla]\nurl = \"%1\"").arg(endpoint()));
        EXPECT_EQ(testing::shownCount(scope.window(), kGuide), 1);
        EXPECT_EQ(text(kGuide), QStringLiteral("How to use"));
    }

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    app_composition::testing::FakeLocalMCPExecute execute;
    std::uint16_t port = localMCPSectionFreePort();
    // Members are built in declaration order: the controller needs `clock`, `execute` and `port`
    // above it, and the store below reads the controller's endpoint and phase. Moving one of them
    // across the controller breaks that.
    std::unique_ptr<LocalMCPLifecycleController> controller = LocalMCPLifecycleController::create(
        port,
        std::make_shared<app_composition::LocalMCPCallGate>(
            std::make_shared<app_composition::testing::FakeLocalMCPQuotaPreferences>(),
            [] { return std::optional<std::string>(); },
            [](const std::string&) { return app_composition::defaultLocalMCPLimitValues(); },
            [] { return std::int64_t{0}; }, execute.execute()),
        clock);
    LocalMCPSettingsStore store{controller->endpoint(),
                                localMCPSettingsAvailability(controller->phase())};
    testing::RecordingURLOpener opener;
    testing::DisplayScopeWindow scope;
};

TEST_F(LocalMCPSettingsSectionTest, AListeningServerShowsItsAddressAndSetUpLines) {
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    show();
    // A stopped controller maps to the listening availability, so the text is the same before and
    // after the start. The phase assertion that follows is what proves the server really started.
    EXPECT_EQ(text(kStatusValue), QStringLiteral("Listening")) << "stopped, before the start";
    start();
    ASSERT_EQ(controller->phase(), LocalMCPPhase::listening);

    EXPECT_EQ(text(kStatusValue), QStringLiteral("Listening"));
    EXPECT_EQ(text(QStringLiteral("app-shell-local-mcp-url-copy")),
              QStringLiteral("Copy connection URL"));
    expectBlocksShown();
    QQuickItem* codex = item(kCodex + QStringLiteral("-value"));
    EXPECT_TRUE(codex->property("readOnly").toBool());
    EXPECT_TRUE(codex->property("selectByMouse").toBool());
    EXPECT_GT(codex->height(), codex->property("font").value<QFont>().pointSizeF())
        << "both lines shown";
    scope.snapshotEachLook(QStringLiteral("local-mcp-section-listening"));
}

TEST_F(LocalMCPSettingsSectionTest, APortTakenElsewhereIsAConflictWithTheBlocksUnchanged) {
    // Holds the port for the whole test, so the controller's own attempt to listen on it fails.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, port));
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    show();
    // Spying begins before the start, so the single change counted below covers all refreshes the
    // start causes, including the explicit one at its end.
    QSignalSpy changes(&store, &LocalMCPSettingsStore::availabilityChanged);
    start();
    ASSERT_EQ(controller->phase(), LocalMCPPhase::portConflict);

    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(text(kStatusValue), QStringLiteral("Stopped: another app is using the port"));
    expectBlocksShown();
    refresh();
    store.setAvailability(LocalMCPSettingsAvailability::portConflict);
    EXPECT_EQ(changes.count(), 1) << "the availability it holds notifies nothing";
    scope.snapshotEachLook(QStringLiteral("local-mcp-section-conflict"));

    // No `refresh()` is called here, so the new text can only have come through the `phaseChanged`
    // connection. The holder still has the port, yet the conflict is no longer shown once the
    // controller is stopped.
    runtime::runToCompletion(controller->stop());
    EXPECT_EQ(text(kStatusValue), QStringLiteral("Listening"));
}

TEST_F(LocalMCPSettingsSectionTest, EachCopyButtonLeavesItsValueAloneOnTheClipboard) {
    scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
    show();
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QString& block : {kURL, kClaudeCode, kCodex}) {
        SCOPED_TRACE(block.toStdString());
        // Puts an image on the clipboard before each click. A copy that only added text beside the
        // existing content would leave the image there and fail the last check of the loop.
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        clipboard->setImage(image);
        ASSERT_TRUE(clipboard->mimeData()->hasImage());

        testing::clickIdentified(scope.window(), block + QStringLiteral("-copy"));
        runtime::runUntilIdle();

        EXPECT_EQ(clipboard->text(), text(block + QStringLiteral("-value")));
        EXPECT_FALSE(clipboard->mimeData()->hasImage()) << "the image is replaced";
    }
    // The Codex block was copied last. Comparing it with a literal, and not with the displayed
    // text, shows that the line break and the quotes reach the clipboard intact.
    EXPECT_EQ(clipboard->text(),
              QStringLiteral("[mcp_servers.quorla]\nurl = \"%1\"").arg(endpoint()));
}

TEST_F(LocalMCPSettingsSectionTest, TheGuideOpensThePageOfTheLanguageShown) {
    scope.setLook({"en-XA", AppLocale::enXA, design_tokens::ThemeColorScheme::light});
    show();
    testing::clickIdentified(scope.window(), kGuide);
    // The section is not shown again between the clicks, so the second click proves that the link
    // follows a language change in place.
    scope.setLook({"ja", AppLocale::ja, design_tokens::ThemeColorScheme::light});
    testing::clickIdentified(scope.window(), kGuide);

    // The pseudo-locale opens the English page and Japanese the page without a language segment,
    // in click order. A click that opened two pages or none would also change this list.
    EXPECT_EQ(opener.opened, (std::vector<QUrl>{QUrl(QStringLiteral("https://example.com/en/ai")),
                                                QUrl(QStringLiteral("https://example.com/ai"))}));
}

TEST_F(LocalMCPSettingsSectionTest, WithoutAStoreTheSectionIsEmptyAndHasNoHeight) {
    show(false);
    // The section itself still exists without a store, found by the `objectName` given in
    // `show()`; only its content and height are gone.
    QQuickItem* section = item(QStringLiteral("section"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->height(), 0);
    EXPECT_EQ(testing::shownCount(scope.window(), kGuide), 0);
    EXPECT_EQ(testing::shownCount(scope.window(), kStatusValue), 0);
}

}  // namespace local_mcp_settings_section_test
}  // namespace quorla::ui
