/*
 * Drives BootstrapScreenModel without a view: tests report appearance, locale changes and button
 * presses by calling the model directly. The state comes in through setState, while an attempt
 * runs through the retry callback, here a fake call that stays pending until the test answers it.
 * Answers reach waiting calls oldest first, which lets a test finish an overtaken attempt before
 * the current one. An attempt that ends ready calls onReady only if it is still the latest and the
 * screen has not been left. Support and store actions are observed through the recorded opener,
 * the navigation list and the notice store.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "AppLogic/Bootstrap/BootstrapState.h"
#include "AppLogic/Config/PublicServiceURLs.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "AppLogic/testing/Bootstrap/BootstrapPrinting.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Startup/BootstrapScreenModel.h"
#include "UI/testing/Environment/RecordingURLOpener.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::ui {
namespace bootstrap_screen_model_test {

using app_logic::BootstrapFailureReason;
using app_logic::BootstrapResult;
using app_logic::BootstrapRetryReason;
using app_logic::BootstrapState;
using l10n::AppLocale;
using runtime::runUntilIdle;

// Wraps a result in the state that a finished bootstrap has, so tables and answers can be written
// in terms of results.
BootstrapState completed(BootstrapResult result) {
    return BootstrapState{BootstrapState::Completed{std::move(result)}};
}

const BootstrapState kLoading{BootstrapState::Loading{}};
const BootstrapState kReady = completed(BootstrapResult::ready("u1"));
const BootstrapState kOffline =
    completed(BootstrapResult::retryable(BootstrapRetryReason::offline));

// Only the store address varies between tests; the minimum version is fixed because none of them
// looks at it.
BootstrapState blocked(std::string storeUrl) {
    return completed(BootstrapResult::blocked(
        {.minimumSupportedAppVersion = "2.0.0", .storeUrl = std::move(storeUrl)}));
}

// An action's label, or none when the model offers none.
std::optional<std::string> label(const QVariant& action) {
    if (!action.isValid()) {
        return std::nullopt;
    }
    // An action travels as a variant map with a label and a disabled flag. The flag is checked
    // here, so each test that reads the label of an offered action also checks that it is enabled.
    const QVariantMap fields = action.toMap();
    EXPECT_EQ(fields.value(QStringLiteral("disabled")), QVariant(false)) << "never disabled";
    return fields.value(QStringLiteral("label")).toString().toStdString();
}

// Gives each test a wired model that is not yet shown and has no automatic start. A test sets
// state and options first, then calls appear, since appearing is what can begin an attempt.
class BootstrapScreenModelTest : public ::testing::Test {
protected:
    // Member initialisers have run by now, so the callbacks can capture the fixture. The model
    // gets plain pointers to the notices and the opener, which are declared before it and
    // therefore destroyed after it.
    BootstrapScreenModelTest() {
        model->setRetry([this](runtime::CancellationToken) { return retries.call(); });
        model->setOnReady([this] { ++readies; });
        model->setNotices(notices.get());
        model->setUrlOpener(&opener);
    }

    ~BootstrapScreenModelTest() override {
        // The model goes first, so attempts that end now have no screen to report to. Failing the
        // waiting calls lets their coroutines finish, and running the loop completes them while
        // the fixture's members still exist.
        model.reset();
        retries.failWaiting(std::make_exception_ptr(runtime::CancellationError()));
        runUntilIdle();
    }

    // The model as the view reports it shown in `locale`, its first tasks begun.
    void appear(AppLocale locale = AppLocale::en) {
        model->appeared(locale);
        runUntilIdle();
    }

    app_logic::testing::FakeAsyncCall<BootstrapState> retries{"retry"};
    testing::NoticeFixture noticeFixture;
    std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore();
    testing::RecordingURLOpener opener;
    std::unique_ptr<BootstrapScreenModel> model = std::make_unique<BootstrapScreenModel>();
    int readies = 0;
};

// Ready keeps the loading copy without buttons. A retry is offered where another attempt may help,
// so invalid request and configuration show the error copy with support alone, and a blocked start
// has the store button as its only action.
TEST_F(BootstrapScreenModelTest, EachStateShowsItsCopyAndActions) {
    using Copy = BootstrapScreenCopy;
    struct Case {
        const char* name;
        BootstrapState state;
        Copy copy;
        std::optional<std::string> primary;
        std::optional<std::string> secondary;
    };
    const std::string retry = "Try again";
    const std::string support = "Contact support";
    const std::vector<Case> cases = {
        {"loading", kLoading, Copy::loading, std::nullopt, std::nullopt},
        {"ready", kReady, Copy::loading, std::nullopt, std::nullopt},
        {"offline", kOffline, Copy::offline, retry, support},
        {"service unavailable",
         completed(BootstrapResult::retryable(BootstrapRetryReason::serviceUnavailable)),
         Copy::error, retry, support},
        {"blocked", blocked("https://example.com/store"), Copy::updateRequired, "Open store",
         std::nullopt},
        {"authentication unavailable",
         completed(BootstrapResult::failed(BootstrapFailureReason::authenticationUnavailable)),
         Copy::error, retry, support},
        {"authentication rejected",
         completed(BootstrapResult::failed(BootstrapFailureReason::authenticationRejected)),
         Copy::error, retry, support},
        {"invalid request",
         completed(BootstrapResult::failed(BootstrapFailureReason::invalidRequest)), Copy::error,
         std::nullopt, support},
        {"configuration", completed(BootstrapResult::failed(BootstrapFailureReason::configuration)),
         Copy::error, std::nullopt, support},
    };
    // The locale is reported once, before the rows, because the expected labels are English.
    // Automatic starts are off, so walking through the states runs no attempt.
    model->appeared(AppLocale::en);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        model->setState(row.state);

        EXPECT_EQ(model->copy(), row.copy);
        EXPECT_EQ(label(model->primaryAction()), row.primary);
        EXPECT_EQ(label(model->secondaryAction()), row.secondary);
    }
}

// Reporting German over the offline state gives the first change. Repeating the same state and
// locale adds none. Moving to service unavailable keeps both labels but swaps the offline copy for
// the error copy, which makes the second.
TEST_F(BootstrapScreenModelTest, LabelsFollowTheReportedLocaleAndNotifyOnlyOnAChange) {
    model->setState(kOffline);
    QSignalSpy changes(model.get(), &BootstrapScreenModel::presentationChanged);
    appear(AppLocale::de);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(label(model->primaryAction()), l10n::AppShell::Bootstrap::retryLabel(AppLocale::de));

    model->setState(kOffline);
    model->localeChanged(AppLocale::de);
    EXPECT_EQ(changes.count(), 1);

    model->setState(
        completed(BootstrapResult::retryable(BootstrapRetryReason::serviceUnavailable)));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(BootstrapScreenModelTest, ShownItRunsOneAttemptAndItsReadyCallsOnReadyOnce) {
    model->setStartsAutomatically(true);

    appear();
    ASSERT_EQ(retries.count(), 1u);
    retries.answer(kReady);
    runUntilIdle();

    EXPECT_EQ(readies, 1);
    EXPECT_EQ(retries.count(), 1u);
    // An attempt's answer goes to onReady and not into the model's state. The owner passes a new
    // state in through setState, which this test never does, so the state stays loading.
    EXPECT_EQ(model->state(), kLoading) << "the screen never changes its state";
}

// Offline is a valid end of an attempt, but onReady is reserved for ready. The new state would
// reach the screen by way of setState.
TEST_F(BootstrapScreenModelTest, AnAttemptEndingInAnotherStateCallsNothing) {
    model->setStartsAutomatically(true);
    appear();

    retries.answer(kOffline);
    runUntilIdle();

    EXPECT_EQ(readies, 0);
}

TEST_F(BootstrapScreenModelTest, ALanguageChangeDuringAnAttemptStartsAnotherAndOnlyItCounts) {
    model->setStartsAutomatically(true);
    appear(AppLocale::en);

    model->localeChanged(AppLocale::fr);
    runUntilIdle();
    ASSERT_EQ(retries.count(), 2u);
    // This answers the first attempt, which still waits although the language change has replaced
    // it. Its ready must be ignored; the next answer belongs to the second attempt and counts.
    retries.answer(kReady);
    runUntilIdle();
    EXPECT_EQ(readies, 0) << "the first attempt was overtaken";
    retries.answer(kReady);
    runUntilIdle();

    EXPECT_EQ(readies, 1);
}

// A second press is not blocked while the first attempt runs: both calls are made, and the later
// one takes over. Two ready answers therefore give one onReady.
TEST_F(BootstrapScreenModelTest, OfTwoQuickRetriesOnlyTheSecondCanCallOnReady) {
    model->setState(kOffline);
    appear();
    ASSERT_EQ(retries.count(), 0u) << "no automatic attempt";

    model->primaryTriggered();
    runUntilIdle();
    model->primaryTriggered();
    runUntilIdle();
    ASSERT_EQ(retries.count(), 2u);
    retries.answer(kReady);
    runUntilIdle();
    EXPECT_EQ(readies, 0);
    retries.answer(kReady);
    runUntilIdle();

    EXPECT_EQ(readies, 1);
}

// Automatic attempts and presses share one order of attempts. The automatic call is the first and
// the press makes the second, so the first ready is dropped even though no press had been made
// when that attempt began.
TEST_F(BootstrapScreenModelTest, ARetryDuringAnAutomaticAttemptDecidesAndTheLateReadyIsDropped) {
    model->setStartsAutomatically(true);
    model->setState(kOffline);
    appear();

    model->primaryTriggered();
    runUntilIdle();
    ASSERT_EQ(retries.count(), 2u);
    retries.answer(kReady);
    runUntilIdle();
    EXPECT_EQ(readies, 0) << "the automatic attempt is no longer the latest";
    retries.answer(kReady);
    runUntilIdle();

    EXPECT_EQ(readies, 1);
}

// Leaving raises the attempt generation by one without starting an attempt. The pending attempt
// then belongs to an older generation, so its ready is dropped when it arrives.
TEST_F(BootstrapScreenModelTest, LeavingDuringAnAttemptDropsItsReady) {
    model->setStartsAutomatically(true);
    appear();
    const std::uint64_t generation = model->attemptGeneration();

    model->disappeared();
    retries.answer(kReady);
    runUntilIdle();

    EXPECT_EQ(readies, 0);
    EXPECT_EQ(model->attemptGeneration(), generation + 1);
}

// The attempt's own work (a sign-in on the network, say) hears of it and can end early.
TEST_F(BootstrapScreenModelTest, LeavingOrGoingCancelsTheRunningAttemptsToken) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "the model goes" : "the screen is left");
        auto screen = std::make_unique<BootstrapScreenModel>();
        std::optional<runtime::CancellationToken> given;
        // The fixture's own retry ignores its token, so this test builds a separate model whose
        // retry keeps a copy. The copy still reports cancellation after the model is gone.
        screen->setRetry([&given, this](runtime::CancellationToken token) {
            given = token;
            return retries.call();
        });
        screen->setStartsAutomatically(true);
        screen->appeared(AppLocale::en);
        runUntilIdle();
        ASSERT_TRUE(given.has_value());
        ASSERT_FALSE(given->isCancelled());

        if (destroyed) {
            screen.reset();
        } else {
            screen->disappeared();
        }

        EXPECT_TRUE(given->isCancelled());
        // The fake call was not given the token and keeps waiting after the cancellation. It is
        // answered here, since otherwise it would be the oldest waiting call in the next pass;
        // this also resumes an attempt whose model has already been left or destroyed.
        retries.answer(kReady);
        runUntilIdle();
    }
}

// The screen is shown, so the locale change would start an attempt if automatic starts were on.
// With them off, the press makes the first call, and its ready still reaches onReady.
TEST_F(BootstrapScreenModelTest, WithoutAutomaticStartsOnlyTryAgainRunsAnAttempt) {
    model->setState(kOffline);
    appear();
    model->localeChanged(AppLocale::ja);
    runUntilIdle();
    EXPECT_EQ(retries.count(), 0u);

    model->primaryTriggered();
    runUntilIdle();
    ASSERT_EQ(retries.count(), 1u);
    retries.answer(kReady);
    runUntilIdle();

    EXPECT_EQ(readies, 1);
}

// Automatic starts are on, but appeared was never called, so a locale change alone must not reach
// the retry callback.
TEST_F(BootstrapScreenModelTest, ALanguageChangeWhileNotShownStartsNothing) {
    model->setStartsAutomatically(true);

    model->localeChanged(AppLocale::fr);
    runUntilIdle();

    EXPECT_EQ(retries.count(), 0u);
}

// Support has an order of preference: the host's action, then the navigation, then a mail link.
// Both of the first two are set here, and only the host's may run.
TEST_F(BootstrapScreenModelTest, TheHostsSupportActionRunsAloneWhenThereIsOne) {
    int supports = 0;
    std::vector<app_logic::RouteSupportSource> navigations;
    model->setOnSupport([&supports] { ++supports; });
    model->setSupportNavigation(SupportNavigationAction(
        [&navigations](app_logic::RouteSupportSource source) { navigations.push_back(source); }));
    model->setState(kOffline);
    appear();

    model->secondaryTriggered();

    EXPECT_EQ(supports, 1);
    EXPECT_TRUE(navigations.empty());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(notices->activeNotice(), std::nullopt);
}

// With no host action set, the navigation is next in line and receives bootstrapError as the
// source. The opener stays unused, because mail is only the last resort.
TEST_F(BootstrapScreenModelTest, WithoutAHostActionTheSupportNavigationOpensTheRequest) {
    std::vector<app_logic::RouteSupportSource> navigations;
    model->setSupportNavigation(SupportNavigationAction(
        [&navigations](app_logic::RouteSupportSource source) { navigations.push_back(source); }));
    model->setState(completed(BootstrapResult::failed(BootstrapFailureReason::configuration)));
    appear();

    model->secondaryTriggered();

    EXPECT_EQ(navigations, std::vector<app_logic::RouteSupportSource>{
                               app_logic::RouteSupportSource::bootstrapError});
    EXPECT_TRUE(opener.opened.empty());
}

// With neither a host action nor a navigation, support tries a mailto link. The opener records the
// link even when it refuses it, so both the attempt and the resulting notice can be checked.
TEST_F(BootstrapScreenModelTest, ARefusedMailLinkPostsOneErrorNoticeNamingTheAddress) {
    const std::string address = app_logic::PublicServiceURLs::supportEmail();
    opener.accepts = false;
    model->setState(kOffline);
    appear();

    model->secondaryTriggered();

    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.front(), QUrl(QString::fromStdString("mailto:" + address)));
    const std::optional<AppNotice> notice = notices->activeNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message,
              "Couldn’t open your email app. Please email " + address + " directly.");
    EXPECT_EQ(notice->dismissLabel, "Close");
    EXPECT_EQ(notice->tone, NoticeTone::error);
    EXPECT_EQ(notice->accessibilityIdentifier, "app-shell-support-notice");
    // The duration is read from the slot's displaying state. std::get_if gives null when the slot
    // is in any other state, hence the check before it is used.
    const auto* displaying = std::get_if<NoticeDisplaying>(&notices->slot()->state());
    ASSERT_NE(displaying, nullptr);
    EXPECT_EQ(displaying->current.duration, 8000);
}

// The notice text and its dismiss label must both come from the locale passed to appear, here
// German, and not from a default.
TEST_F(BootstrapScreenModelTest, TheMailFallbackSpeaksTheLanguageOfItsRendering) {
    opener.accepts = false;
    model->setState(kOffline);
    appear(AppLocale::de);

    model->secondaryTriggered();

    ASSERT_TRUE(notices->activeNotice());
    EXPECT_EQ(notices->activeNotice()->message,
              l10n::AppShell::Support::unavailableMessage(AppLocale::de));
    EXPECT_EQ(notices->activeNotice()->dismissLabel,
              l10n::AppShell::Support::dismissLabel(AppLocale::de));
}

// The opener keeps its initial setting here instead of refusing. One link is recorded and nothing
// is posted, so a notice means a refused link and not merely a press.
TEST_F(BootstrapScreenModelTest, AnAcceptedMailLinkShowsNoNotice) {
    model->setState(kOffline);
    appear();

    model->secondaryTriggered();

    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(notices->activeNotice(), std::nullopt);
}

TEST_F(BootstrapScreenModelTest, OpenStoreHandsOnlyAnOpenableStorePageToTheOpener) {
    appear();
    model->setState(blocked("https://example.com/store"));
    model->primaryTriggered();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.front(), QUrl(QStringLiteral("https://example.com/store")));

    // The count stays at 1, left by the valid page above, so an address that got through would
    // raise it to 2. The button remains although its press has no effect with these addresses.
    for (const char* text : {"", "ht tp://x", "file:///etc/passwd"}) {
        SCOPED_TRACE(text);
        model->setState(blocked(text));

        model->primaryTriggered();

        EXPECT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(label(model->primaryAction()), "Open store") << "the button stays";
    }
}

}  // namespace bootstrap_screen_model_test
}  // namespace quorla::ui
