// The announcements host over the environment's real announcements store, its feed served by a
// stub HTTP server on 127.0.0.1, and a real configuration store whose sends the test answers.
#include "Quorla/Root/Settings/RootAnnouncementsHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "AppComposition/testing/ScriptedUserConfigUpdateClient.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/UserConfigPendingState.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::app {
namespace {

using runtime::runToCompletion;
using runtime::runUntil;
using runtime::runUntilIdle;

// The last part of the path is the language, so the Japanese test registers ja.json beside it.
constexpr char kAnnouncementsFeedPath[] = "/announcements/v1/apple/en.json";
constexpr char kAnnouncementsFeed[] =
    R"({"announcements":[{"id":"a","publishedAt":"2024-01-01T00:00:00Z","title":"A","body":"a"}]})";

class RootAnnouncementsHostTest : public ::testing::Test {
protected:
    // Stub answer, clock and language are set before any test shows the screen, so the first
    // refresh already sees all three.
    void SetUp() override {
        feed_.respondTo(kAnnouncementsFeedPath, {.status = 200, .body = kAnnouncementsFeed});
        // Half a millisecond past a whole second: the instant keeps the fraction.
        harness_.clock().setNowMilliseconds(1'700'000'000'123.5);
        host_ = std::make_unique<RootAnnouncementsHost>(*environment_);
        host_->setLocale(l10n::AppLocale::en);
    }

    void TearDown() override {
        // The host goes first because it was built over the environment. Sends still waiting are
        // then failed while the store that awaits them exists, and the last run of the loop lets
        // what they resumed come to an end.
        host_.reset();
        updates_.failWaiting();
        store_.reset();
        environment_.reset();
        runUntilIdle();
    }

    // Feed requests so far.
    [[nodiscard]] std::size_t fetches() const { return feed_.requests().size(); }

    // A configuration store of "u1", started, published in the environment.
    void publishStore() {
        // The client is a member of the fixture, so it is handed over in a shared pointer whose
        // deleter does nothing; the store must not outlive it. The pending state starts from an
        // empty secure store.
        store_ = std::make_unique<app_composition::UserConfigStore>(
            std::make_shared<secrets::UserConfigPendingState>(
                std::make_shared<app_logic::testing::InMemorySecureStore>()),
            std::shared_ptr<app_logic::UserConfigUpdatePort>(&updates_, [](auto*) {}),
            [] { return std::string("attempt"); }, &diagnostics_);
        // Started to completion before it is published, so the host never finds a store without a
        // user.
        runToCompletion(store_->start(
            domain::UserId{"u1"},
            {.surfacePalette = "warm", .accent = firestore::UserConfigAccent::ink()}));
        environment_->setUserConfigStore(store_.get());
    }

    // Shows the screen and waits for its confirmation's send.
    void openAndAwaitConfirmation() {
        host_->appeared();
        // A failed assertion leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(runUntil([&] { return updates_.sends.waiting() > 0; }));
    }

    [[nodiscard]] std::optional<ui::AppNotice> notice() const {
        return environment_->notices->activeNotice();
    }

    // Declared before the harness, whose configuration takes this server's origin; the environment
    // is in turn made from the harness. Reordering these members would read one that is not yet
    // constructed.
    rpc::StubHttpServer feed_;
    testing::EnvironmentHarness harness_{{.publicAssetsBaseURL = feed_.origin()}};
    std::shared_ptr<AppEnvironment> environment_ = harness_.make();
    app_composition::SupportRequestDiagnosticsSource diagnostics_{
        std::make_shared<runtime::FakeClock>(0.0),
        []() -> QCoro::Task<std::int64_t> { co_return 0; }};
    app_composition::testing::ScriptedUserConfigUpdateClient updates_;
    std::unique_ptr<app_composition::UserConfigStore> store_;
    std::unique_ptr<RootAnnouncementsHost> host_;
};

TEST_F(RootAnnouncementsHostTest, OpeningRefreshesThenConfirmsAtTheWallClocksInstant) {
    publishStore();

    openAndAwaitConfirmation();

    EXPECT_EQ(fetches(), 1U);
    EXPECT_TRUE(std::holds_alternative<app_logic::AnnouncementsLoaded>(
        environment_->announcements->state()));
    ASSERT_EQ(updates_.sends.calls().size(), 1U);
    // The clock stands at 1700000000123.5 ms: 1700000000 whole seconds and 123.5 ms, which is
    // 123500000 ns. Cutting to whole milliseconds would give 123000000 and fail here.
    EXPECT_EQ(std::get<0>(updates_.sends.calls().front()).announcementsConfirmedAt,
              (domain::Instant{.seconds = 1'700'000'000, .nanoseconds = 123'500'000}));
    // The answer echoes the configuration that was sent, a second later, which is the successful
    // end and so must raise no notice.
    updates_.acceptNext(std::get<0>(updates_.sends.calls().front()), 1'700'000'001);
    runUntilIdle();
    EXPECT_FALSE(notice());
}

TEST_F(RootAnnouncementsHostTest, AFailedConfirmationIsToldUnlessTheStoreAlreadyToldIt) {
    struct Case {
        const char* name;
        app_logic::UserConfigUpdateResult answer;
        bool told;
    };
    const Case cases[] = {
        {"failed without a notice", app_logic::UserConfigUpdateResult::failed(), true},
        {"failed with the store's notice", app_logic::UserConfigUpdateResult::failedWithNotice(),
         false},
    };
    publishStore();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Clears the notice of the case before, so that the check below speaks for this case
        // alone.
        environment_->notices->dismiss(std::nullopt);
        runUntilIdle();
        openAndAwaitConfirmation();

        updates_.sends.answer(each.answer);
        runUntilIdle();

        ASSERT_EQ(notice().has_value(), each.told);
        if (each.told) {
            EXPECT_EQ(notice()->message,
                      "Couldn’t mark the announcements as read. Please try again.");
            EXPECT_EQ(notice()->tone, ui::NoticeTone::error);
            EXPECT_EQ(notice()->accessibilityIdentifier, "app-shell-support-notice");
        }
        // Leaving the screen makes the next pass a new opening, with a refresh and a confirmation
        // of its own.
        host_->disappeared();
    }
}

TEST_F(RootAnnouncementsHostTest, WithoutAConfigurationStoreEveryRefreshEndsWithTheNotice) {
    host_->appeared();

    // The notice comes at the end of the run, so waiting for it also means the single fetch
    // counted below has already happened.
    ASSERT_TRUE(runUntil([&] { return notice().has_value(); }));
    EXPECT_EQ(notice()->message, "Couldn’t mark the announcements as read. Please try again.");
    EXPECT_EQ(fetches(), 1U);
}

TEST_F(RootAnnouncementsHostTest, AFailedRefreshConfirmsNothingAndSaysNothing) {
    // Replaces the good answer that SetUp gave for this path.
    feed_.respondTo(kAnnouncementsFeedPath, {.status = 500, .body = "down"});
    publishStore();

    host_->appeared();

    ASSERT_TRUE(runUntil([&] {
        return std::holds_alternative<app_logic::AnnouncementsFailed>(
            environment_->announcements->state());
    }));
    // The state has changed, but a confirmation wrongly started after it would still be queued;
    // running the loop dry gives it the chance to show up in the checks below.
    runUntilIdle();
    EXPECT_EQ(updates_.sends.waiting(), 0U);
    EXPECT_FALSE(notice());
}

TEST_F(RootAnnouncementsHostTest, EachRetryRaisesTheRevisionAndRefreshesOnce) {
    // Without a configuration store each run ends with a notice of its own.
    host_->appeared();
    ASSERT_TRUE(runUntil([&] { return notice().has_value(); }));
    ASSERT_EQ(fetches(), 1U);

    // The first opening made one fetch at revision 0. Retry 1 gives the key ":en:1" and two
    // fetches in all, retry 2 gives ":en:2" and three.
    for (int revision = 1; revision <= 2; ++revision) {
        SCOPED_TRACE(revision);
        // The text of the notice is the same after each run, so only a higher id tells the new one
        // from the old.
        const std::uint64_t before = notice()->id;
        host_->retry();
        EXPECT_EQ(host_->reloadRevision(), revision);
        EXPECT_EQ(host_->taskKey(), ":en:" + std::to_string(revision));
        ASSERT_TRUE(runUntil([&] { return notice() && notice()->id > before; }));
        runUntilIdle();
        // Exactly one higher: a second refresh started by the same retry would have raised another
        // notice by now.
        EXPECT_EQ(notice()->id, before + 1);
        EXPECT_EQ(fetches(), static_cast<std::size_t>(revision) + 1);
    }
}

TEST_F(RootAnnouncementsHostTest, OpeningAgainAMinuteLaterFetchesAgain) {
    host_->appeared();
    ASSERT_TRUE(runUntil([&] { return notice().has_value(); }));
    const std::uint64_t first = notice()->id;
    host_->disappeared();
    // Moves the harness's clock by 60000 ms without any real waiting.
    harness_.clock().advanceBy(60'000);

    host_->appeared();

    ASSERT_TRUE(runUntil([&] { return notice() && notice()->id > first; }));
    EXPECT_EQ(fetches(), 2U);
}

TEST_F(RootAnnouncementsHostTest, AnotherLanguageRefreshesInThatLanguage) {
    feed_.respondTo("/announcements/v1/apple/ja.json", {.status = 200, .body = kAnnouncementsFeed});
    host_->appeared();
    ASSERT_TRUE(runUntil([&] { return notice().has_value(); }));
    const std::uint64_t first = notice()->id;

    // The screen is still shown, so the change of language alone has to start the refresh; no
    // retry and no new opening is involved.
    host_->setLocale(l10n::AppLocale::ja);

    ASSERT_TRUE(runUntil([&] { return notice() && notice()->id > first; }));
    EXPECT_EQ(fetches(), 2U);
    EXPECT_EQ(feed_.requests().back().path, "/announcements/v1/apple/ja.json");
    EXPECT_EQ(host_->identity(), ":ja");
}

// The application's announcements content over the host, in a display scope the test drives;
// every feed path answers alike.
class RootAnnouncementsContentTest : public RootAnnouncementsHostTest {
protected:
    void TearDown() override {
        // The window's content holds a plain pointer to the host, so it must be gone before the
        // base class destroys the host.
        scope_.reset();
        RootAnnouncementsHostTest::TearDown();
    }

    void show() {
        // The content is loaded through setSource with its initial properties, so the host is
        // there from the moment the component is created.
        scope_->show(QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: "
                                    "setSource(\"qrc:/qt/qml/Quorla/App/"
                                    "RootAnnouncementsContent.qml\", {host: root.host}) }"),
                     {{QStringLiteral("host"), QVariant::fromValue<QObject*>(host_.get())}}, 420,
                     640);
        settle();
    }

    void answerEveryFeed(rpc::StubHttpResponse response) {
        // SetUp gave the English path an answer of its own, so that one has to be replaced along
        // with the general answer.
        feed_.respondWith(response);
        feed_.respondTo(kAnnouncementsFeedPath, response);
    }

    // Lets the refresh that the screen or a change of its language started end.
    void settle() {
        // The first run of the loop lets the refresh begin. Without it the wait could end at once
        // on the state left from before. The last run lets the view take up the result.
        runUntilIdle();
        ASSERT_TRUE(runUntil([&] {
            return !std::holds_alternative<app_logic::AnnouncementsLoading>(
                environment_->announcements->state());
        }));
        runUntilIdle();
    }

    // The shown state view's variant; "" while the timeline shows.
    [[nodiscard]] QString stateVariant() const {
        const QString identifier = QStringLiteral("app-shell-announcements-state");
        // Looks for exactly one shown element before reading it, so the lookup below is not
        // dereferenced when the state view is absent. Two shown at once would also give "".
        if (ui::testing::shownCount(scope_->window(), identifier) != 1) {
            return {};
        }
        return scope_->window().findByIdentifier(identifier)->property("variant").toString();
    }

    std::unique_ptr<ui::testing::DisplayScopeWindow> scope_ =
        std::make_unique<ui::testing::DisplayScopeWindow>();
};

TEST_F(RootAnnouncementsContentTest, ShownTheScreenLoadsTheFeedInTheViewsLanguage) {
    answerEveryFeed({.status = 200, .body = kAnnouncementsFeed});

    show();

    EXPECT_EQ(host_->identity(), ":en");
    EXPECT_EQ(feed_.requests().back().path, kAnnouncementsFeedPath);
    EXPECT_EQ(
        ui::testing::shownCount(scope_->window(), QStringLiteral("app-shell-announcements-screen")),
        1);
    EXPECT_TRUE(stateVariant().isEmpty()) << "the timeline is not shown";
    // A look can change the language, which starts another refresh, so the callback waits for it
    // to end before the picture is taken; the final settle does the same for what follows the last
    // look.
    scope_->snapshotEachLook(QStringLiteral("announcements-loaded"),
                             [this](const ui::testing::ScopeLook&) { settle(); });
    settle();
}

TEST_F(RootAnnouncementsContentTest, AFailedFeedOffersARetryThatRefreshesAgain) {
    answerEveryFeed({.status = 500, .body = "down"});
    show();
    EXPECT_EQ(stateVariant(), QStringLiteral("error"));
    EXPECT_EQ(fetches(), 1U);
    scope_->snapshotEachLook(QStringLiteral("announcements-failed"),
                             [this](const ui::testing::ScopeLook&) { settle(); });
    settle();

    answerEveryFeed({.status = 200, .body = kAnnouncementsFeed});
    // Counted after the snapshots, whose looks may have fetched again, so the click is measured
    // against the number reached by then.
    const std::size_t before = fetches();
    ui::testing::clickIdentified(scope_->window(),
                                 QStringLiteral("app-shell-announcements-state-primary-action"));
    settle();

    // The revision rises with retries and not with refreshes, so it is 1 after the click however
    // many fetches the looks caused.
    EXPECT_EQ(host_->reloadRevision(), 1);
    EXPECT_EQ(fetches(), before + 1);
    EXPECT_TRUE(stateVariant().isEmpty()) << "the timeline is not shown";
}

}  // namespace
}  // namespace quorla::app
