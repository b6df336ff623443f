/*
 * Runs the support request form in a QML window, from typed text and clicks to the submission that
 * reaches the client and the texts, notices and navigation that follow. SupportScreenFixture owns
 * the window and the store, notices and navigator that the screen works on, while the client comes
 * from the test. With the fake client a test resolves the answer by hand, so it can inspect the
 * form while a call is pending. The end-to-end test puts the RPC client and transport in its place
 * and reads the request at a peer. Checks follow a run of the event loop, since the form's work
 * goes on there after a click.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "AppComposition/Settings/RPCSupportRequestClient.h"
#include "AppLogic/testing/Support/FakeSupportRequestClient.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Support/SupportRequestStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::ui {
namespace {

using app_logic::SupportRequestClientError;
using app_logic::SupportRequestClientResult;
using State = app_logic::SupportRequestControllerState;

// These must match the identifiers in the screen's QML. textOf() gives an empty string for one it
// can't find, so a mismatch can look like an empty field.
const QString kMessage = QStringLiteral("app-shell-support-message");
const QString kEmail = QStringLiteral("app-shell-support-email");
const QString kMessageError = QStringLiteral("app-shell-support-message-error");
const QString kEmailError = QStringLiteral("app-shell-support-email-error");
const QString kCounter = QStringLiteral("app-shell-support-message-counter");
const QString kSubmit = QStringLiteral("app-shell-support-submit");
const QString kDone = QStringLiteral("app-shell-support-done");

// Every shown item's `text` below `item`, in tree order.
void collectTexts(const QQuickItem& item, QStringList& texts) {
    // Returning here skips the whole subtree, so texts under a hidden parent are left out too.
    if (!item.isVisible()) {
        return;
    }
    // Items without a `text` property give an invalid QVariant. Inputs have the property as well,
    // so what the user typed is collected along with the labels.
    const QVariant text = item.property("text");
    if (text.isValid() && !text.toString().isEmpty()) {
        texts.append(text.toString());
    }
    for (const QQuickItem* child : item.childItems()) {
        collectTexts(*child, texts);
    }
}

// The screen over a store and a window's notices, shown as the last route of the navigator's
// path, in a display scope the test drives.
class SupportScreenFixture {
public:
    // `source` and `kind` are passed as the strings a route would carry. The store draws its
    // operation ids from a counter, "op1", then "op2", so a test can tell a reused id from a new
    // one.
    SupportScreenFixture(std::shared_ptr<app_logic::SupportRequestClientPort> client,
                         const QString& source, const QString& kind,
                         const QVariant& contextReference = {},
                         const std::function<void(SupportRequestStore&)>& prepare = {})
        : store(SupportRequestStore::create(std::move(client),
                                            [this] { return "op" + std::to_string(++draws); })) {
        // Runs before the window shows the screen, so a test can give the store a history that the
        // screen finds when it appears.
        if (prepare) {
            prepare(*store);
        }
        // Two routes are needed for Done to have somewhere to return to: leaving the support route
        // must uncover the settings route.
        navigator.setPath({app_logic::SettingsRoute{}, app_logic::SupportRoute{}});
        // The QML side gets plain pointers; the fixture stays the owner and has to outlive the
        // window.
        QVariantMap properties{{QStringLiteral("supportStore"), QVariant::fromValue(store.get())},
                               {QStringLiteral("notices"), QVariant::fromValue(notices.get())},
                               {QStringLiteral("navigator"), QVariant::fromValue(&navigator)},
                               {QStringLiteral("source"), source},
                               {QStringLiteral("kind"), kind}};
        // The property and its binding in the QML below depend on the same condition and must be
        // added or left out together, since the binding reads the property from the root.
        if (contextReference.isValid()) {
            properties.insert(QStringLiteral("contextReference"), contextReference);
        }
        // The scope's root takes "store" for the display settings.
        scope->show(QStringLiteral("SupportRequestScreen { anchors.fill: parent; store: "
                                   "root.supportStore; notices: root.notices; navigator: "
                                   "root.navigator; source: root.source; kind: root.kind; %1 }")
                        .arg(contextReference.isValid()
                                 ? QStringLiteral("contextReference: root.contextReference")
                                 : QString()),
                    properties, 420, 640);
        // Lets the appearance finish, including the focus on the message, because some tests type
        // straight away without a click.
        runtime::runUntilIdle();
    }

    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return scope->window(); }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(window(), identifier);
    }
    // Gives an empty string both for a missing item and for an empty text; check shown() first
    // where the difference matters.
    [[nodiscard]] QString textOf(const QString& identifier) const {
        QQuickItem* item = window().findByIdentifier(identifier);
        return item ? item->property("text").toString() : QString();
    }
    [[nodiscard]] QStringList texts() const {
        QStringList texts;
        collectTexts(*window().window().contentItem(), texts);
        return texts;
    }
    // Drains the loop after the click, so two calls in a row are two separate presses. A test of
    // rapid presses has to call clickIdentified() itself.
    void click(const QString& identifier) const {
        testing::clickIdentified(window(), identifier);
        runtime::runUntilIdle();
    }
    // The click moves the focus, because typeText() goes to the window and not to a named item.
    // Text is added to what the field holds: "!" typed after "It broke" gives "It broke!".
    void type(const QString& identifier, const QString& text) const {
        click(identifier);
        window().typeText(text);
        runtime::runUntilIdle();
    }
    // The notice the window's notices display now.
    [[nodiscard]] std::optional<ScheduledNotice> displayed() const {
        // Any slot state other than displaying gives nullopt. The notice is returned as a copy, so
        // a test can keep it and compare its id after later sends.
        const auto* displaying = std::get_if<NoticeDisplaying>(&notices->slot()->state());
        return displaying ? std::optional(displaying->current) : std::nullopt;
    }

    // The order of these members matters. The store's id callback uses `draws`, which is declared
    // before the store, and `scope` comes last so that the window goes first, while the store,
    // notices and navigator its screen points to still exist.
    int draws = 0;
    testing::NoticeFixture noticeFixture;
    std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore();
    AppNavigator navigator{app_logic::TaskListRoute{}};
    std::unique_ptr<SupportRequestStore> store;
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

class SupportRequestScreenTest : public ::testing::Test {
protected:
    // Answers the newest call only; older ones stay as they are. The assertion guards back() on an
    // empty list, but it leaves just this helper, so the calling test goes on after a failure.
    void answerLast(SupportRequestClientResult result) {
        ASSERT_FALSE(client->calls.empty());
        client->calls.back().answer.resolve(result);
        runtime::runUntilIdle();
    }

    // Shared with the store, so a test can read the recorded calls and resolve them while the
    // store holds the same client. A test that replaces it must do so before it builds its screen.
    std::shared_ptr<app_logic::testing::FakeSupportRequestClient> client =
        std::make_shared<app_logic::testing::FakeSupportRequestClient>();
};

TEST_F(SupportRequestScreenTest, AProblemWithoutAReplyAddressShowsItsErrorAndSendsNothing) {
    SupportScreenFixture screen(client, "SETTINGS", "PROBLEM");
    // The name a screen reader announces is checked on its own, as it depends on the kind and
    // needn't be among the visible texts.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(
        screen.window().findByIdentifier(QStringLiteral("app-shell-support-screen")));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Report a problem"));
    const QStringList texts = screen.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Reply email")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Tell us what went wrong and what you did just before.")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("We need it to reply. Replies come from support@quorla.example.")))
        << texts.join('|').toStdString();

    // The message has the focus on appearance.
    screen.window().typeText(QStringLiteral("It broke"));
    runtime::runUntilIdle();
    screen.click(kSubmit);

    ASSERT_EQ(screen.shown(kEmailError), 1);
    EXPECT_EQ(screen.textOf(kEmailError), QStringLiteral("Enter a reply email address."));
    // The address is checked before the client is called. The refused send must also leave the
    // message alone, both in the store and in the field.
    EXPECT_TRUE(client->calls.empty());
    EXPECT_EQ(screen.store->message(), "It broke");
    EXPECT_EQ(screen.textOf(kMessage), QStringLiteral("It broke"));
    screen.scope->snapshotEachLook(QStringLiteral("problem-email-error"));
}

TEST_F(SupportRequestScreenTest, FeedbackIsSentWithoutAReplyAddressThenConfirmedAndDone) {
    SupportScreenFixture screen(client, "SETTINGS", "FEEDBACK");
    EXPECT_TRUE(screen.texts().contains(QStringLiteral("Reply email (optional)")));
    EXPECT_EQ(screen.textOf(kCounter), QStringLiteral("0 / 4000"));
    screen.scope->snapshotEachLook(QStringLiteral("feedback-empty"));

    // The counter takes the text as typed, so the two blanks count: 1 + 4 + 1 = 6. The draft below
    // is trimmed to "Nice".
    screen.type(kMessage, QStringLiteral(" Nice "));
    EXPECT_EQ(screen.textOf(kCounter), QStringLiteral("6 / 4000"));
    screen.click(kSubmit);

    ASSERT_EQ(client->calls.size(), 1U);
    EXPECT_EQ(client->calls.front().submission.draft.message, "Nice");
    // An address left empty reaches the client as no value, not as an empty string.
    EXPECT_EQ(client->calls.front().submission.draft.replyToEmail, std::nullopt);
    // The call hasn't been answered yet, so from here to answerLast() the form is in its
    // submitting state.
    QQuickItem* submit = screen.window().findByIdentifier(kSubmit);
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_TRUE(screen.window().findByIdentifier(kMessage)->property("readOnly").toBool());
    EXPECT_TRUE(screen.window().findByIdentifier(kEmail)->property("readOnly").toBool());
    // Tries the lock for real: the key press must not reach the store, whose message keeps its
    // blanks because trimming touches only the draft.
    screen.window().typeText(QStringLiteral("z"));
    runtime::runUntilIdle();
    EXPECT_EQ(screen.store->message(), " Nice ");
    EXPECT_EQ(screen.shown(QStringLiteral("app-shell-support-submit-progress")), 1);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(submit);
    ASSERT_NE(button, nullptr);
    // The button shows progress now but must keep its name for screen readers.
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Send message"));
    screen.scope->snapshotEachLook(QStringLiteral("submitting"));

    answerLast(SupportRequestClientResult::success());

    const QStringList texts = screen.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Message sent")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Thank you. Your feedback reached the Quorla team.")));
    // Success replaces the form with the confirmation, and the confirmation is the only report: no
    // notice is posted as well.
    EXPECT_EQ(screen.shown(kSubmit), 0);
    EXPECT_EQ(screen.shown(kMessage), 0);
    ASSERT_EQ(screen.shown(kDone), 1);
    EXPECT_FALSE(screen.displayed().has_value());
    screen.scope->snapshotEachLook(QStringLiteral("success"));

    screen.click(kDone);

    // Done removes the support route alone, so [settings, support] becomes [settings].
    EXPECT_EQ(screen.navigator.state().path,
              std::vector<app_logic::Route>{app_logic::SettingsRoute{}});
}

TEST_F(SupportRequestScreenTest, TheMessageErrorFollowsTheMessageAndTheCounterCountsBlanks) {
    SupportScreenFixture screen(client, "SETTINGS", "FEEDBACK");
    // Blank, line break and blank make 3: the Return key adds one character and nothing is trimmed
    // for the counter.
    screen.window().typeText(QStringLiteral(" "));
    screen.window().pressKey(Qt::Key_Return);
    screen.window().typeText(QStringLiteral(" "));
    runtime::runUntilIdle();
    EXPECT_EQ(screen.textOf(kCounter), QStringLiteral("3 / 4000"));

    // With only blanks to send, the message counts as empty even though the counter shows 3.
    screen.click(kSubmit);
    ASSERT_EQ(screen.shown(kMessageError), 1);
    EXPECT_EQ(screen.textOf(kMessageError), QStringLiteral("Enter a message."));
    // The error goes away with the edit itself, without another send.
    screen.type(kMessage, QStringLiteral("a"));
    EXPECT_EQ(screen.shown(kMessageError), 0);

    // 4000 characters for the input, which cuts at that many, but 4001 scalars.
    screen.store->setMessage(std::string(3999, 'x') + "e\u0301");
    // The limit is applied to scalars: 3999 letters, the "e" and its combining accent make 4001,
    // one too many, though the accent adds no visible character.
    screen.click(kSubmit);

    EXPECT_EQ(screen.textOf(kMessageError),
              QStringLiteral("Keep the message within 4000 characters."));
    EXPECT_EQ(screen.textOf(kCounter), QStringLiteral("4001 / 4000"));
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(SupportRequestScreenTest, ABadAddressShowsItsErrorAndKeepsBothTexts) {
    // In order: a blank inside, two @ signs, nothing before the @, no dot after it, and a dot
    // straight after it.
    const std::vector<QString> addresses{
        QStringLiteral("a b@c.de"), QStringLiteral("a@@b.de"), QStringLiteral("@b.de"),
        QStringLiteral("a@b"),      QStringLiteral("a@.b"),
    };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        SupportScreenFixture screen(client, "SETTINGS", "PROBLEM");
        // Sending the empty form first brings up the message error, so the later check proves that
        // filling in the message removes it while the address error stays.
        screen.click(kSubmit);
        ASSERT_EQ(screen.shown(kMessageError), 1);

        screen.type(kMessage, QStringLiteral("It broke"));
        screen.type(kEmail, address);
        screen.click(kSubmit);

        EXPECT_EQ(screen.shown(kMessageError), 0);
        EXPECT_EQ(screen.textOf(kEmailError), QStringLiteral("Enter a valid email address."));
        EXPECT_EQ(screen.textOf(kEmail), address);
        EXPECT_EQ(screen.textOf(kMessage), QStringLiteral("It broke"));
        // The client is shared by the screens of all the rows, so this also covers the addresses
        // tried before.
        EXPECT_TRUE(client->calls.empty());
    }

    SupportScreenFixture screen(client, "SETTINGS", "FEEDBACK");
    screen.store->setMessage("m");
    // Well formed, but 249 + 6 = 255 characters long, and still refused. The kind is feedback, so
    // an optional address must be valid too once it is given.
    screen.store->setEmail(std::string(249, 'a') + "@b.cde");
    screen.click(kSubmit);
    EXPECT_EQ(screen.textOf(kEmailError), QStringLiteral("Enter a valid email address."));
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(SupportRequestScreenTest, AFailureIsNoticedAndARetryReusesTheOperationUntilAnEdit) {
    SupportScreenFixture screen(client, "SETTINGS", "FEEDBACK");
    screen.type(kMessage, QStringLiteral("It broke"));
    screen.click(kSubmit);

    answerLast(SupportRequestClientResult::failure(SupportRequestClientError::network));

    // Kept as a copy, because its id is compared after the second failure.
    const std::optional<ScheduledNotice> notice = screen.displayed();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->notice.message,
              "Couldn’t send it. Check your connection and send again from this screen.");
    EXPECT_EQ(notice->notice.dismissLabel, "Close");
    EXPECT_EQ(notice->notice.tone, NoticeTone::error);
    EXPECT_EQ(notice->notice.accessibilityIdentifier, "app-shell-support-notice");
    EXPECT_EQ(notice->duration, 4000);
    EXPECT_EQ(screen.textOf(kMessage), QStringLiteral("It broke"));
    // After a failure the text stays and the button is enabled again, so the user can resend
    // without typing anything.
    EXPECT_TRUE(screen.window().findByIdentifier(kSubmit)->isEnabled());

    // Nothing was edited since the failure, so this send must carry the first operation id again.
    screen.click(kSubmit);
    // This error means that the failure has already been reported elsewhere. The latest notice id
    // must therefore still be the one from the network failure.
    answerLast(SupportRequestClientResult::failure(SupportRequestClientError::rpcNoticeHandled));
    EXPECT_EQ(screen.notices->slot()->latestNoticeID(), notice->notice.id)
        << "no notice for a failure already shown";
    // An edit makes it a different request: the ids run op1, op1, op2, with a new one drawn only
    // for the changed message.
    screen.type(kMessage, QStringLiteral("!"));
    screen.click(kSubmit);

    ASSERT_EQ(client->calls.size(), 3U);
    EXPECT_EQ(client->calls[0].submission.operationId, "op1");
    EXPECT_EQ(client->calls[1].submission.operationId, "op1");
    EXPECT_EQ(client->calls[2].submission.operationId, "op2");
    EXPECT_EQ(client->calls[2].submission.draft.message, "It broke!");
}

TEST_F(SupportRequestScreenTest, AStoreThatFailedBeforeReportsAtOnceWhenShown) {
    // The submit runs to its end before there is a screen. It fails as unavailable without a
    // client call, and the screen must pick that state up when it appears instead of waiting for a
    // change.
    SupportScreenFixture screen(client, "SETTINGS", "FEEDBACK", {}, [](SupportRequestStore& store) {
        store.setMessage("m");
        runtime::runToCompletion(store.submit(app_logic::SupportRequestSource::settings,
                                              app_logic::SupportRequestKind::feedback, "ref"));
        ASSERT_EQ(store.state(), State::failed(SupportRequestClientError::unavailable));
    });

    ASSERT_TRUE(screen.displayed().has_value());
    EXPECT_EQ(screen.displayed()->notice.message,
              "Support can’t be reached right now. Your message is saved here, so try again in "
              "a little while.");
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(SupportRequestScreenTest, TwoQuickSendsMakeOneCall) {
    SupportScreenFixture screen(client, "SETTINGS", "FEEDBACK");
    screen.type(kMessage, QStringLiteral("m"));

    // Both clicks land before the loop runs, so the second comes before any queued work of the
    // first. The click() helper would drain the loop in between and hide that case.
    testing::clickIdentified(screen.window(), kSubmit);
    testing::clickIdentified(screen.window(), kSubmit);
    runtime::runUntilIdle();

    EXPECT_EQ(client->calls.size(), 1U);
}

// The limit of 128 is inclusive. A reference of 129 is dropped whole rather than cut, and one from
// the settings is dropped whatever its length; in each case the message is still sent.
TEST_F(SupportRequestScreenTest, TheRouteKeepsAReferenceOnlyForTheMigrationWithinItsLimit) {
    struct Case {
        const char* name;
        QString source;
        QString reference;
        std::optional<std::string> sent;
    };
    const std::vector<Case> cases{
        {"129 scalars", "LEGACY_MIGRATION", QString(129, 'r'), std::nullopt},
        {"128 scalars", "LEGACY_MIGRATION", QString(128, 'r'), std::string(128, 'r')},
        {"from settings", "SETTINGS", QStringLiteral("ref"), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new client for each row keeps the call count at 1. It has to be in place before the
        // screen is built, since the store takes it then.
        client = std::make_shared<app_logic::testing::FakeSupportRequestClient>();
        SupportScreenFixture screen(client, row.source, "FEEDBACK", row.reference);
        screen.type(kMessage, QStringLiteral("m"));

        screen.click(kSubmit);

        ASSERT_EQ(client->calls.size(), 1U);
        EXPECT_EQ(client->calls.front().submission.draft.contextReference, row.sent);
    }
}

TEST_F(SupportRequestScreenTest, TheAnswerAfterLeavingChangesNothingAndPostsNoNotice) {
    // Lets the fake deliver an answer even after its call was cancelled, which is the late answer
    // this test needs.
    client->honoursCancellation = false;
    SupportScreenFixture screen(client, "SETTINGS", "FEEDBACK");
    screen.type(kMessage, QStringLiteral("m"));
    screen.click(kSubmit);
    ASSERT_EQ(client->calls.size(), 1U);

    // Destroys the window and the screen in it, as leaving would, while the store and the notices
    // live on in the fixture to be inspected.
    screen.scope.reset();
    EXPECT_TRUE(client->calls.front().token.isCancelled());
    answerLast(SupportRequestClientResult::failure(SupportRequestClientError::network));

    // The late failure is dropped: the store stays at submitting instead of turning to failed, and
    // the notice id is still 0, so nothing was posted.
    EXPECT_EQ(screen.store->state(), State::submitting());
    EXPECT_EQ(screen.notices->slot()->latestNoticeID(), 0U);
}

// The form over the real client and transport, sending to the gRPC-Web peer.
class SupportRequestScreenEndToEndTest : public rpc::GrpcWebPeerTest {
protected:
    void SetUp() override {
        // Has to come first, because the script below is given to the peer of the base class.
        GrpcWebPeerTest::SetUp();
        taskapp::v1::SubmitSupportRequestResponse submitted;
        // The call is made for its effect: asking protobuf for the mutable submessage marks the
        // field as present. Without it the response would carry no outcome.
        submitted.mutable_submitted();
        peer_->script({{"SubmitSupportRequest", rpc::PeerBehaviour::answer(submitted)}});
    }

    // The transport gets plain pointers to the network manager and the clock. As fixture members
    // they outlive the transport, which is local to the test.
    QNetworkAccessManager network_;
    runtime::FakeClock callClock_;
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens_ =
        std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder rpcNotices_;
};

TEST_F(SupportRequestScreenEndToEndTest, ThePeerReceivesTheTrimmedMessageAndTheReplyAddress) {
    auto transport = std::make_shared<rpc::TaskAppServiceTransport>(
        peer_->host(), tokens_,
        std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
        rpc::RPCHttpClient{.network = &network_, .clock = &callClock_}, rpcNotices_.factory());
    // The diagnostics are fixed values. The lambda is a coroutine without captures, so its frame
    // depends on nothing that could be gone when it resumes.
    auto client = std::make_shared<app_composition::RPCSupportRequestClient>(
        transport, []() -> QCoro::Task<app_logic::SupportRequestDiagnostics> {
            co_return app_logic::SupportRequestDiagnostics{
                .generatedAt = "2026-01-02T03:04:05.000Z", .workspaces = {}};
        });
    SupportScreenFixture screen(client, "TASK_LIST_ERROR", "PROBLEM");
    // Blanks around both texts show that the message and the address are each trimmed before they
    // go out.
    screen.type(kMessage, QStringLiteral("  The list is gone "));
    screen.type(kEmail, QStringLiteral(" a@b.de"));

    screen.click(kSubmit);
    // The request travels over a network connection, so an idle event loop after the click doesn't
    // prove that it has arrived; the peer is awaited before its calls are taken.
    ASSERT_TRUE(peer_->awaitCalls(1));
    const std::vector<rpc::PeerCall> calls = peer_->takeCalls();

    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls.front().path, "/taskapp.v1.TaskAppService/SubmitSupportRequest");
    taskapp::v1::SubmitSupportRequestRequest request;
    // Parsing the recorded bytes checks what was put on the wire, not what the store or the client
    // believed it sent.
    ASSERT_TRUE(request.ParseFromString(calls.front().request));
    EXPECT_EQ(request.message(), "The list is gone");
    EXPECT_EQ(request.reply_to_email(), "a@b.de");
    EXPECT_EQ(request.operation_id(), "op1");
    EXPECT_EQ(request.kind(), taskapp::v1::SUPPORT_REQUEST_KIND_PROBLEM);
    // The peer having the request doesn't mean that its answer is back. The store must reach
    // succeeded before the Done button can be expected.
    ASSERT_TRUE(runtime::runUntil([&] { return screen.store->state() == State::succeeded(); }));
    EXPECT_EQ(screen.shown(kDone), 1);
}

}  // namespace
}  // namespace quorla::ui
