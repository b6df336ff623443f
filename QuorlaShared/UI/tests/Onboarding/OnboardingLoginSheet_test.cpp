/*
 * Runs the login sheet in a rendered window over a real onboarding store whose controller belongs
 * to a harness. A state handed to the controller's callback passes through the store, whose
 * stateChanged signal copies the operation into the screen model that the QML sheet reads.
 * Failures leave the model as error notices, which a fixture counts. The sheet has to be shown
 * before it or its buttons can be looked up, because the lookups search the scene that showing it
 * loads. Expected heights and opacities are written as exact numbers, so a change in the sheet's
 * layout shows up here.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QRectF>

#include <gtest/gtest.h>

#include "AppComposition/OnboardingStore.h"
#include "AppComposition/testing/OnboardingStoreHarness.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Onboarding/OnboardingLoginScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::ui {
namespace onboarding_login_sheet_test {

using app_logic::BootstrapResult;
using app_logic::BootstrapRetryReason;
using app_logic::FederatedAuthProvider;
using app_logic::OnboardingMethod;
using app_logic::OnboardingOperation;
using app_logic::OnboardingState;
using runtime::runUntilIdle;

// Compared with objectName by findChild, so it must match the sheet's name exactly; a mismatch
// gives a null sheet at run time, not a compile error.
const QString kSheet = QStringLiteral("app-shell-onboarding-login-sheet");
const QString kApple = QStringLiteral("app-shell-auth-apple");
const QString kGoogle = QStringLiteral("app-shell-auth-google");
const QString kLoading = QStringLiteral("app-shell-onboarding-login-loading");

OnboardingOperation preparing(OnboardingMethod method) {
    return {OnboardingOperation::Preparing{std::move(method)}};
}

// The result is fixed to retryable and offline, so two failures made here differ only by their
// method. The notice test uses this to tell an equal value from a different one.
OnboardingOperation failed(OnboardingMethod method) {
    return {OnboardingOperation::Failed{std::move(method),
                                        BootstrapResult::retryable(BootstrapRetryReason::offline)}};
}

// The sheet over the real onboarding store, its operation handed in as the root hands it: the
// controller's reported states reach the store, and the store's state the model.
class OnboardingLoginSheetTest : public ::testing::Test {
protected:
    // The store begins with onboarding started and the login presented, so only the operation
    // varies between fixtures. The model gets its notices before its operation, so a failure
    // present from the start finds them in place. That first operation is copied by hand because
    // stateChanged reports later changes only.
    explicit OnboardingLoginSheetTest(OnboardingOperation initial = {})
        : harness(OnboardingState{
              .hasStarted = true, .loginPresented = true, .operation = std::move(initial)}) {
        model.setNotices(notices.get());
        model.setOperation(store.state().operation);
        // The model is the context object, so the connection ends when the model is destroyed and
        // the lambda cannot run on it afterwards.
        QObject::connect(&store, &app_composition::OnboardingStore::stateChanged, &model,
                         [this] { model.setOperation(store.state().operation); });
    }

    // The window goes before the other members because its QML holds a raw pointer to model.
    // Declaring scope last gives the same order, so keep both in mind when adding members.
    ~OnboardingLoginSheetTest() override { scope.reset(); }

    // Reports `operation` as the controller would.
    void report(OnboardingOperation operation) {
        // Starting from the store's present state keeps hasStarted and loginPresented as they are;
        // only the operation is replaced.
        OnboardingState state = store.state();
        state.operation = std::move(operation);
        harness.controller->onStateChange()(state);
        // Draining the event loop lets queued updates arrive, so a caller can assert directly
        // after reporting.
        runUntilIdle();
    }

    // The sheet in a `width` x `height` window, opened and laid out unless `opened` is false.
    void showSheet(bool appleAvailable = true, int width = 480, int height = 640,
                   bool opened = true) {
        // The log listens from the sheet's creation, so it also holds heights taken before
        // opening. Taps are added up in root properties, which tests read back. localServer and
        // appleAvailable are handed over once as initial values, so changing the fixture's
        // localServer later has no effect on a window already shown.
        scope->show(
            QStringLiteral("WindowPresentationContext { anchors.fill: parent\n"
                           "  OnboardingLoginSheet { id: sheet; model: root.model; "
                           "appleAvailable: root.appleAvailable; "
                           "googleNeedsCloudConfiguration: root.localServer; "
                           "onApple: root.apples += 1; onGoogle: root.googles += 1 } }\n"
                           "Item { id: log; objectName: \"heightLog\"; property var heights: [] }\n"
                           "Connections { target: sheet; function onHeightChanged() { "
                           "log.heights = log.heights.concat([sheet.height]) } }"),
            {{QStringLiteral("model"), QVariant::fromValue(&model)},
             {QStringLiteral("appleAvailable"), appleAvailable},
             {QStringLiteral("localServer"), localServer},
             {QStringLiteral("apples"), 0},
             {QStringLiteral("googles"), 0}},
            width, height);
        // A fatal assertion leaves this helper but not the calling test, so a test that must stop
        // without a sheet has to assert that itself.
        ASSERT_NE(sheet(), nullptr);
        if (!opened) {
            return;
        }
        QMetaObject::invokeMethod(sheet(), "open");
        {
            // Each try renders a frame so that layout can advance while waiting. A positive
            // fittedContentHeight marks the contents as measured; before that, height checks would
            // see the unmeasured size.
            ASSERT_TRUE(runtime::runUntil([this] {
                scope->window().renderFrame();
                return sheet() != nullptr &&
                       sheet()->property("fittedContentHeight").toDouble() > 0;
            }));
        }
        runUntilIdle();
    }

    // Looked up anew on each call, so it follows a replaced scope. The result is null when no
    // object has the name.
    [[nodiscard]] QObject* sheet() const {
        return scope->window().root()->findChild<QObject*>(kSheet);
    }

    // Every height the sheet took since it was made.
    [[nodiscard]] std::vector<double> heightLog() const {
        std::vector<double> heights;
        for (const QVariant& height :
             scope->item(QStringLiteral("heightLog"))->property("heights").toList()) {
            heights.push_back(height.toDouble());
        }
        return heights;
    }

    // The min keeps the start within the vector: a count beyond the log gives an empty result
    // instead of an invalid iterator. With heights 640, 204 and a count of 1 the result is 204
    // alone.
    [[nodiscard]] std::vector<double> heightsSince(std::size_t count) const {
        const std::vector<double> heights = heightLog();
        return {heights.begin() + static_cast<std::ptrdiff_t>(std::min(count, heights.size())),
                heights.end()};
    }

    [[nodiscard]] QQuickItem* button(const QString& identifier) const {
        return scope->item(identifier);
    }

    // The app runs on the local server: the sheet's word on Google's sign-in shows.
    bool localServer = false;
    // The members depend on those above them: store is built from harness, and model holds a raw
    // pointer to notices. Destruction runs in reverse, so the model is gone before the notices and
    // the store.
    app_composition::testing::OnboardingStoreHarness harness;
    app_composition::OnboardingStore store{harness.controller, harness.persistence};
    testing::NoticeFixture noticeFixture;
    // Each error notice posted, whether it shows at once or waits behind another.
    int errorNotices = 0;
    // The callback writes errorNotices, which is declared earlier and so is already initialised
    // whenever a notice is posted.
    std::unique_ptr<NoticeStore> notices = noticeFixture.makeStore([this] { ++errorNotices; });
    OnboardingLoginScreenModel model;
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

TEST_F(OnboardingLoginSheetTest, ThePreparingMethodDecidesWhichButtonLoadsAndWhichDims) {
    struct Case {
        const char* name;
        OnboardingOperation operation;
        bool enabled;
        double appleOpacity;
        double googleOpacity;
        int indicators;
    };
    // While preparing, both buttons are disabled. The one whose provider is being prepared keeps
    // opacity 1.0 and shows the single indicator, and the other drops to 0.52. An anonymous start
    // belongs to neither button, so both dim and none loads.
    const std::vector<Case> cases = {
        {"idle", OnboardingOperation{}, true, 1.0, 1.0, 0},
        {"preparing apple", preparing(OnboardingMethod::federated(FederatedAuthProvider::apple)),
         false, 1.0, 0.52, 1},
        {"preparing anonymously", preparing(OnboardingMethod::anonymous()), false, 0.52, 0.52, 0},
        {"completed", OnboardingOperation{OnboardingOperation::Completed{"u1"}}, true, 1.0, 1.0, 0},
    };
    showSheet();
    ASSERT_NE(sheet(), nullptr);
    // The rows share one sheet, so each also checks the change from the row before: "completed"
    // has to undo the dimming left by the anonymous row.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        report(row.operation);

        EXPECT_EQ(button(kApple)->isEnabled(), row.enabled);
        EXPECT_EQ(button(kGoogle)->isEnabled(), row.enabled);
        EXPECT_DOUBLE_EQ(button(kApple)->opacity(), row.appleOpacity);
        EXPECT_DOUBLE_EQ(button(kGoogle)->opacity(), row.googleOpacity);
        EXPECT_EQ(testing::shownCount(scope->window(), kLoading), row.indicators);
        // Wrapping one side in std::string compares the text; two plain char pointers would
        // compare addresses.
        if (row.name == std::string("idle")) {
            scope->snapshotEachLook(QStringLiteral("idle"), {}, testing::kSnapshotLooksWithGerman);
        } else if (row.name == std::string("preparing apple")) {
            scope->snapshotEachLook(QStringLiteral("preparing"));
        }
    }
    // None of the reported operations is a failure, so no notice may be left showing.
    EXPECT_EQ(notices->activeNotice(), std::nullopt);
}

TEST_F(OnboardingLoginSheetTest, TheButtonsTapsReachTheHost) {
    showSheet();

    scope->window().renderFrame();
    testing::clickIdentified(scope->window(), kApple);
    testing::clickIdentified(scope->window(), kGoogle);
    runUntilIdle();

    // A count of exactly 1 on both sides shows that each tap arrives once and that neither button
    // also fires the other's signal.
    EXPECT_EQ(scope->window().root()->property("apples").toInt(), 1);
    EXPECT_EQ(scope->window().root()->property("googles").toInt(), 1);
}

TEST_F(OnboardingLoginSheetTest, ItFitsTheMeasuredButtonsAndTheTitleRowOnEveryPresentation) {
    showSheet(true, 480, 640, false);
    QObject* popup = sheet();
    EXPECT_EQ(popup->property("height").toDouble(), 640)
        << "unmeasured: the form's 800, capped by the window";

    // Counted before opening, so that heightsSince returns only what the opening causes.
    const std::size_t before = heightLog().size();
    QMetaObject::invokeMethod(popup, "open");
    // Checked before the event loop turns again: one entry means the height goes from 640 to 204
    // within the call to open, with no height in between.
    EXPECT_EQ(heightsSince(before), (std::vector<double>{204}));
    ASSERT_TRUE(runtime::runUntil([&] {
        scope->window().renderFrame();
        return popup->property("opened").toBool();
    }));
    EXPECT_EQ(popup->property("fittedContentHeight").toDouble(), 160 + 44);

    QMetaObject::invokeMethod(popup, "close");
    // Waits for visible to turn false, because a popup that is still leaving would not count as a
    // new presentation.
    ASSERT_TRUE(runtime::runUntil([&] { return !popup->property("visible").toBool(); }));
    const std::size_t closed = heightLog().size();
    QMetaObject::invokeMethod(popup, "open");
    runUntilIdle();
    // The first opening logged one height, but this one logs two: the sheet returns to the capped
    // 640 and then fits to 204 again.
    EXPECT_EQ(heightsSince(closed), (std::vector<double>{640, 204}))
        << "a new presentation measures afresh";

    // A new window brings a new sheet and an empty log, while the model and store carry on. The
    // new window is built before the assignment destroys the old one, so both exist for a moment.
    scope = std::make_unique<testing::DisplayScopeWindow>();
    showSheet(false);
    // Leaving Apple out takes 64 from the 160 and leaves the 44 unchanged, so the sheet ends at
    // 140.
    EXPECT_EQ(sheet()->property("fittedContentHeight").toDouble(), 96 + 44) << "without Apple";
    EXPECT_EQ(sheet()->property("height").toDouble(), 140);
}

TEST_F(OnboardingLoginSheetTest, OnTheLocalServerItSaysGooglesSignInNeedsTheCloudConfiguration) {
    const QString note = QStringLiteral("app-shell-onboarding-login-cloud-configuration");
    showSheet();
    EXPECT_EQ(testing::shownCount(scope->window(), note), 0) << "with a cloud configuration";
    const double plainHeight = sheet()->property("fittedContentHeight").toDouble();

    scope = std::make_unique<testing::DisplayScopeWindow>();
    localServer = true;
    showSheet();

    ASSERT_EQ(testing::shownCount(scope->window(), note), 1);
    QQuickItem* text = scope->item(note);
    EXPECT_EQ(text->property("text").toString(),
              QStringLiteral(
                  "On the local server, signing in with Google needs the cloud configuration."));
    // Both rectangles are mapped to the scene, since positions within different parents could not
    // be compared directly.
    const QRectF google = button(kGoogle)->mapRectToScene(button(kGoogle)->boundingRect());
    const QRectF shown = text->mapRectToScene(text->boundingRect());
    EXPECT_GE(shown.top(), google.bottom()) << "under the buttons";
    EXPECT_GT(sheet()->property("fittedContentHeight").toDouble(), plainHeight + text->height())
        << "the sheet grows by the line and its space, nothing cut";
    EXPECT_TRUE(button(kGoogle)->isEnabled()) << "the button stays: a configuration may come";
    scope->snapshotEachLook(QStringLiteral("local-server"), {}, testing::kSnapshotLooksWithGerman);
}

class OnboardingLoginSheetFailedTest : public OnboardingLoginSheetTest {
protected:
    // The Google failure is in the store before the model is connected, so it reaches the model
    // through the base constructor's setOperation and not through a signal.
    OnboardingLoginSheetFailedTest()
        : OnboardingLoginSheetTest(
              failed(OnboardingMethod::federated(FederatedAuthProvider::google))) {}
};

TEST_F(OnboardingLoginSheetFailedTest, AFailureShowsOneNoticePerDifferentFailedValue) {
    showSheet();
    ASSERT_EQ(errorNotices, 1) << "shown at once";
    const std::optional<AppNotice> notice = notices->activeNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, "Couldn’t create the account. Check your connection and try again.");
    EXPECT_EQ(notice->dismissLabel, "Close");
    EXPECT_EQ(notice->tone, NoticeTone::error);
    EXPECT_EQ(notice->accessibilityIdentifier, "app-shell-auth-status");
    // The slot's state is a variant, and get_if returns null when it holds anything other than a
    // displayed notice. The duration may be read only after that check.
    const auto* displaying = std::get_if<NoticeDisplaying>(&notices->slot()->state());
    ASSERT_NE(displaying, nullptr);
    EXPECT_EQ(displaying->current.duration, 4000);
    EXPECT_TRUE(button(kApple)->isEnabled());
    EXPECT_TRUE(button(kGoogle)->isEnabled());

    // Google again equals the value the model already has, so the count stays at 1. Apple differs
    // by method alone, and that is enough to raise it to 2.
    report(failed(OnboardingMethod::federated(FederatedAuthProvider::google)));
    EXPECT_EQ(errorNotices, 1) << "an equal value again";
    report(failed(OnboardingMethod::federated(FederatedAuthProvider::apple)));
    EXPECT_EQ(errorNotices, 2);
}

}  // namespace onboarding_login_sheet_test
}  // namespace quorla::ui
