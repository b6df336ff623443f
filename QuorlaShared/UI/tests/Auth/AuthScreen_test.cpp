/*
 * Drives the account screen in a window and checks what it shows, what its buttons call and when
 * its switch alert opens. A click reaches the model's handler, which notes its name in a shared
 * list and, for a link or a confirmed switch, spawns a task on the store. The store's change
 * signals then rebuild the model's presentation, which the screen follows. Sign-in answers come
 * from the fake port, or a test reports a state directly. The event loop must be run after each
 * step before the result is read.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>

#include <gtest/gtest.h>

#include "AppComposition/AccountLinkStore.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Auth/AuthScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::ui {
namespace auth_screen_test {

using app_logic::AccountLinkFailureReason;
using app_logic::AccountLinkState;
using app_logic::AuthenticationUser;
using app_logic::FederatedAccountLinkResult;
using app_logic::FederatedAuthProvider;
using runtime::runUntilIdle;

const QString kApple = QStringLiteral("app-shell-auth-apple");
const QString kGoogle = QStringLiteral("app-shell-auth-google");
const QString kStatus = QStringLiteral("app-shell-auth-status");
const QString kContinue = QStringLiteral("app-shell-auth-continue");
const QString kCloudNote = QStringLiteral("app-shell-auth-cloud-configuration");

// With this user the screen offers to create an account; without a user it offers to continue
// without signing in.
const AuthenticationUser kAnonymous{.uid = "u1", .isAnonymous = true, .providerIDs = {}};

// The provider is fixed, so two of these states differ only by attempt ID: awaiting("a1") equals
// another awaiting("a1") but not awaiting("a2").
AccountLinkState awaiting(std::string attemptID) {
    return {AccountLinkState::AwaitingAccountSwitchConfirmation{std::move(attemptID),
                                                                FederatedAuthProvider::google}};
}

// The first shown item below `under` whose text is `text`.
QQuickItem* itemWithText(QQuickItem* under, const QString& text) {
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

// Writes to the same list as the button handlers, so one comparison shows the order between
// analytics and handler. It keeps a reference, so the list has to outlive it.
class RecordingAuthAnalytics final : public AuthOnboardingAnalytics {
public:
    explicit RecordingAuthAnalytics(std::vector<std::string>& calls) : calls_(calls) {}
    void trackContinueWithoutAccount() override { calls_.push_back("analytics"); }

private:
    std::vector<std::string>& calls_;
};

// The account screen over the real account-link store and controller, whose port and
// authentication are fakes; the presentation and the actions as the application root builds them.
class AuthScreenTest : public ::testing::Test {
protected:
    // The user is put into the fake before the store is built on it, so the first rebuild already
    // reads the right account. The model also has its notices and presentation before a screen
    // exists. The default argument lets TEST_F construct the fixture, while a derived fixture can
    // pass another user.
    explicit AuthScreenTest(std::optional<AuthenticationUser> user = kAnonymous) {
        authentication->user = std::move(user);
        store = std::make_unique<app_composition::AccountLinkStore>(controller, authentication);
        model.setNotices(notices.get());
        rebuild();
        // The model is the context object of both connections, so they end with it and no rebuild
        // runs on a destroyed model.
        QObject::connect(store.get(), &app_composition::AccountLinkStore::stateChanged, &model,
                         [this] { rebuild(); });
        QObject::connect(store.get(), &app_composition::AccountLinkStore::userChanged, &model,
                         [this] { rebuild(); });
        model.setOnContinue([this] { calls.push_back("continue"); });
        model.setOnApple([this] { startLink(FederatedAuthProvider::apple); });
        model.setOnGoogle([this] { startLink(FederatedAuthProvider::google); });
        // The name is noted before the task starts, so the list keeps the order of clicks however
        // long the switch takes. The handle is kept in the fixture while the task waits.
        model.setOnConfirmSwitch([this] {
            calls.push_back("confirm");
            tasks.push_back(runtime::spawn(
                [this]() -> QCoro::Task<void> { co_await store->confirmAccountSwitch(); }));
        });
        model.setOnCancelSwitch([this] {
            calls.push_back("cancel");
            store->cancel();
        });
    }

    // The window goes first, while the model it shows still exists. Links and switches still
    // waiting on the port are then failed with a cancellation, and the loop runs so that their
    // tasks can end before the store they use is destroyed.
    ~AuthScreenTest() override {
        scope.reset();
        port->links.failWaiting(std::make_exception_ptr(runtime::CancellationError()));
        port->switches.failWaiting(std::make_exception_ptr(runtime::CancellationError()));
        runUntilIdle();
    }

    // Takes a whole new presentation from the store each time, so no field is left over from an
    // earlier state. Apple is set as available throughout; a hidden Apple button therefore has
    // another cause, such as the screen not being in the link flow.
    void rebuild() {
        model.setPresentation({.state = store->state(),
                               .canLinkAnonymousAccount = store->canLinkAnonymousAccount(),
                               .hasLinkedAccount = store->hasLinkedAccount(),
                               .appleAvailable = true});
    }

    void startLink(FederatedAuthProvider provider) {
        calls.push_back(provider == FederatedAuthProvider::apple ? "apple" : "google");
        tasks.push_back(runtime::spawn(
            [this, provider]() -> QCoro::Task<void> { co_await store->link(provider); }));
    }

    // Reports `state` as the controller would.
    void report(const AccountLinkState& state) {
        // Calls the state handler by hand, which lets a test show a state such as awaiting("a2")
        // without a port answer that leads to it.
        controller->onStateChange()(state);
        runUntilIdle();
    }

    void showScreen(int width = 480, int height = 720, bool googleNeedsCloudConfiguration = false) {
        // The flag is written into the QML source as a literal, while the model goes in as a
        // property of the root object. The defaults give a narrow window; a test about width
        // passes its own size.
        scope->show(QStringLiteral("AuthScreen { anchors.fill: parent; model: root.model; "
                                   "googleNeedsCloudConfiguration: %1 }")
                        .arg(googleNeedsCloudConfiguration ? "true" : "false"),
                    {{QStringLiteral("model"), QVariant::fromValue(&model)}}, width, height);
        runUntilIdle();
    }

    void click(const QString& identifier) const {
        // Qt Quick settles layouts when it prepares a frame, so one is rendered before the click
        // in order to aim at current positions.
        scope->window().renderFrame();
        testing::clickIdentified(scope->window(), identifier);
        runUntilIdle();
    }

    void clickText(const QString& text) const {
        scope->window().renderFrame();
        QQuickItem* button = itemWithText(scope->window().window().contentItem(), text);
        // A fatal assertion leaves only this helper: the missing button is recorded as a failure,
        // but the calling test goes on.
        ASSERT_NE(button, nullptr) << text.toStdString();
        testing::clickItem(scope->window().window(), *button);
        runUntilIdle();
    }

    [[nodiscard]] std::string textOf(const QString& identifier) const {
        // A missing item gives an empty string, so a comparison with expected text fails instead
        // of dereferencing null.
        QQuickItem* item = scope->item(identifier);
        return item != nullptr ? item->property("text").toString().toStdString() : "";
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope->window(), identifier);
    }

    // The screen's status line; the failure notice carries the same identifier.
    [[nodiscard]] bool statusLineShown() const {
        // The name alone could find the notice, so the class is checked too. A missing line is
        // reported as a failure, since a plain false would look like a hidden line to a test that
        // expects one.
        for (QQuickItem* item :
             scope->item(QStringLiteral("app-shell-auth-screen"))->findChildren<QQuickItem*>()) {
            if (item->objectName() == kStatus && item->inherits("QQuickTextEdit")) {
                return item->isVisible();
            }
        }
        ADD_FAILURE() << "no status line";
        return false;
    }

    // The alert's closing transition runs on the animation clock; waits for its end.
    [[nodiscard]] bool alertClosesInItsTransition() const {
        // Gives false if the alert is still open when the wait ends, so callers have to check the
        // result.
        return runtime::runUntil([this] { return !alertOpen(); });
    }

    // Reads the first dialog found below the root object. As with the status line, finding none is
    // a failure and does not pass for a closed alert.
    [[nodiscard]] bool alertOpen() const {
        for (QObject* object : scope->window().root()->findChildren<QObject*>()) {
            if (object->inherits("QQuickDialog")) {
                return object->property("visible").toBool();
            }
        }
        ADD_FAILURE() << "no alert";
        return false;
    }

    // Members are destroyed in reverse order, so the order here matters: the window goes before
    // the model, and the model before the call list, notices and store that it or its handlers
    // use.
    std::shared_ptr<app_logic::testing::FakeFederatedAccountAuthPort> port =
        std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>();
    // The session, state and last callbacks given here do nothing, so what the tests see comes
    // from the store built on this controller.
    std::shared_ptr<app_logic::AccountLinkController> controller =
        app_logic::AccountLinkController::create(
            port, [](app_logic::FederatedAccountSession) -> QCoro::Task<void> { co_return; },
            [](const AccountLinkState&) {}, [] {});
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication =
        std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    // Filled in the constructor body, because the fake's user has to be set first.
    std::unique_ptr<app_composition::AccountLinkStore> store;
    testing::NoticeFixture noticeFixture;
    // Each error notice posted, whether it shows at once or waits behind another.
    int errorNotices = 0;
    std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore([this] { ++errorNotices; });
    std::vector<std::string> calls;
    std::vector<runtime::TaskHandle<void>> tasks;
    AuthScreenModel model;
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

// Having no user turns the link flow off, so the screen shows the Later button and no Apple
// button.
class AuthScreenWithoutAccountTest : public AuthScreenTest {
protected:
    AuthScreenWithoutAccountTest() : AuthScreenTest(std::nullopt) {}
};

TEST_F(AuthScreenWithoutAccountTest, LaterTellsTheAnalyticsFirstWhenThereIsOne) {
    showScreen();
    EXPECT_EQ(textOf(kContinue), "Later");
    EXPECT_EQ(shown(kApple), 0);
    QQuickItem* title = itemWithText(scope->window().window().contentItem(),
                                     QStringLiteral("Continue without signing in"));
    ASSERT_NE(title, nullptr);
    scope->snapshotEachLook(QStringLiteral("continue"));

    click(kContinue);
    EXPECT_EQ(calls, std::vector<std::string>{"continue"});

    // Without this, the "continue" from the first click would still stand in front of the two
    // calls expected next.
    calls.clear();
    model.setAnalytics(std::make_shared<RecordingAuthAnalytics>(calls));
    click(kContinue);
    EXPECT_EQ(calls, (std::vector<std::string>{"analytics", "continue"}));
}

TEST_F(AuthScreenTest, ALinkDisablesTheButtonsWithAStatusAndItsFailureIsANotice) {
    showScreen();
    ASSERT_NE(
        itemWithText(scope->window().window().contentItem(), QStringLiteral("Create account")),
        nullptr);
    EXPECT_TRUE(scope->item(kApple)->isEnabled());
    EXPECT_TRUE(scope->item(kGoogle)->isEnabled());
    EXPECT_FALSE(statusLineShown());
    EXPECT_EQ(shown(kCloudNote), 0) << "a server that signs people in with Google";

    // The fake port holds the link until the test answers it, which keeps the linking state in
    // place for the checks below.
    click(kApple);
    ASSERT_EQ(port->links.waiting(), 1u);
    ASSERT_EQ(store->state(),
              AccountLinkState{AccountLinkState::Linking{FederatedAuthProvider::apple}});
    for (const QString& button : {kApple, kGoogle}) {
        EXPECT_FALSE(scope->item(button)->isEnabled());
        EXPECT_DOUBLE_EQ(scope->item(button)->opacity(), 0.52);
    }
    EXPECT_TRUE(statusLineShown());
    EXPECT_EQ(textOf(kStatus), "Creating your account…");
    scope->snapshotEachLook(QStringLiteral("linking"));
    // The first link is still waiting here, so a working Google button would add "google" to the
    // list.
    click(kGoogle);
    EXPECT_EQ(calls, std::vector<std::string>{"apple"}) << "a disabled button is inert";

    port->links.answer(FederatedAccountLinkResult{
        FederatedAccountLinkResult::Failed{app_logic::FederatedAccountLinkFailureReason::network}});
    runUntilIdle();
    ASSERT_EQ(store->state(),
              AccountLinkState{AccountLinkState::Failed{AccountLinkFailureReason::network}});
    EXPECT_EQ(errorNotices, 1);
    const std::optional<AppNotice> notice = notices->activeNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, "Couldn’t create the account. Check your connection and try again.");
    EXPECT_EQ(notice->dismissLabel, "Close");
    EXPECT_EQ(notice->accessibilityIdentifier, "app-shell-auth-status");
    EXPECT_TRUE(scope->item(kApple)->isEnabled());
    EXPECT_FALSE(statusLineShown());
    scope->snapshotEachLook(QStringLiteral("failed"));

    // A new reason counts as a new failure and raises the count from 1 to 2. Reporting an equal
    // state leaves it at 2, so a repeated report does not post the notice twice.
    report({AccountLinkState::Failed{AccountLinkFailureReason::configuration}});
    EXPECT_EQ(errorNotices, 2);
    report({AccountLinkState::Failed{AccountLinkFailureReason::configuration}});
    EXPECT_EQ(errorNotices, 2) << "the same state again";
}

TEST_F(AuthScreenTest, OnTheLocalRunsServerAShownLineSaysGooglesSignInNeedsTheCloudConfiguration) {
    showScreen(480, 720, true);

    EXPECT_EQ(shown(kCloudNote), 1);
    EXPECT_EQ(textOf(kCloudNote),
              "On the local server, signing in with Google needs the cloud configuration.");
    EXPECT_TRUE(scope->item(kGoogle)->isEnabled()) << "a configuration given later is used";
    scope->snapshotEachLook(QStringLiteral("local-run"), {}, testing::kSnapshotLooksWithGerman);
}

TEST_F(AuthScreenTest, InAWideWindowTheScrollAreaStaysReadableAndCentred) {
    showScreen(1200, 800);
    scope->window().renderFrame();

    QQuickItem* scroll = nullptr;
    for (QQuickItem* item :
         scope->item(QStringLiteral("app-shell-auth-screen"))->findChildren<QQuickItem*>()) {
        // The screen may hold other flickable items, so the wanted one is known by its parent's
        // object name.
        if (item->inherits("QQuickFlickable") && item->parentItem() != nullptr &&
            item->parentItem()->objectName() == QStringLiteral("readable-width-content")) {
            scroll = item;
        }
    }
    ASSERT_NE(scroll, nullptr);
    // Scene coordinates measure from the window's left edge. A width of 680 centred in 1200 leaves
    // (1200 − 680) / 2 = 260 on each side.
    const QRectF area = scroll->mapRectToScene(scroll->boundingRect());
    EXPECT_EQ(area.width(), 680);
    EXPECT_EQ(area.x(), 260);
}

class AuthScreenAwaitingTest : public AuthScreenTest {
protected:
    // The answer is queued before the link starts, so the link can run to completion here. The
    // store is then already waiting on attempt "a1" before a test shows the screen, and the alert
    // has to open from the initial state, not from a later change.
    AuthScreenAwaitingTest() {
        port->links.answer(FederatedAccountLinkResult{
            FederatedAccountLinkResult::ExistingAccount{"a1", FederatedAuthProvider::google}});
        runtime::runToCompletion(store->link(FederatedAuthProvider::google));
    }
};

TEST_F(AuthScreenAwaitingTest, TheSwitchAlertOpensOncePerAttemptAndFollowsTheState) {
    ASSERT_EQ(store->state(), awaiting("a1"));
    showScreen();
    ASSERT_TRUE(alertOpen()) << "shown while a switch waits";
    EXPECT_NE(
        itemWithText(scope->window().window().contentItem(), QStringLiteral("Switch accounts?")),
        nullptr);
    // The app's own alert, which the probe of a running program finds by name.
    EXPECT_EQ(textOf(QStringLiteral("app-shell-auth-switch-alert-title")), "Switch accounts?");
    for (const QString& button : {kApple, kGoogle}) {
        EXPECT_FALSE(scope->item(button)->isEnabled());
    }
    scope->snapshotEachLook(QStringLiteral("alert"), {}, testing::kSnapshotLooksWithGerman);

    clickText(QStringLiteral("Keep anonymous data"));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(alertClosesInItsTransition());
    // Reporting "a1" again must not reopen the alert, because the model remembers the last attempt
    // it presented. The next attempt, "a2", differs and opens it.
    report(awaiting("a1"));
    EXPECT_FALSE(alertOpen()) << "one attempt is asked about once";
    EXPECT_EQ(model.presentedAttemptID(), "a1");

    report(awaiting("a2"));
    EXPECT_TRUE(model.switchPresented());
    EXPECT_EQ(store->state(), awaiting("a2"));
    EXPECT_TRUE(alertOpen());
    // Leaving the waiting state closes the alert without a click. The list still holds just the
    // earlier "cancel", so closing this way must not run the cancel handler.
    report({AccountLinkState::Idle{}});
    EXPECT_TRUE(alertClosesInItsTransition()) << "nothing waits any more";
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"}) << "closing it chose nothing";

    report(awaiting("a3"));
    ASSERT_TRUE(alertOpen());
    clickText(QStringLiteral("Discard and switch"));
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "confirm"}));
    EXPECT_TRUE(alertClosesInItsTransition());
    EXPECT_FALSE(model.switchPresented());
}

}  // namespace auth_screen_test
}  // namespace quorla::ui
