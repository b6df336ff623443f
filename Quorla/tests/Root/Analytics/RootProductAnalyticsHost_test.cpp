/*
 * Drives the analytics consent prompt from its QML view through RootProductAnalyticsHost to a
 * scripted engine, and checks what comes back. The engine and the data settings' consent store
 * write into one shared log, so a test can check the order of calls across both. The fixture wires
 * the host to a real ProductAnalyticsStore, a notice store on a controllable clock and a display
 * scope that supplies the language. The tests cover a refusal, repeated appearances and an answer
 * the engine fails to store.
 */
#include "Quorla/Root/Analytics/RootProductAnalyticsHost.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppComposition/Analytics/ProductAnalyticsStore.h"
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalog.h"
#include "Quorla/Root/RootNoticeLocale.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Notices/NoticeSlot.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Settings/Data/AnalyticsConsentStore.h"
#include "UI/Settings/Data/SettingsDataStore.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace root_product_analytics_host_test {

using app_logic::AnalyticsConsentMode;
using app_logic::AnalyticsConsentSource;
using app_logic::ResolvedAnalyticsConsent;
using l10n::AppLocale;

// What the engine and the data settings were asked, in order.
using ConsentLog = std::vector<std::string>;

// An engine still at the opt-in region's default, so the store asks for the prompt.
class ConsentScriptedEngine final : public app_logic::ScopedProductAnalytics {
public:
    explicit ConsentScriptedEngine(ConsentLog& log) : log_(log) {}

    QCoro::Task<ResolvedAnalyticsConsent> initialize() override {
        log_.emplace_back("initialize");
        co_return ResolvedAnalyticsConsent{.enabled = false,
                                           .mode = AnalyticsConsentMode::optIn,
                                           .source = AnalyticsConsentSource::regionDefault};
    }
    QCoro::Task<ResolvedAnalyticsConsent> setConsent(bool enabled) override {
        log_.push_back(enabled ? "setConsent(true)" : "setConsent(false)");
        // The call is logged before it is refused, so a failed answer still shows in the log as an
        // attempt.
        if (failing) {
            throw std::runtime_error("engine refused");
        }
        co_return ResolvedAnalyticsConsent{.enabled = enabled,
                                           .mode = AnalyticsConsentMode::optIn,
                                           .source = AnalyticsConsentSource::userChoice};
    }
    // Tracking leaves no entry, so the log holds consent calls alone and can be compared as a
    // whole.
    QCoro::Task<app_logic::ProductAnalyticsTrackResult> track(app_logic::ProductEvent) override {
        co_return app_logic::ProductAnalyticsTrackResult::disabled;
    }
    QCoro::Task<app_logic::ProductAnalyticsTrackResult> track(
        app_logic::ProductEvent, std::shared_ptr<app_logic::ProductAnalyticsEventScope>) override {
        co_return app_logic::ProductAnalyticsTrackResult::disabled;
    }

    bool failing = false;

private:
    ConsentLog& log_;
};

class ConsentLoggedSettings final : public ui::AnalyticsConsentStore {
public:
    explicit ConsentLoggedSettings(ConsentLog& log) : log_(log) {}
    QCoro::Task<bool> read() override {
        log_.emplace_back("loadAnalyticsConsent");
        co_return false;
    }
    QCoro::Task<void> write(bool) override { co_return; }

private:
    ConsentLog& log_;
};

// Searches the visual children depth first and returns the first visible item whose text matches
// exactly, or null. An item without a text property reads as an empty string, so the text looked
// for must not be empty. The texts are localised, so a caller has to pass the label of the
// language on display.
QQuickItem* consentItemWithText(QQuickItem* under, const QString& text) {
    for (QQuickItem* child : under->childItems()) {
        if (child->isVisible() && child->property("text").toString() == text) {
            return child;
        }
        if (QQuickItem* found = consentItemWithText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

class RootProductAnalyticsHostTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so scope can be used here although it is declared
    // after host. The engine has to exist before the store, and the store before the host.
    RootProductAnalyticsHostTest() {
        engine = std::make_shared<ConsentScriptedEngine>(log);
        analytics = app_composition::ProductAnalyticsStore::create(engine);
        host = std::make_unique<RootProductAnalyticsHost>(RootProductAnalyticsHost::Inputs{
            .analytics = analytics,
            .settingsData = &settingsData,
            .notices = notices.get(),
            .noticeLocale = [this] { return rootNoticeLocale(&scope.store()); }});
    }

    // The host's view over the window's content; it appears at once.
    void show() {
        // The Loader sets its source only on completion, because setSource can then hand over host
        // as an initial property and the view never exists without it.
        scope.show(QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: "
                                  "setSource(\"qrc:/qt/qml/Quorla/App/RootProductAnalytics.qml\", "
                                  "{\"host\": root.host}) }"),
                   {{QStringLiteral("host"), QVariant::fromValue(host.get())}}, 480, 360);
    }
    // Finds the prompt by its object name at any depth. The result is null until the view is
    // loaded, so show has to come first.
    [[nodiscard]] QObject* prompt() const {
        return scope.window().root()->findChild<QObject*>(
            QStringLiteral("app-shell-analytics-consent"));
    }
    void clickText(const std::string& text) {
        QQuickItem* button = consentItemWithText(scope.window().window().contentItem(),
                                                 QString::fromStdString(text));
        // A failed ASSERT leaves only this helper: the test is marked as failed but runs on after
        // the call.
        ASSERT_NE(button, nullptr) << text;
        // The click goes to the middle of the button in scene coordinates: for a button of 80 by
        // 30 the point (40, 15) is mapped from the button to the scene.
        QTest::mouseClick(
            button->window(), Qt::LeftButton, {},
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    }

    // Declared first and so destroyed last: the engine and the consent store keep references to
    // it.
    ConsentLog log;
    std::shared_ptr<ConsentScriptedEngine> engine;
    std::shared_ptr<app_composition::ProductAnalyticsStore> analytics;
    ui::SettingsDataStore settingsData{std::make_shared<ConsentLoggedSettings>(log), nullptr};
    ui::testing::NoticeFixture noticeFixture;
    // Made from noticeFixture, which therefore has to be declared above it.
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    std::unique_ptr<RootProductAnalyticsHost> host;
    // Before the host goes: its view lets go of it first.
    ui::testing::DisplayScopeWindow scope;
};

TEST_F(RootProductAnalyticsHostTest, RefusingStoresTheRefusalThenReloadsTheDataSettingsOnce) {
    scope.store().setLocalePreference(ui::DisplayLocalePreference::app(AppLocale::en));
    show();
    ASSERT_TRUE(runtime::runUntil([&] { return prompt()->property("opened").toBool(); }));
    EXPECT_EQ(log, ConsentLog{"initialize"});
    scope.snapshotEachLook(QStringLiteral("consent-prompt"));

    clickText(l10n::ProductAnalytics::Consent::cancelLabel(AppLocale::en));
    // Waiting for three entries shows that the reload came; the idle run after it gives a surplus
    // fourth call the chance to appear before the log is compared.
    ASSERT_TRUE(runtime::runUntil([&] { return log.size() == 3; }));
    runtime::runUntilIdle();
    EXPECT_EQ(log, (ConsentLog{"initialize", "setConsent(false)", "loadAnalyticsConsent"}));
    EXPECT_FALSE(analytics->consentPromptPresented());
    EXPECT_FALSE(prompt()->property("visible").toBool());
    EXPECT_FALSE(notices->activeNotice().has_value());
}

TEST_F(RootProductAnalyticsHostTest, InitialisationStartsOncePerAppearance) {
    host->appeared();
    // A second appearance without a disappearance between them must not start the engine again.
    // Only after disappeared does the next appeared add a second "initialize".
    host->appeared();
    runtime::runUntilIdle();
    EXPECT_EQ(log, ConsentLog{"initialize"});
    host->disappeared();
    host->appeared();
    runtime::runUntilIdle();
    EXPECT_EQ(log, (ConsentLog{"initialize", "initialize"}));
}

TEST_F(RootProductAnalyticsHostTest, AFailedAnswerIsAnErrorNoticeInTheDisplayLanguageAndNoReload) {
    // The language is set before the view is shown, and the button is then looked up by its
    // Japanese label.
    scope.store().setLocalePreference(ui::DisplayLocalePreference::app(AppLocale::ja));
    engine->failing = true;
    show();
    ASSERT_TRUE(runtime::runUntil([&] { return prompt()->property("opened").toBool(); }));

    clickText(l10n::ProductAnalytics::Consent::confirmLabel(AppLocale::ja));
    ASSERT_TRUE(runtime::runUntil([&] { return notices->activeNotice().has_value(); }));
    runtime::runUntilIdle();
    const ui::AppNotice notice = *notices->activeNotice();
    EXPECT_EQ(notice.message, "分析の設定を保存できませんでした。もう一度お試しください。");
    EXPECT_EQ(notice.tone, ui::NoticeTone::error);
    EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-task-list-notice");
    // The store reads the engine's consent back itself; the data settings are not reloaded.
    EXPECT_EQ(log, (ConsentLog{"initialize", "setConsent(true)", "initialize"}));
    // Four seconds.
    noticeFixture.clock->advanceBy(3999);
    runtime::runUntilIdle();
    EXPECT_TRUE(notices->activeNotice().has_value());
    // 3999 + 1 makes 4000 milliseconds: the notice is still there one millisecond before the limit
    // and goes when the limit is reached.
    noticeFixture.clock->advanceBy(1);
    ASSERT_TRUE(runtime::runUntil([&] { return !notices->activeNotice().has_value(); }));
}

}  // namespace root_product_analytics_host_test
}  // namespace quorla::app
