/*
 * Shows the real data settings screen in a test window and works it by mouse clicks and
 * application state changes, with consent and cache ports that hold their calls until a test
 * answers them. Appearing reads the consent first and loads the cache once that is answered; the
 * store's state then reaches the rows through the screen model, and failures come out as posted
 * notices. Because nothing is answered by itself, a test can look at the states in between, such
 * as loading, updating and clearing. Most waits run the event loop until a call is pending or a
 * row has changed. The last test leaves the view out and checks the model's usage line alone.
 */
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Settings/Data/SettingsDataScreenModel.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/PostedNotices.h"
#include "UI/testing/Settings/HeldDataSettingsPorts.h"

namespace quorla::ui {
namespace settings_data_screen_test {

using l10n::AppLocale;
using Failure = AttachmentCacheMaintenanceFailure;

// Whole multiples of 1048576, so the line has no fractions: 1048576 shows as 1 MB, 2097152 as 2
// MB, 5242880 as 5 MB and 524288000 as 500 MB.
const AttachmentCacheUsage kUsage{.accountBytesUsed = 2097152,
                                  .accountEntryCount = 3,
                                  .workspaceBytesUsed = 1048576,
                                  .workspaceEntryCount = 1,
                                  .globalBytesUsed = 5242880,
                                  .globalEntryCount = 10,
                                  .capacityBytes = 524288000};
// The workspace's count carries the word for files, in singular or plural; account and device show
// a bare number.
const std::string kUsageLine =
    "Workspace: 1 MB (1 file) · Account: 2 MB (3) · Device: 5 MB of 500 MB (10)";

// This identifier names the switch and, after a failed read of the consent, the retry button that
// stands in its place. The tests look it up again after such a change.
constexpr char kAnalytics[] = "app-shell-settings-product-analytics";
constexpr char kCacheClear[] = "app-shell-settings-attachment-cache-clear";
constexpr char kCacheRetry[] = "app-shell-settings-attachment-cache-retry";

// The visible item below `under` showing `text` (a dialog's buttons lie in the overlay).
QQuickItem* itemWithText(QQuickItem* under, const QString& text) {
    // Depth first: a child is tested before its own children, and the first match wins. An item
    // hidden by an ancestor also counts as not visible, so a closed dialog's buttons are not
    // found.
    for (QQuickItem* child : under->childItems()) {
        if (child->isVisible() && child->property("text").toString() == text) {
            return child;
        }
        if (QQuickItem* found = itemWithText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// The visible item named `identifier`, or null.
QQuickItem* visibleItem(QQuickItem* under, const QString& identifier) {
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == identifier && child->isVisible()) {
            return child;
        }
        if (QQuickItem* found = visibleItem(child, identifier)) {
            return found;
        }
    }
    return nullptr;
}

// The theme's named font as the item's environment has it.
QFont themeFont(QQuickItem* item, const char* name) {
    // The theme is a value type, so its fonts are read through the meta-object from this local
    // copy, which has to live until the read is done. An unknown name yields a default QFont and
    // no error.
    const ThemeValue theme = Env::of(item)->theme();
    const QMetaObject& meta = ThemeValue::staticMetaObject;
    const QVariant fonts = meta.property(meta.indexOfProperty("fonts")).readOnGadget(&theme);
    return fonts.toMap().value(QString::fromLatin1(name)).value<QFont>();
}

class SettingsDataScreenTest : public ::testing::Test {
protected:
    // Closes the screen while the stores are still there; the members' own destruction would come
    // too late for an orderly leave.
    void TearDown() override { closeScreen(); }

    // A null port is allowed and means that there is no cache to maintain. The store must exist
    // before the screen opens, as the model takes a plain pointer to it.
    void showScreen(std::shared_ptr<AttachmentCacheMaintenance> port) {
        data = std::make_unique<SettingsDataStore>(consent, std::move(port));
        openScreen();
    }

    void openScreen() {
        // Kept apart from showScreen so that a test can first bring the store into some state and
        // then open the screen on it. The model holds plain pointers to the store and the notices,
        // and the view gets the model as a property; the fixture owns all of them.
        model = std::make_unique<SettingsDataScreenModel>(data.get(), notices.get());
        QVariantMap properties;
        properties.insert(QStringLiteral("model"), QVariant::fromValue(model.get()));
        scope.showView(QStringLiteral("SettingsDataScreen"), properties, 520, 420);
        ASSERT_NE(scope.view(), nullptr);
        // A page fills its host; the test's host is the window.
        scope.view()->setHeight(420);
    }

    // What leaving the screen does: the view goes, then its model.
    void closeScreen() {
        // The view goes first because its bindings read the model; the other way round they would
        // be left with a destroyed object. The store stays, so a test can look at what leaving did
        // to it.
        if (scope.view() != nullptr) {
            delete scope.view();
        }
        model.reset();
    }

    QQuickItem* content() const { return scope.window().window().contentItem(); }
    // The alert's buttons lie in the window's overlay, beside the page's own "Clear cache". A
    // dialog makes its content when it is first drawn, so a frame comes first.
    QQuickItem* alertButton(const QString& text) const {
        scope.window().renderFrame();
        for (QQuickItem* child : content()->childItems()) {
            // The overlay is recognized by its class name among the direct children of the content
            // item. Null means that there is no overlay or that it shows no such text, which is
            // how the tests see that the alert has closed.
            if (QLatin1String(child->metaObject()->className()) == "QQuickOverlay") {
                return itemWithText(child, text);
            }
        }
        return nullptr;
    }
    QQuickItem* shown(const char* identifier) const {
        return visibleItem(content(), QString::fromLatin1(identifier));
    }
    QString detail() const {
        // Empty both when the line is hidden and when its text is empty; a caller that needs to
        // tell the two apart has to ask shown itself.
        QQuickItem* line = shown("app-shell-settings-attachment-cache-detail");
        return line == nullptr ? QString() : line->property("text").toString();
    }
    bool progressShown() const {
        return shown("app-shell-settings-attachment-cache-progress") != nullptr;
    }
    QString analyticsStatus() const {
        QQuickItem* line = shown("app-shell-settings-product-analytics-status");
        return line == nullptr ? QString() : line->property("text").toString();
    }
    static QString qt(const std::string& text) { return QString::fromStdString(text); }

    // A row that just appeared is placed by the next frame's layout: click where it shows.
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        scope.window().renderFrame();
        // Sends the click to the window at the item's centre in scene coordinates, not to the
        // item. It is delivered as a user's would be, so a disabled control does not react.
        QTest::mouseClick(
            item->window(), Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // Loads the consent (on) and the cache (with `usage`) that the appearance asked for.
    void answerAppearance(const AttachmentCacheLoadOutcome& usage) {
        // The two waits have to come in this order: the cache is not loaded until the consent's
        // read is answered. Cache rows are settled when cacheBusy turns false, whether the usage
        // was a success or a failure.
        ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
        consent->reads.release(true);
        ASSERT_TRUE(runtime::runUntil([this] { return cache->loads.pending() == 1; }));
        cache->loads.release(usage);
        ASSERT_TRUE(runtime::runUntil([this] { return !data->cacheBusy(); }));
    }

    testing::DisplayScopeWindow scope;
    testing::NoticeFixture fixture;
    std::unique_ptr<NoticeStore> notices = fixture.makeStore();
    // Needs the slot of the notice store, and so is declared after it.
    testing::PostedNotices posted{*notices->slot()};
    std::shared_ptr<testing::HeldAnalyticsConsentStore> consent =
        std::make_shared<testing::HeldAnalyticsConsentStore>();
    std::shared_ptr<testing::HeldAttachmentCacheMaintenance> cache =
        std::make_shared<testing::HeldAttachmentCacheMaintenance>();
    // Declared after the ports and before the model: destruction runs backwards, so the model goes
    // before the store it points to.
    std::unique_ptr<SettingsDataStore> data;
    std::unique_ptr<SettingsDataScreenModel> model;
};

TEST_F(SettingsDataScreenTest, AppearingLoadsTheConsentThenTheCacheAndShowsTheirRows) {
    showScreen(cache);
    QQuickItem* toggle = shown(kAnalytics);
    ASSERT_NE(toggle, nullptr);
    // Nothing is known before the read is answered, so the switch shows off and cannot be used;
    // the status line says that it is loading.
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_EQ(analyticsStatus(), qt(l10n::ProductAnalytics::Settings::loading(AppLocale::en)));
    ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
    // Lets all work that is ready run, so that a cache load started too early would be counted.
    // Without it, zero calls would prove nothing.
    runtime::runUntilIdle();
    EXPECT_EQ(cache->loads.calls, 0U);
    EXPECT_EQ(detail(), qt(l10n::AppShell::Settings::attachmentCacheLoading(AppLocale::en)));
    // The cache row already says loading, but its progress appears with the load itself, after the
    // consent's answer.
    EXPECT_FALSE(progressShown());

    consent->reads.release(true);
    ASSERT_TRUE(runtime::runUntil([this] { return cache->loads.pending() == 1; }));
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_EQ(analyticsStatus(), qt(l10n::ProductAnalytics::Settings::enabled(AppLocale::en)));
    EXPECT_TRUE(progressShown());
    // No clear is offered while the cache is loading; the button comes with the figures.
    EXPECT_EQ(shown(kCacheClear), nullptr);
    scope.snapshotEachLook(QStringLiteral("ready"));

    cache->loads.release(AttachmentCacheLoadOutcome{kUsage});
    ASSERT_TRUE(runtime::runUntil([this] { return !progressShown(); }));
    EXPECT_EQ(detail().toStdString(), kUsageLine);
    // Figures are set in the theme's body font; the line without a port uses "meta" instead.
    EXPECT_EQ(shown("app-shell-settings-attachment-cache-detail")->property("font").value<QFont>(),
              themeFont(toggle, "body"));
    ASSERT_NE(shown(kCacheClear), nullptr);
    EXPECT_EQ(shown(kCacheClear)->property("text").toString(),
              qt(l10n::AppShell::Settings::attachmentCacheClearConfirm(AppLocale::en)));
    EXPECT_EQ(shown(kCacheRetry), nullptr);
    EXPECT_EQ(posted.count(), 0U);
    QQuickItem* form = shown("app-shell-settings-data-screen");
    ASSERT_NE(form, nullptr);
    EXPECT_LE(form->width(), 680);
    scope.snapshotEachLook(QStringLiteral("cache-ready"));
}

TEST_F(SettingsDataScreenTest,
       TheSwitchShowsTheStoresValueWhileAChangeIsWrittenAndReportsAFailure) {
    showScreen(cache);
    answerAppearance(AttachmentCacheLoadOutcome{kUsage});
    consent->reads.calls = 0;
    QQuickItem* toggle = shown(kAnalytics);
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->property("checked").toBool());

    click(toggle);
    ASSERT_TRUE(runtime::runUntil([this] { return consent->writes.pending() == 1; }));
    // The click asks the store for the opposite of what it shows: on becomes a write of false.
    EXPECT_EQ(consent->written, std::deque<bool>{false});
    // The write is still held, so the switch stays on: it follows the store's value and is not
    // flipped by the click.
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_EQ(analyticsStatus(), qt(l10n::ProductAnalytics::Settings::loading(AppLocale::en)));
    scope.snapshotEachLook(QStringLiteral("updating"));

    // Disabled: a second click asks nothing.
    click(toggle);
    runtime::runUntilIdle();
    EXPECT_EQ(consent->writes.calls, 1U);
    consent->writes.fail();
    // After a failed write the store reads the consent again, to show what is really in force. The
    // notice is awaited after that read has been answered.
    ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
    consent->reads.release(true);
    ASSERT_TRUE(runtime::runUntil([this] { return posted.count() == 1; }));

    // The read answered true, so the switch is where it was before the click and can be used
    // again.
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_TRUE(toggle->isEnabled());
    const AppNotice notice = posted.all().front();
    EXPECT_EQ(notice.message, l10n::ProductAnalytics::Settings::updateFailed(AppLocale::en));
    EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-task-list-notice");
    EXPECT_EQ(notice.tone, NoticeTone::error);
    EXPECT_EQ(notice.dismissLabel, "Close");

    // The binding came back: the store's next value moves the switch.
    click(toggle);
    // This time the write succeeds, and the switch moves to off. The count of notices stays at
    // one, so a successful change reports nothing.
    ASSERT_TRUE(runtime::runUntil([this] { return consent->writes.pending() == 1; }));
    consent->writes.release();
    ASSERT_TRUE(runtime::runUntil([toggle] { return !toggle->property("checked").toBool(); }));
    EXPECT_EQ(posted.count(), 1U);
}

TEST_F(SettingsDataScreenTest, OpeningOnAFailedConsentOffersARetryAndPostsItsNoticeAtOnce) {
    // The store fails before any screen exists, so the screen has to find the failure in the state
    // and cannot rely on seeing it change.
    data = std::make_unique<SettingsDataStore>(consent, nullptr);
    // A failed change first (revision 1), then a failed read.
    auto change = data->setAnalyticsConsent(true);
    consent->writes.fail();
    ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
    // The read that follows the failed write fails as well, so the change ends without a known
    // value.
    consent->reads.fail();
    runtime::runToCompletion(std::move(change));
    auto load = data->loadAnalyticsConsent();
    consent->reads.fail();
    runtime::runToCompletion(std::move(load));
    // The write failed once, the reads twice. The revision is 1, so it counts failed changes and
    // leaves failed reads out.
    ASSERT_EQ(data->analyticsUpdateFailureRevision(), 1U);
    // Set before opening, so that the notice posted on opening must already be in German.
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::de));

    openScreen();
    // Checked without running the event loop: the notice has to be there when openScreen returns.
    // It is one notice, with the text of the failed read and not of the earlier failed change.
    ASSERT_EQ(posted.count(), 1U);
    EXPECT_EQ(posted.all().front().message,
              l10n::ProductAnalytics::Settings::failed(AppLocale::de));
    EXPECT_EQ(posted.all().front().accessibilityIdentifier, "app-shell-support-notice");

    // The appearance's own read fails too: the same notice again, for the new failure.
    ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
    consent->reads.fail();
    ASSERT_TRUE(runtime::runUntil([this] { return posted.count() == 2; }));
    // Found under the switch's identifier, but with the retry label: the button has taken the
    // switch's place.
    QQuickItem* retry = shown(kAnalytics);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->property("text").toString(),
              qt(l10n::AppShell::Bootstrap::retryLabel(AppLocale::de)));
    // Back to English while the failure still stands. The count of two at the end also shows that
    // a change of language does not post the notice again.
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::en));
    scope.snapshotEachLook(QStringLiteral("analytics-failed"));
    click(shown(kAnalytics));
    ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
    consent->reads.release(false);
    // Looks the item up on each pass, because the identifier passes from the retry button to the
    // switch. The wait ends when the item under it is enabled and the store no longer works on the
    // consent.
    ASSERT_TRUE(runtime::runUntil([this] {
        return shown(kAnalytics) != nullptr && shown(kAnalytics)->isEnabled() &&
               !data->analyticsBusy();
    }));
    EXPECT_FALSE(shown(kAnalytics)->property("checked").toBool());
    EXPECT_EQ(analyticsStatus(), qt(l10n::ProductAnalytics::Settings::disabled(AppLocale::en)));
    EXPECT_EQ(posted.count(), 2U);
}

TEST_F(SettingsDataScreenTest, WithoutAPortTheCacheIsComingSoonAndOffersNothing) {
    showScreen(nullptr);
    ASSERT_TRUE(runtime::runUntil([this] { return consent->reads.pending() == 1; }));
    consent->reads.release(false);
    ASSERT_TRUE(runtime::runUntil([this] { return !data->analyticsBusy(); }));
    // Gives the step after the consent its chance to run, so the checks below see the settled
    // state and not one that is merely early.
    runtime::runUntilIdle();

    EXPECT_EQ(detail(), qt(l10n::AppShell::Settings::pending(AppLocale::en)));
    // The line that tells of something pending is in the smaller-ranked "meta" font, compared with
    // the environment of the switch on the same page.
    EXPECT_EQ(shown("app-shell-settings-attachment-cache-detail")->property("font").value<QFont>(),
              themeFont(shown(kAnalytics), "meta"));
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(shown(kCacheClear), nullptr);
    EXPECT_EQ(shown(kCacheRetry), nullptr);
    EXPECT_EQ(data->attachmentCacheState(),
              AttachmentCacheMaintenanceState{AttachmentCacheMaintenanceState::Unavailable{}});
}

TEST_F(SettingsDataScreenTest, ADamagedCacheIsClearedOnlyThroughTheAlert) {
    showScreen(cache);
    // The cache fails on its first load, so there are no earlier figures to keep: the detail is
    // empty and the clear button turns into the way to recover.
    answerAppearance(AttachmentCacheLoadOutcome{std::unexpected(Failure::indexInvalid)});
    ASSERT_EQ(posted.count(), 1U);
    EXPECT_EQ(posted.all().front().message,
              l10n::AppShell::Settings::attachmentCacheInvalid(AppLocale::en));
    EXPECT_EQ(posted.all().front().accessibilityIdentifier, "app-shell-support-notice");
    EXPECT_EQ(detail(), QString());
    QQuickItem* recover = shown(kCacheClear);
    ASSERT_NE(recover, nullptr);
    EXPECT_EQ(recover->property("text").toString(),
              qt(l10n::AppShell::Settings::attachmentCacheClearToRecover(AppLocale::en)));
    scope.snapshotEachLook(QStringLiteral("failed-without-usage"));

    const QString keep = qt(l10n::AppShell::Settings::attachmentCacheClearCancel(AppLocale::en));
    const QString confirm =
        qt(l10n::AppShell::Settings::attachmentCacheClearConfirm(AppLocale::en));
    // The click opens the alert and clears nothing yet; the alert's buttons become available some
    // frames later, hence the wait.
    click(recover);
    ASSERT_TRUE(runtime::runUntil([&] { return alertButton(keep) != nullptr; }));
    EXPECT_NE(
        alertButton(qt(l10n::AppShell::Settings::attachmentCacheClearDialogTitle(AppLocale::en))),
        nullptr);
    scope.snapshotEachLook(QStringLiteral("clear-alert"));
    click(alertButton(keep));
    // Waits until the alert has gone and the loop is idle before counting, so a clear started by
    // the closing alert would be seen. The view's confirmCacheClear has to be false again.
    ASSERT_TRUE(runtime::runUntil([&] { return alertButton(keep) == nullptr; }));
    runtime::runUntilIdle();
    EXPECT_EQ(cache->clears.calls, 0U);
    EXPECT_FALSE(scope.view()->property("confirmCacheClear").toBool());

    click(shown(kCacheClear));
    ASSERT_TRUE(runtime::runUntil([&] { return alertButton(confirm) != nullptr; }));
    // Confirming is what starts the clear. While it is held, the row shows progress and its text,
    // and the button is gone, so a second clear cannot be asked for from here.
    click(alertButton(confirm));
    ASSERT_TRUE(runtime::runUntil([this] { return cache->clears.pending() == 1; }));
    EXPECT_TRUE(progressShown());
    EXPECT_EQ(detail(), qt(l10n::AppShell::Settings::attachmentCacheClearing(AppLocale::en)));
    EXPECT_EQ(shown(kCacheClear), nullptr);
    EXPECT_FALSE(scope.view()->property("confirmCacheClear").toBool());
    // The clear's answer brings the figures with it, and the line shows them without a further
    // load. The count of notices stays at the one from the failed load.
    cache->clears.release(AttachmentCacheClearOutcome{kUsage});
    ASSERT_TRUE(runtime::runUntil([this] { return detail().toStdString() == kUsageLine; }));
    EXPECT_EQ(posted.count(), 1U);
}

TEST_F(SettingsDataScreenTest, FailedClearsKeepTheirFiguresAndFailedLoadsRetryByLoading) {
    showScreen(cache);
    answerAppearance(AttachmentCacheLoadOutcome{kUsage});
    const QString confirm =
        qt(l10n::AppShell::Settings::attachmentCacheClearConfirm(AppLocale::en));

    click(shown(kCacheClear));
    ASSERT_TRUE(runtime::runUntil([&] { return alertButton(confirm) != nullptr; }));
    click(alertButton(confirm));
    ASSERT_TRUE(runtime::runUntil([this] { return cache->clears.pending() == 1; }));
    EXPECT_EQ(detail(), qt(l10n::AppShell::Settings::attachmentCacheClearing(AppLocale::en)));
    // Compared with the view's environment, as the clearing text uses the same body font as the
    // figures.
    EXPECT_EQ(shown("app-shell-settings-attachment-cache-detail")->property("font").value<QFont>(),
              themeFont(scope.view(), "body"));
    scope.snapshotEachLook(QStringLiteral("clearing"));

    // A failed clear keeps the figures known before it: the line returns to kUsageLine, and the
    // same button now offers to try the clear again.
    cache->clears.release(AttachmentCacheClearOutcome{std::unexpected(Failure::storageFailed)});
    ASSERT_TRUE(runtime::runUntil([this] { return posted.count() == 1; }));
    EXPECT_EQ(posted.all().back().message,
              l10n::AppShell::Settings::attachmentCacheClearFailed(AppLocale::en));
    EXPECT_EQ(detail().toStdString(), kUsageLine);
    ASSERT_NE(shown(kCacheClear), nullptr);
    EXPECT_EQ(shown(kCacheClear)->property("text").toString(),
              qt(l10n::AppShell::Settings::attachmentCacheClearRetry(AppLocale::en)));
    scope.snapshotEachLook(QStringLiteral("failed-with-usage"));

    // A refresh on activation whose load fails: "Try again" loads again.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(runtime::runUntil([this] { return cache->loads.pending() == 1; }));
    // One load for the appearance and one for the activation; the failed clear in between started
    // none.
    EXPECT_EQ(cache->loads.calls, 2U);
    cache->loads.fail();
    ASSERT_TRUE(runtime::runUntil([this] { return posted.count() == 2; }));
    EXPECT_EQ(posted.all().back().message,
              l10n::AppShell::Settings::attachmentCacheFailed(AppLocale::en));
    // After a failed load the retry has its own identifier and the clear button is hidden, unlike
    // after a failed clear, where the clear button itself is the retry.
    QQuickItem* retry = shown(kCacheRetry);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->property("text").toString(),
              qt(l10n::AppShell::Bootstrap::retryLabel(AppLocale::en)));
    EXPECT_EQ(shown(kCacheClear), nullptr);
    click(retry);
    ASSERT_TRUE(runtime::runUntil([this] { return cache->loads.pending() == 1; }));
    // Still the one clear from the start of the test: the retry repeats the load that failed and
    // must never delete files.
    EXPECT_EQ(cache->clears.calls, 1U);
    cache->loads.release(AttachmentCacheLoadOutcome{kUsage});
    ASSERT_TRUE(runtime::runUntil([this] { return !data->cacheBusy(); }));
    EXPECT_EQ(posted.count(), 2U);
}

TEST_F(SettingsDataScreenTest, LeavingEndsThePresentationAndTheStateItAppearsInTriggersNothing) {
    showScreen(cache);
    answerAppearance(AttachmentCacheLoadOutcome{kUsage});
    runtime::runUntilIdle();
    EXPECT_EQ(cache->loads.calls, 1U);

    // An active application staying active is no change to active.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // Becoming inactive must not load. It also makes the later signal to active a real change,
    // which would load if the screen were still listening.
    runtime::runUntilIdle();
    EXPECT_EQ(cache->loads.calls, 1U);

    closeScreen();
    // Leaving puts the cache state back to Idle and drops the figures, although the store itself
    // lives on.
    EXPECT_EQ(data->attachmentCacheState(),
              AttachmentCacheMaintenanceState{AttachmentCacheMaintenanceState::Idle{}});
    // With the screen closed nobody answers the activation, so the count stays at the one load of
    // the appearance.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    runtime::runUntilIdle();
    EXPECT_EQ(cache->loads.calls, 1U);
}

// Works on store and model alone, with no view. The model gets a null notice store, and the loads
// here all succeed.
TEST(SettingsDataScreenModelTest, TheUsageLineCountsInUnitsOf1024AndTheWorkspaceChoosesTheForm) {
    struct Case {
        const char* name;
        AttachmentCacheUsage usage;
        std::string line;
    };
    // The counts become 2 and the bytes stay, so the lines differ in their counts and in the
    // workspace's word: "1 MB (1 file)" against "1 MB (2 files)". Account and device read "(2)"
    // with no word.
    AttachmentCacheUsage two = kUsage;
    two.workspaceEntryCount = 2;
    two.accountEntryCount = 2;
    two.globalEntryCount = 2;
    const Case cases[] = {
        {"one file", kUsage, kUsageLine},
        {"two files", two,
         "Workspace: 1 MB (2 files) · Account: 2 MB (2) · Device: 5 MB of 500 MB (2)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto port = std::make_shared<testing::HeldAttachmentCacheMaintenance>();
        SettingsDataStore data(std::make_shared<testing::HeldAnalyticsConsentStore>(), port);
        SettingsDataScreenModel model(&data, nullptr);
        // The port holds the load, so it is started first, then answered, and then run to its end;
        // waiting for it before the release would never finish.
        auto load = data.loadAttachmentCache();
        port->loads.release(AttachmentCacheLoadOutcome{row.usage});
        runtime::runToCompletion(std::move(load));

        EXPECT_EQ(model.cacheDetail().toStdString(), row.line);
        EXPECT_TRUE(model.cacheDetailBody());
    }
}

}  // namespace settings_data_screen_test
}  // namespace quorla::ui
