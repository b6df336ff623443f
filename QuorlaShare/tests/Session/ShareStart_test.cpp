// A share's start, its account and network observation and its AI submission, over the cloud
// peer (identity and documents), the gRPC-Web peer reached through the built uploader, a network
// the test reports and a clock it moves.
#include "QuorlaShare/Session/ShareStart.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "AppComposition/AccountExit/AccountExitNotifications.h"
#include "AppComposition/testing/Widget/OtherProcessPost.h"
#include "ShareStartServices.h"
#include "UI/DisplaySettings/DisplayLocalePreference.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::share {
namespace {

using app_logic::ShareTaskMode;

// These texts are compared with the session's messages as whole strings, so a change of wording,
// or of the curly apostrophe to a straight one, fails the tests that use them.
constexpr char kSignInRequired[] = "Sign in to Quorla first, then share again.";
constexpr char kAccountLinkRequired[] = "Create an account in Quorla first, then share again.";
constexpr char kShareFailed[] = "Couldn’t find tasks in this. Please try again.";
constexpr char kUnsupported[] = "This can’t be used. Share photos, a PDF, text, or a URL.";

// Each test sets up the account, stored values and documents first and then calls start(), because
// the start is what reads them. Later changes reach the session through the peer, the reported
// network, the clock or a posted notification.
class ShareStartSessionTest : public testing::ShareStartTest {
protected:
    // Until the destinations of `putDestinations` are there and chosen.
    [[nodiscard]] bool awaitDestination() const {
        // Needs a signed-in user and putDestinations() beforehand. Callers assert the result, so a
        // list that is never chosen stops the test here and not at a later check that depends on
        // it.
        return runtime::runUntil([this] { return session->selectedListID().has_value(); });
    }

    [[nodiscard]] std::vector<taskapp::v1::CreateTasksFromAIRequest> sentExtractions() {
        std::vector<taskapp::v1::CreateTasksFromAIRequest> sent;
        // The check is an EXPECT because a fatal gtest assertion needs a function returning void.
        // Any call to another method fails the test, even though its body is still added to the
        // result.
        for (const rpc::PeerCall& call : server_->takeCalls()) {
            EXPECT_EQ(call.path, "/taskapp.v1.TaskAppService/CreateTasksFromAI");
            sent.emplace_back().ParseFromString(call.request);
        }
        return sent;
    }
};

// No signIn() comes first, so the start has to end with the sign-in message. The null checks then
// show that it ended before a transport, a client or an observer was made.
TEST_F(ShareStartSessionTest, WithoutTheApplicationsUserTheShareAsksForASignInAndBuildsNothing) {
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        auto values = std::make_shared<ui::PreviewDisplaySettings>();
        // The locale is stored in the form the preference itself writes. The lookup is
        // dereferenced unchecked, so a language added to the loop must be a raw value of
        // AppLocale.
        values->values.insert_or_assign(
            std::string(ui::DisplaySettingsKeys::locale),
            std::string(
                ui::DisplayLocalePreference::app(*domain::fromRawValue<l10n::AppLocale>(language))
                    .storedValue()));
        // The languages handed in are en-US in both rounds, so the Japanese message of the second
        // round can come only from the stored locale.
        ui::DisplaySettingsStore store(values, [] { return std::vector<std::string>{"en-US"}; });
        start({"--text", "Buy milk"}, &store);

        EXPECT_EQ(session->terminalMessage(),
                  std::string(language) == "en"
                      ? kSignInRequired
                      : "先にクオルラでサインインしてから、もう一度共有してください。");
        EXPECT_EQ(session->rpc, nullptr);
        EXPECT_EQ(session->directClient, nullptr);
        EXPECT_FALSE(session->subscription || session->authObservation || session->accountExit);
        // An unset report callback means that nobody began to observe the network.
        EXPECT_FALSE(paths->report);
        // The session is a fixture member and would outlive this round, while the store whose
        // address start() received is destroyed at the end of it. The session therefore goes
        // first.
        session.reset();
    }
}

// A stored "ai" takes effect for a text. It gives way to task mode for a link, and the match is
// case-sensitive. An anonymous user keeps AI mode, but the share ends with the account message and
// prepares no AI input.
TEST_F(ShareStartSessionTest, TheStoredModeCountsOnlyForInputAIReadsAndALinkedAccount) {
    struct Case {
        const char* name;
        const char* stored;
        std::vector<std::string> arguments;
        bool anonymous;
        ShareTaskMode mode;
        std::optional<std::string> terminal;
    };
    const std::vector<Case> cases = {
        {"ai, a text, linked",
         "ai",
         {"--text", "Buy milk"},
         false,
         ShareTaskMode::ai,
         std::nullopt},
        {"AI is no mode", "AI", {"--text", "Buy milk"}, false, ShareTaskMode::task, std::nullopt},
        {"ai, a link",
         "ai",
         {"--url", "https://example.com/a"},
         false,
         ShareTaskMode::task,
         std::nullopt},
        {"ai, anonymous",
         "ai",
         {"--text", "Buy milk"},
         true,
         ShareTaskMode::ai,
         kAccountLinkRequired},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        signIn("u1", row.anonymous);
        storeMode(row.stored);
        // A notice shown before the start ends goes with an account-link message.
        start(row.arguments, nullptr, [](ShareSession& shared) {
            shared.notices().show("Earlier", "Close", ui::NoticeTone::normal, 4000, "earlier");
        });
        // The test does not move the clock, so the notice cannot run out by itself. It survives in
        // the three linked rows and is gone in the anonymous one, where the terminal message
        // replaced it.
        EXPECT_EQ(session->notices().activeNotice().has_value(), !row.anonymous);

        EXPECT_EQ(session->mode(), row.mode);
        EXPECT_EQ(session->terminalMessage(), row.terminal);
        ASSERT_TRUE(session->sharedInput().has_value());
        // The AI input is prepared in the first row alone. The shared input checked above exists
        // in every row, including the one that ended with a message.
        if (row.mode == ShareTaskMode::ai && !row.anonymous) {
            EXPECT_EQ(session->input(),
                      (ShareAIInput{.input = rpc_contract::AIExtractionText{"Buy milk"},
                                    .mode = app_logic::AIExtractionMode::text,
                                    .sourceCount = 1}));
        } else {
            EXPECT_EQ(session->input(), std::nullopt);
        }
        // Stopping and then draining the event loop lets the work of this row end before the next
        // start replaces the session.
        session->stop();
        runtime::runUntilIdle();
    }
}

// Three starts fail at different points: an empty installation ID, no items at all, and a file
// that does not exist. Only the empty command line counts as unsupported; the other two give the
// general failure.
TEST_F(ShareStartSessionTest, WhatCannotStartEndsWithItsMessage) {
    signIn("u1");
    storeInstallationID("");
    start({"--text", "Buy milk"});
    EXPECT_EQ(session->terminalMessage(), kShareFailed);
    session->stop();

    // A usable ID is stored again so that the next two starts fail for their own reason and not
    // for the missing installation.
    storeInstallationID("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    start({});
    EXPECT_EQ(session->terminalMessage(), kUnsupported);
    session->stop();

    start({"gone.png"});
    EXPECT_EQ(session->terminalMessage(), kShareFailed);
}

TEST_F(ShareStartSessionTest, ASheetClosedWhileTheItemsLoadKeepsNoInputAndNoMode) {
    signIn("u1");
    storeMode("ai");
    const QString image = folder.filePath("photo.png");
    QImage(8, 8, QImage::Format_RGB32).save(image, "PNG");
    // The session is built and startShare spawned by hand, since the test has to step in while the
    // start is suspended on reading the file.
    session = makeSession();
    session->items = shareExtensionItems(parseShareCommandLine({image.toStdString()}, {})->items);
    bool done = false;
    runtime::spawn([this, &done]() -> QCoro::Task<void> {
        co_await startShare(*session, services);
        done = true;
    });
    // The observers are in place before the file is read.
    ASSERT_TRUE(runtime::runUntil([this] { return session->subscription.has_value(); }));
    session->stop();
    // Waiting for the coroutine to return matters: checked earlier, the input would be missing
    // merely because the load was still under way.
    ASSERT_TRUE(runtime::runUntil([&done] { return done; }));

    EXPECT_EQ(session->sharedInput(), std::nullopt);
    // The stored "ai" was never applied, so a start that is stopped during the load leaves the
    // mode at its task default.
    EXPECT_EQ(session->mode(), ShareTaskMode::task);
    EXPECT_EQ(session->terminalMessage(), std::nullopt);
}

TEST_F(ShareStartSessionTest, TheApplicationsAccountExitEndsTheShareOnItsAnnouncement) {
    signIn("u1");
    putDestinations();
    start({"--text", "Buy milk"});
    ASSERT_TRUE(awaitDestination());
    ASSERT_NE(session->accountExit, nullptr);
    // The flag and a coroutine that returns at once stand for a submission in progress. The test
    // needs the operation only to see that the account exit cancels it.
    session->setAddingTask(true);
    session->addOperation = runtime::spawn([]() -> QCoro::Task<void> { co_return; });
    const std::string announcement = *app_composition::accountExitNotificationName(services.bundle);

    signOut();
    // Time alone reads nothing again: the share still acts for the user who left.
    clock->advanceBy(60'000);
    runtime::runUntilIdle();
    EXPECT_EQ(session->terminalMessage(), std::nullopt);
    ASSERT_TRUE(app_composition::testing::postFromAnotherProcess(announcement));
    ASSERT_TRUE(runtime::runUntil([this] { return session->terminalMessage().has_value(); }));

    EXPECT_EQ(session->terminalMessage(), kSignInRequired);
    EXPECT_TRUE(session->addOperation->isCancelled());
    EXPECT_TRUE(session->subscription->isCancelled());
    EXPECT_TRUE(session->anonymous());
    // A changed user document arrives after the exit. The workspace count staying at 1 shows that
    // the cancelled subscription no longer feeds the destinations, which keep their last state.
    peer_->putDocument("users/u1",
                       firebase_adapters::testing::peerFields(
                           firebase_adapters::testing::userBody("u1", {}, std::nullopt)));
    runtime::runUntilIdle();
    EXPECT_EQ(session->destinations()->workspaces.size(), 1U);
}

TEST_F(ShareStartSessionTest, TheNetworkFollowsItsReportsUntilTheStop) {
    signIn("u1");
    start({"--text", "Buy milk"});
    ASSERT_TRUE(paths->report);
    EXPECT_EQ(pathOrigins, std::vector<std::string>{server_->host()})
        << "the network is observed for the configured server";

    paths->report(false);
    // Before the first report the network counts as unknown, which is a state of its own. The
    // report is taken up through the event loop, hence the wait before the status is read.
    ASSERT_TRUE(runtime::runUntil([this] { return session->networkKnown(); }));
    EXPECT_EQ(session->statusMessage(),
              "Connect to the internet to create tasks from shared content.");
    paths->report(true);
    ASSERT_TRUE(runtime::runUntil([this] { return session->online(); }));
    EXPECT_EQ(session->statusMessage(), std::nullopt);

    session->stop();
    EXPECT_TRUE(paths->cancelled);
    // The callback can still be called after the cancel. Going offline now must change nothing, so
    // online() keeps the value of the last report before the stop.
    paths->report(false);
    runtime::runUntilIdle();
    EXPECT_TRUE(session->online());
}

TEST_F(ShareStartSessionTest, AnAIInputGoesToTheServerThroughTheUploaderAtMostTenImages) {
    struct Case {
        int images;
        std::size_t sent;
        std::optional<std::string> terminal;
        bool completed;
    };
    // Three images all go out and the share completes. Of twelve, the first ten go out, and the
    // share then stays open with a message instead of running the completion.
    for (const Case& row :
         {Case{3, 3, std::nullopt, true},
          Case{12, 10, "Only the first 10 photos were sent to fit this month’s remaining uses.",
               false}}) {
        SCOPED_TRACE(row.images);
        signIn("u1");
        putDestinations();
        server_->script({{"CreateTasksFromAI",
                          rpc::PeerBehaviour::answer(taskapp::v1::CreateTasksFromAIResponse{})}});
        start({"--text", "Buy milk"});
        ASSERT_TRUE(awaitDestination());
        paths->report(true);
        ASSERT_TRUE(runtime::runUntil([this] { return session->online(); }));
        rpc_contract::AIExtractionImages images;
        for (int index = 0; index < row.images; ++index) {
            images.jpegImages.push_back("jpeg-" + std::to_string(index));
        }
        // The session was started with a text, and its input is replaced here. The short strings
        // serve as image bytes, so no picture has to be decoded or encoded.
        session->setInput(ShareAIInput{.input = images,
                                       .mode = app_logic::AIExtractionMode::photo,
                                       .sourceCount = row.images});

        bool completed = false;
        session->beginExtraction([&completed] { completed = true; });
        EXPECT_TRUE(session->addingTask());
        // The flag is set within beginExtraction and cleared when the submission ends, so its fall
        // marks the point from which the outcome can be read.
        ASSERT_TRUE(runtime::runUntil([this] { return !session->addingTask(); }));
        ASSERT_FALSE(session->notices().activeNotice().has_value())
            << session->notices().activeNotice()->message;
        ASSERT_TRUE(server_->awaitCalls(1));
        const auto sent = sentExtractions();

        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].images().jpeg_images_size(), static_cast<int>(row.sent));
        EXPECT_EQ(sent[0].origin(), taskapp::v1::TASK_CREATION_ORIGIN_SHARE_AI);
        EXPECT_EQ(sent[0].list_id().value(), "p1");
        EXPECT_EQ(completed, row.completed);
        EXPECT_EQ(session->terminalMessage(), row.terminal);
        session->stop();
        runtime::runUntilIdle();
    }
}

// The first half has a text of nothing but whitespace, including the Unicode line separator
// U+2028. The second half has a file load that ends after the user has left AI mode.
TEST_F(ShareStartSessionTest, ABlankTextSendsNothingAndALateAIInputIsDropped) {
    signIn("u1");
    putDestinations();
    storeMode("ai");
    start({"--text", " \n\u2028 \t"});
    ASSERT_TRUE(awaitDestination());
    paths->report(true);
    ASSERT_TRUE(runtime::runUntil([this] { return session->online(); }));
    // The blank text still becomes an input, so it is beginExtraction that refuses it. It does so
    // before returning: the notice is read with no turn of the event loop in between.
    ASSERT_TRUE(session->input().has_value());

    session->beginExtraction([] { ADD_FAILURE() << "nothing was to be sent"; });
    const auto notice = session->notices().activeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->message, kShareFailed);
    EXPECT_EQ(notice->accessibilityIdentifier, "app-shell-task-list-notice");
    EXPECT_EQ(notice->tone, ui::NoticeTone::error);
    EXPECT_FALSE(session->addingTask());
    // Draining the loop first gives a wrongly started request the chance to reach the server
    // before the calls are counted.
    runtime::runUntilIdle();
    EXPECT_TRUE(server_->takeCalls().empty());
    session->stop();

    // Files load on the pool: back to task mode before that ends, the result is dropped.
    storeMode("task");
    const QString image = folder.filePath("photo.png");
    QImage(8, 8, QImage::Format_RGB32).save(image, "PNG");
    start({image.toStdString()});
    ASSERT_EQ(session->mode(), ShareTaskMode::task);
    session->selectMode(ShareTaskMode::ai);
    // The load begins and waits for the file.
    QCoreApplication::processEvents();
    session->selectMode(ShareTaskMode::task);
    runtime::runUntilIdle();
    // The load is made to finish on the pool, and the next drain brings its result back to the
    // session. Without both steps the input would be empty only because nothing had arrived yet.
    runtime::finishOffloadedWork();
    runtime::runUntilIdle();
    EXPECT_EQ(session->input(), std::nullopt);
    EXPECT_EQ(session->mode(), ShareTaskMode::task);
    EXPECT_EQ(session->terminalMessage(), std::nullopt);
}

}  // namespace
}  // namespace quorla::share
