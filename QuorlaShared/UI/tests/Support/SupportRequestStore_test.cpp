/*
 * Drives the support request store against a fake client whose answers the test releases by hand.
 * A send starts the store's submit coroutine and runs the event loop until it idles, which leaves
 * the coroutine either ended or waiting on the client; resolving the recorded call then lets it
 * finish. The helpers work through the fixture's client and store, so a test that swaps the client
 * must rebuild the store as well. The cases cover validation, error signals, operation
 * identifiers, repeated sends and answers that come late.
 */
#include "UI/Support/SupportRequestStore.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "AppLogic/testing/Support/FakeSupportRequestClient.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::ui {
namespace {

using app_logic::SupportRequestClientError;
using app_logic::SupportRequestClientResult;
using app_logic::SupportRequestKind;
using app_logic::SupportRequestSource;
using State = app_logic::SupportRequestControllerState;
using Error = SupportRequestStore::Error;

const Error kMessageInvalid{.field = Error::Field::message, .reason = Error::Reason::invalid};
const Error kEmailInvalid{.field = Error::Field::replyToEmail, .reason = Error::Reason::invalid};
const Error kEmailRequired{.field = Error::Field::replyToEmail,
                           .reason = Error::Reason::emailRequired};

// A store over the held fake client, whose identifiers are "op1", "op2", ... unless `failDraws`.
class SupportRequestStoreTest : public ::testing::Test {
protected:
    // Runs a send to where it waits for the client (or ends).
    QCoro::Task<void> send(SupportRequestKind kind = SupportRequestKind::problem,
                           SupportRequestSource source = SupportRequestSource::settings,
                           std::optional<std::string> reference = std::nullopt) {
        // The arguments change places: this helper takes the kind first, submit the source. The
        // default kind, problem, needs an address, so tests that want to reach the client without
        // one pass feedback.
        auto task = store->submit(source, kind, std::move(reference));
        runtime::runUntilIdle();
        return task;
    }

    // Needs at least one recorded call, since back() on an empty list is undefined. The result is
    // resolved first because the task waits for it. In answerLast(result, send()) the send is
    // evaluated before this body, so back() is the new call.
    void answerLast(SupportRequestClientResult result, QCoro::Task<void> task) {
        client->calls.back().answer.resolve(result);
        runtime::runToCompletion(std::move(task));
    }

    std::shared_ptr<app_logic::testing::FakeSupportRequestClient> client =
        std::make_shared<app_logic::testing::FakeSupportRequestClient>();
    int draws = 0;
    bool failDraws = false;
    // The identifier maker reads the counter and the flag when it is called, so a test can set
    // failDraws after the store exists. Both are declared above the store and so outlive it.
    std::unique_ptr<SupportRequestStore> store = SupportRequestStore::create(client, [this] {
        if (failDraws) {
            throw std::runtime_error("no identifier");
        }
        return "op" + std::to_string(++draws);
    });
};

// Each row is one send on a fresh store: the input, the errors and state expected once it idles,
// and the draft the client should get. A bad reference shows as a failed state, not as a field
// error.
TEST_F(SupportRequestStoreTest, ValidationDecidesTheFieldErrorAndWhetherAnythingIsSent) {
    struct Case {
        const char* name;
        SupportRequestKind kind;
        std::string message;
        std::string email;
        SupportRequestSource source;
        std::optional<std::string> reference;
        std::optional<Error> messageError;
        std::optional<Error> emailError;
        State state;
        // What reaches the client, or none when nothing is sent.
        std::optional<app_logic::SupportRequestDraft> sent;
    };
    using enum SupportRequestKind;
    using enum SupportRequestSource;
    // 4000 is the longest accepted message. The 4001 row adds a two-byte UTF-8 letter, which makes
    // 4002 bytes but 4001 scalars; the row with blanks around has 4003 characters and passes
    // because it is trimmed to 4000.
    const std::string scalars4000(4000, 'x');
    // 249 letters plus the 6 characters of the ending make 255, which is refused although the
    // shape is valid. Its row is feedback, so an optional address is still checked when it is
    // given.
    const std::string at255 = std::string(249, 'a') + "@b.cde";
    // Expected drafts without a source belong to sends from settings, so they rely on that being
    // the draft's default. An address of blanks counts as absent: the problem row gets
    // emailRequired, the feedback row is sent. A reference fails the send from settings or at 129
    // scalars, while 128 from legacyMigration goes through.
    const std::vector<Case> cases{
        {"blank message",
         feedback,
         " \n\t \n",
         "",
         settings,
         {},
         kMessageInvalid,
         {},
         State::idle(),
         {}},
        {"4001 scalars",
         feedback,
         scalars4000 + "\xC3\xA9",
         "",
         settings,
         {},
         kMessageInvalid,
         {},
         State::idle(),
         {}},
        {"4000 scalars and blanks around",
         feedback,
         "  " + scalars4000 + "\n",
         "",
         settings,
         {},
         {},
         {},
         State::submitting(),
         app_logic::SupportRequestDraft{.kind = feedback, .message = scalars4000}},
        {"problem without address",
         problem,
         "It broke",
         " \n ",
         settings,
         {},
         {},
         kEmailRequired,
         State::idle(),
         {}},
        {"feedback without address",
         feedback,
         " Nice ",
         "  ",
         taskListError,
         {},
         {},
         {},
         State::submitting(),
         app_logic::SupportRequestDraft{
             .kind = feedback, .message = "Nice", .source = taskListError}},
        {"blank inside",
         problem,
         "m",
         "a b@c.de",
         settings,
         {},
         {},
         kEmailInvalid,
         State::idle(),
         {}},
        {"two at signs",
         problem,
         "m",
         "a@@b.de",
         settings,
         {},
         {},
         kEmailInvalid,
         State::idle(),
         {}},
        {"nothing before the at sign",
         problem,
         "m",
         "@b.de",
         settings,
         {},
         {},
         kEmailInvalid,
         State::idle(),
         {}},
        {"no full stop after the at sign",
         problem,
         "m",
         "a@b",
         settings,
         {},
         {},
         kEmailInvalid,
         State::idle(),
         {}},
        {"full stop first after the at sign",
         problem,
         "m",
         "a@.b",
         settings,
         {},
         {},
         kEmailInvalid,
         State::idle(),
         {}},
        {"255-scalar address",
         feedback,
         "m",
         at255,
         settings,
         {},
         {},
         kEmailInvalid,
         State::idle(),
         {}},
        {"trimmed address",
         problem,
         "m",
         " a@b.de\n",
         settings,
         {},
         {},
         {},
         State::submitting(),
         app_logic::SupportRequestDraft{.kind = problem, .message = "m", .replyToEmail = "a@b.de"}},
        {"reference from settings",
         feedback,
         "m",
         "",
         settings,
         "ref",
         {},
         {},
         State::failed(SupportRequestClientError::unavailable),
         {}},
        {"129-scalar reference",
         feedback,
         "m",
         "",
         legacyMigration,
         std::string(129, 'r'),
         {},
         {},
         State::failed(SupportRequestClientError::unavailable),
         {}},
        {"128-scalar reference",
         feedback,
         "m",
         "",
         legacyMigration,
         std::string(128, 'r'),
         {},
         {},
         State::submitting(),
         app_logic::SupportRequestDraft{.kind = feedback,
                                        .message = "m",
                                        .source = legacyMigration,
                                        .contextReference = std::string(128, 'r')}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The fixture's own members are replaced because send and answerLast work through them.
        // The client comes first, since the store is built over it, and its empty list makes the
        // call count below this row's alone.
        client = std::make_shared<app_logic::testing::FakeSupportRequestClient>();
        store = SupportRequestStore::create(client, [] { return std::string("op"); });
        store->setMessage(row.message);
        store->setEmail(row.email);

        auto task = send(row.kind, row.source, row.reference);

        EXPECT_EQ(store->messageError(), row.messageError);
        EXPECT_EQ(store->emailError(), row.emailError);
        EXPECT_EQ(store->state(), row.state);
        // Trimming applies to the draft alone: the field keeps " Nice " as typed while "Nice" is
        // sent.
        EXPECT_EQ(store->message(), row.message);
        EXPECT_EQ(store->email(), row.email);
        if (row.sent) {
            ASSERT_EQ(client->calls.size(), 1U);
            EXPECT_EQ(client->calls.front().submission.draft, *row.sent);
            answerLast(SupportRequestClientResult::success(), std::move(task));
            EXPECT_EQ(store->state(), State::succeeded());
        } else {
            EXPECT_TRUE(client->calls.empty());
            runtime::runToCompletion(std::move(task));
        }
    }
}

// The message is judged before the address, so "bad" stays unreported until the message is valid.
// Blanking the message again must also take the address error away, not just add its own.
TEST_F(SupportRequestStoreTest, AtMostOneFieldShowsAnErrorAfterASend) {
    store->setEmail("bad");
    runtime::runToCompletion(send());
    ASSERT_EQ(store->messageError(), kMessageInvalid);

    store->setMessage("It broke");
    runtime::runToCompletion(send());
    EXPECT_EQ(store->messageError(), std::nullopt);
    EXPECT_EQ(store->emailError(), kEmailInvalid);

    store->setMessage("");
    runtime::runToCompletion(send());
    EXPECT_EQ(store->messageError(), kMessageInvalid);
    EXPECT_EQ(store->emailError(), std::nullopt);
}

// A write clears its field's error even when the text stays the same, while the text signal needs
// a real change. Writing "bad" again therefore emits emailErrorChanged once and emailChanged not
// at all.
TEST_F(SupportRequestStoreTest, AWriteClearsOnlyItsOwnFieldsErrorAndNotifiesOnlyRealChanges) {
    store->setMessage("m");
    store->setEmail("bad");
    runtime::runToCompletion(send());
    ASSERT_EQ(store->emailError(), kEmailInvalid);
    QSignalSpy messages(store.get(), &SupportRequestStore::messageChanged);
    QSignalSpy messageErrors(store.get(), &SupportRequestStore::messageErrorChanged);
    QSignalSpy emails(store.get(), &SupportRequestStore::emailChanged);
    QSignalSpy emailErrors(store.get(), &SupportRequestStore::emailErrorChanged);

    store->setMessage("m");
    EXPECT_EQ(store->emailError(), kEmailInvalid);
    store->setEmail("bad");

    EXPECT_EQ(store->emailError(), std::nullopt);
    EXPECT_EQ(emailErrors.count(), 1);
    EXPECT_EQ(store->emailErrorReason(), "");
    EXPECT_EQ(emails.count(), 0);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(messageErrors.count(), 0);

    store->setMessage("");
    runtime::runToCompletion(send());
    ASSERT_TRUE(store->messageErrorShown());
    store->setEmail("a@b");
    EXPECT_TRUE(store->messageErrorShown());

    store->setMessageText("a");

    EXPECT_FALSE(store->messageErrorShown());
    EXPECT_EQ(store->message(), "a");
    // The two changes since the spy was attached are "m" to "" and "" to "a"; the repeated "m" did
    // not count.
    EXPECT_EQ(messages.count(), 2);
}

// The operation identifier follows the trimmed draft, not the raw text: "It broke " and "It broke"
// both go out as op1, and "It broke twice" draws op2.
TEST_F(SupportRequestStoreTest, ARetryOfTheSameTextReusesTheOperationAndAnEditStartsANewOne) {
    store->setMessage("It broke ");
    store->setEmail("a@b.de");
    answerLast(SupportRequestClientResult::failure(SupportRequestClientError::network), send());
    ASSERT_EQ(store->state(), State::failed(SupportRequestClientError::network));
    // Attached after the first failure, so that send's changes are left out. The count below also
    // shows that editing the text emits no state change.
    QSignalSpy states(store.get(), &SupportRequestStore::stateChanged);

    store->setMessage("It broke");
    answerLast(SupportRequestClientResult::failure(SupportRequestClientError::network), send());
    store->setMessage("It broke twice");
    answerLast(SupportRequestClientResult::success(), send());

    ASSERT_EQ(client->calls.size(), 3U);
    EXPECT_EQ(client->calls[0].submission.operationId, "op1");
    EXPECT_EQ(client->calls[1].submission.operationId, "op1");
    EXPECT_EQ(client->calls[2].submission.operationId, "op2");
    EXPECT_EQ(draws, 2);
    // submitting, failed again, submitting, succeeded.
    EXPECT_EQ(states.count(), 4);
    EXPECT_EQ(store->state(), State::succeeded());
    EXPECT_EQ(store->message(), "It broke twice");
}

TEST_F(SupportRequestStoreTest, ASecondSendWhileSubmittingChangesNothing) {
    store->setMessage("m");
    auto first = send(SupportRequestKind::feedback);
    QSignalSpy states(store.get(), &SupportRequestStore::stateChanged);

    // This send has to end without an answer, since the first one still holds the only call and
    // stays unanswered until later.
    runtime::runToCompletion(send(SupportRequestKind::feedback));

    EXPECT_EQ(client->calls.size(), 1U);
    EXPECT_EQ(store->state(), State::submitting());
    EXPECT_EQ(states.count(), 0);
    answerLast(SupportRequestClientResult::success(), std::move(first));
    EXPECT_EQ(store->state(), State::succeeded());
}

// The maker throws before the client is called, and the store turns that into a failed state with
// the reason unexpected.
TEST_F(SupportRequestStoreTest, AnIdentifierThatCannotBeMadeFailsUnexpectedUnsent) {
    failDraws = true;
    store->setMessage("m");

    runtime::runToCompletion(send(SupportRequestKind::feedback));

    EXPECT_TRUE(client->calls.empty());
    EXPECT_EQ(store->state(), State::failed(SupportRequestClientError::unexpected));
}

TEST_F(SupportRequestStoreTest, TheAnswerAfterTheFormWentAwayChangesNothing) {
    // The fake is told not to act on the cancel, so the call can still be answered afterwards. The
    // late failure must then leave the state at submitting.
    client->honoursCancellation = false;
    store->setMessage("m");
    auto task = send(SupportRequestKind::feedback);
    QSignalSpy states(store.get(), &SupportRequestStore::stateChanged);

    store->cancelPresentation();
    EXPECT_TRUE(client->calls.front().token.isCancelled());
    answerLast(SupportRequestClientResult::failure(SupportRequestClientError::network),
               std::move(task));

    EXPECT_EQ(store->state(), State::submitting());
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(store->message(), "m");
}

TEST_F(SupportRequestStoreTest, AnAnswerAfterTheStoreIsGoneReachesNothing) {
    client->honoursCancellation = false;
    store->setMessage("m");
    auto task = send(SupportRequestKind::feedback);

    // The coroutine is still suspended in task when its store goes, so nothing it does on resuming
    // may go through the store. The client lives on through the fixture's pointer, and answerLast
    // uses the client alone.
    store.reset();
    answerLast(SupportRequestClientResult::success(), std::move(task));

    EXPECT_EQ(client->calls.size(), 1U);
}

}  // namespace
}  // namespace quorla::ui
