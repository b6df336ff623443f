/*
 * Drives the onboarding screen in a rendered window by clicking its buttons, then reads back what
 * is shown, enabled, coloured and exposed to a screen reader. The fixture's model stands alone:
 * its closures count calls and nothing changes the preparation unless a test does. The last test
 * places the same screen over a real store, where a click spawns a coroutine that waits until the
 * test answers its probe. The event loop has to be drained after showing, clicking or changing the
 * model before the screen is checked, except where a running fade is itself under test.
 */
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "AppComposition/OnboardingStore.h"
#include "AppComposition/testing/OnboardingStoreHarness.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Onboarding/OnboardingScreenModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace onboarding_screen_test {

using app_logic::OnboardingMethod;
using Preparation = app_logic::OnboardingPreparationState;
using runtime::runUntilIdle;

const QString kNext = QStringLiteral("app-shell-onboarding-next");
const QString kStart = QStringLiteral("app-shell-onboarding-start");
const QString kLogin = QStringLiteral("app-shell-onboarding-login");
const QString kSpinner = QStringLiteral("app-shell-onboarding-loading");

class OnboardingScreenTest : public ::testing::Test {
protected:
    OnboardingScreenTest() {
        model.setOnStart([this] { ++starts; });
        model.setOnLogin([this] { ++logins; });
    }

    // The screen in a 400 x 640 window; `reduceMotion` makes page changes immediate.
    void showScreen(bool reduceMotion = true) {
        scope->show(QStringLiteral("OnboardingScreen { anchors.fill: parent; model: root.model; "
                                   "Env.reduceMotion: root.reduceMotion }"),
                    {{QStringLiteral("model"), QVariant::fromValue(&model)},
                     {QStringLiteral("reduceMotion"), reduceMotion}},
                    400, 640);
        runUntilIdle();
    }

    [[nodiscard]] QQuickItem* item(const QString& identifier) const {
        return scope->item(identifier);
    }

    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope->window(), identifier);
    }

    // A missing item gives an empty text, so the comparison fails with a readable difference and
    // the test does not crash.
    [[nodiscard]] std::string textOf(const QString& identifier) const {
        QQuickItem* found = item(identifier);
        return found != nullptr ? found->property("text").toString().toStdString() : "";
    }

    // A missing item has no accessible interface, and the result is then a null string.
    [[nodiscard]] QString accessibleName(const QString& identifier) const {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item(identifier));
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    }

    // Taken from the screen's own environment, so an expected colour comes from the theme the
    // screen itself uses and not from a fixed value.
    [[nodiscard]] QColor themeColor(const char* path) const {
        return scope->envOf(QStringLiteral("app-shell-onboarding-screen"))
            ->theme()
            .color(QString::fromLatin1(path));
    }

    // A missing dot gives an invalid QColor, which does not equal a valid theme colour, so the
    // check fails as it should.
    [[nodiscard]] QColor dotColor(const char* page) const {
        QQuickItem* dot = item(QStringLiteral("app-shell-onboarding-page-dot-") + page);
        return dot != nullptr ? dot->property("color").value<QColor>() : QColor();
    }

    // The frame rendered first brings the layout up to date, so the click lands where the item now
    // is. Draining the loop afterwards lets the effect settle before the caller asserts.
    void click(const QString& identifier) const {
        scope->window().renderFrame();
        testing::clickIdentified(scope->window(), identifier);
        runUntilIdle();
    }

    // The page shown, the one of the three page identifiers on screen.
    [[nodiscard]] std::string pageShown() const {
        std::string found;
        for (const char* page : {"sharing", "cloud", "reminders"}) {
            if (shown(QStringLiteral("app-shell-onboarding-") + page) == 1) {
                found += found.empty() ? page : std::string(" and ") + page;
            }
        }
        return found;
    }

    OnboardingScreenModel model;
    int starts = 0;
    int logins = 0;
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

// The faults of the shown objects in this accessible subtree that a screen reader meets: a
// focusable object without a name, an object that lists an action twice; each as "role 'name'".
std::vector<std::string> unnamedOrDoubledObjects(QAccessibleInterface* accessible) {
    std::vector<std::string> faults;
    // An invisible object ends the walk for its whole subtree, so its children are not judged. The
    // null check covers both a missing root and a child without an interface.
    if (accessible == nullptr || accessible->state().invisible) {
        return faults;
    }
    const QString name = accessible->text(QAccessible::Name);
    // The role is printed in base 16, the form in which Qt lists its role values, so a reported
    // fault can be looked up.
    const std::string seen =
        QString::number(accessible->role(), 16).toStdString() + " '" + name.toStdString() + "'";
    if (accessible->state().focusable && name.isEmpty()) {
        faults.push_back("focusable without a name: " + seen);
    }
    if (QAccessibleActionInterface* actions = accessible->actionInterface()) {
        QStringList names = actions->actionNames();
        // removeDuplicates returns how many entries it took out, so anything above 0 means an
        // action name was listed more than once. It changes only the local copy.
        if (names.removeDuplicates() > 0) {
            faults.push_back("actions listed twice: " + seen);
        }
    }
    for (int index = 0; index < accessible->childCount(); ++index) {
        // Faults of the children are appended after the object's own, so the list follows the
        // order of the tree.
        for (std::string& fault : unnamedOrDoubledObjects(accessible->child(index))) {
            faults.push_back(std::move(fault));
        }
    }
    return faults;
}

// A screen reader meets each page as its text and its two buttons: the page's scroll bar and the
// label inside the primary button are no objects of their own, so nothing focusable goes unnamed.
TEST_F(OnboardingScreenTest, EveryPageExposesOnlyNamedObjectsEachWithItsActionsOnce) {
    // Short enough that every page scrolls.
    scope->show(QStringLiteral("OnboardingScreen { anchors.fill: parent; model: root.model; "
                               "Env.reduceMotion: true }"),
                {{QStringLiteral("model"), QVariant::fromValue(&model)}}, 400, 320);
    runUntilIdle();
    // Qt keeps accessibility inactive until a client asks for it, so the test switches it on
    // before walking the tree.
    QAccessible::setActive(true);
    for (const char* page : {"sharing", "cloud", "reminders"}) {
        SCOPED_TRACE(page);
        ASSERT_EQ(pageShown(), page);
        scope->window().renderFrame();

        // The walk begins at the window, so it takes in the footer's buttons along with the page.
        // Comparing with an empty list makes a failure print each fault found.
        EXPECT_EQ(unnamedOrDoubledObjects(
                      QAccessible::queryAccessibleInterface(&scope->window().window())),
                  std::vector<std::string>{});

        // The last page has no next button, so a click there would have no target.
        if (std::string(page) != "reminders") {
            click(kNext);
        }
    }
}

TEST_F(OnboardingScreenTest, NextWalksThePagesWithTheDotsAndGetStartedStartsOnTheLast) {
    showScreen();
    EXPECT_EQ(pageShown(), "sharing");
    EXPECT_EQ(textOf(kNext), "Next");
    // Only the current page's dot has the accent colour. The same pair is checked again after the
    // click, where the two colours must have changed places.
    EXPECT_EQ(dotColor("sharing"), themeColor("accent.default"));
    EXPECT_EQ(dotColor("cloud"), themeColor("border.strong"));
    // The page is read as one object, its title and its text joined by a comma.
    EXPECT_EQ(accessibleName(QStringLiteral("app-shell-onboarding-sharing")),
              QStringLiteral("Share to-dos with people you care about, Share lists with your "
                             "partner, family, or teammates and get things done together."));
    scope->snapshotEachLook(QStringLiteral("sharing"), {}, testing::kSnapshotLooksWithGerman);

    click(kNext);
    EXPECT_EQ(pageShown(), "cloud");
    EXPECT_EQ(dotColor("sharing"), themeColor("border.strong"));
    EXPECT_EQ(dotColor("cloud"), themeColor("accent.default"));
    scope->snapshotEachLook(QStringLiteral("cloud"), {}, testing::kSnapshotLooksWithGerman);

    click(kNext);
    EXPECT_EQ(pageShown(), "reminders");
    // On the last page the primary action is found under the start identifier, so looking for the
    // next one must give nothing.
    EXPECT_EQ(shown(kNext), 0);
    EXPECT_EQ(textOf(kStart), "Get started");
    scope->snapshotEachLook(QStringLiteral("reminders"), {}, testing::kSnapshotLooksWithGerman);
    // Both clicks count because no store stands behind the model: the preparation stays idle after
    // the first start, and only loading would block the second.
    click(kStart);
    click(kStart);

    EXPECT_EQ(starts, 2);
    EXPECT_EQ(pageShown(), "reminders");
}

TEST_F(OnboardingScreenTest, APageChangeCrossFadesUnlessMotionIsReduced) {
    showScreen(false);

    click(kNext);
    // The click has already drained the event loop, yet the old page alone is on screen, so the
    // new one must appear later.
    EXPECT_EQ(pageShown(), "sharing") << "the page fades out, it does not vanish";
    // The overlap exists only while the fade runs, so it is waited for first; once the page is
    // cloud alone, it could no longer be seen.
    EXPECT_TRUE(runtime::runUntil([this] { return pageShown() == "sharing and cloud"; }));
    EXPECT_TRUE(runtime::runUntil([this] { return pageShown() == "cloud"; }));
}

TEST_F(OnboardingScreenTest, WhileLoadingOnRemindersTheSpinnerStandsInForTheLabel) {
    // Set before the screen is shown, because the initial page no longer counts once the screen
    // has appeared.
    model.setInitialPage(OnboardingPage::reminders);
    model.setPreparation(Preparation::loading);
    showScreen();

    EXPECT_EQ(shown(kSpinner), 1);
    QQuickItem* start = item(kStart);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(item(kLogin)->isEnabled());
    // The label is reached by position, as the first child of the button's contentItem. It is made
    // transparent and not removed, so the button keeps its height of 44 and its accessible name
    // while the spinner shows.
    EXPECT_EQ(start->property("contentItem").value<QQuickItem*>()->childItems().front()->opacity(),
              0.0);
    EXPECT_EQ(accessibleName(kStart), QStringLiteral("Get started"));
    EXPECT_EQ(start->height(), 44) << "the spinner keeps the button's size";
    scope->snapshotEachLook(QStringLiteral("reminders-loading"));
    click(kStart);
    click(kLogin);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(logins, 0);

    model.setPreparation(Preparation::failed);
    runUntilIdle();
    EXPECT_EQ(shown(kSpinner), 0);
    // The same item pointer is used before and after loading, so the button has to survive the
    // change and not be created anew.
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(item(kLogin)->isEnabled());
}

TEST_F(OnboardingScreenTest, WhileLoadingOnAnEarlierPageNextStaysVisibleAndDisabled) {
    // The preparation alone does not move the model to reminders. Opening there while loading is
    // decided by OnboardingPages::initialPage, which this test leaves out, so the screen stays on
    // sharing.
    model.setPreparation(Preparation::loading);
    showScreen();

    EXPECT_EQ(shown(kSpinner), 0);
    QQuickItem* next = item(kNext);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(item(kLogin)->isEnabled());
    // Here the label keeps full opacity, since no spinner takes its place; loading shows only in
    // the disabled buttons.
    EXPECT_EQ(next->property("contentItem").value<QQuickItem*>()->childItems().front()->opacity(),
              1.0);
    click(kNext);
    EXPECT_EQ(pageShown(), "sharing");
}

TEST_F(OnboardingScreenTest, TheSignInButtonAsksForTheSheetOnEveryPage) {
    showScreen();

    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(pageShown());
        EXPECT_EQ(textOf(kLogin), "Already have an account?");
        click(kLogin);
        // The total rises by one for each page, so page + 1 also shows that no earlier click was
        // lost or counted twice.
        EXPECT_EQ(logins, page + 1);
        if (page < 2) {
            click(kNext);
        }
    }
}

TEST_F(OnboardingScreenTest, ARebuildWithAnotherInitialPageKeepsThePage) {
    model.setInitialPage(OnboardingPage::reminders);
    showScreen();

    // A host may hand in a new initial page at each change of state; the user must not be thrown
    // back to another page by it.
    model.setInitialPage(OnboardingPage::sharing);
    runUntilIdle();

    EXPECT_EQ(pageShown(), "reminders");
}

TEST_F(OnboardingScreenTest, ALongPageScrollsAboveTheFooterNeverUnderIt) {
    // A window of 320 x 380 is too short for the first page, which makes it scroll. showScreen is
    // not used because its size is fixed.
    scope->show(QStringLiteral("OnboardingScreen { anchors.fill: parent; model: root.model; "
                               "Env.reduceMotion: true }"),
                {{QStringLiteral("model"), QVariant::fromValue(&model)}}, 320, 380);
    runUntilIdle();
    scope->window().renderFrame();

    QQuickItem* pages = item(QStringLiteral("app-shell-onboarding-pages"));
    QQuickItem* next = item(kNext);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(next, nullptr);
    const QRectF area = pages->mapRectToScene(pages->boundingRect());
    const QQuickItem* content = item(QStringLiteral("app-shell-onboarding-sharing"));
    ASSERT_NE(content, nullptr);
    // A Flickable holds its children in an inner contentItem, so the flickable is two parents up
    // from the page. Another wrapper around the page would break this lookup.
    auto* flickable = content->parentItem()->parentItem();
    EXPECT_GT(flickable->property("contentHeight").toDouble(), area.height()) << "it scrolls";
    EXPECT_LE(area.bottom(), next->mapRectToScene(next->boundingRect()).top());
    // Without clipping, scrolled content would still be painted past the area's edge and over the
    // footer, even though the geometry above is right.
    EXPECT_TRUE(flickable->clip());
}

// Over the real onboarding store, with the host's closures as the application root writes them.
TEST(OnboardingScreenOverTheStoreTest, AnAnonymousStartShowsTheSpinnerAndItsFailureEndsIt) {
    app_composition::testing::OnboardingStoreHarness harness({.hasStarted = true});
    app_composition::OnboardingStore store(harness.controller, harness.persistence);
    OnboardingScreenModel model;
    // Runs at each change of the store. Both values are set each time, but after the screen has
    // appeared only the preparation has an effect, so the loading caused by a start does not move
    // the page.
    const auto rebuild = [&] {
        model.setPreparation(store.preparation());
        model.setInitialPage(
            OnboardingPages::initialPage(store.preparation(), store.state().operation));
    };
    // Called once by hand, since the signal reports only later changes.
    rebuild();
    QObject::connect(&store, &app_composition::OnboardingStore::stateChanged, &model, rebuild);
    // Held outside the closure so that the handle outlives the click and the test can ask at the
    // end whether the start has finished.
    std::optional<runtime::TaskHandle<void>> starting;
    model.setOnStart([&] {
        starting = runtime::spawn([controller = store.controller()]() -> QCoro::Task<void> {
            co_await controller->start(OnboardingMethod::anonymous(),
                                       rpc_contract::BootstrapLocale::en);
        });
    });
    model.setOnLogin([&] { store.controller()->presentLogin(true); });
    // Declared after the model, so the window is destroyed first and its QML never outlives the
    // model it points to.
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("OnboardingScreen { anchors.fill: parent; model: root.model; "
                              "Env.reduceMotion: true }"),
               {{QStringLiteral("model"), QVariant::fromValue(&model)}}, 400, 640);
    runUntilIdle();
    for (int page = 0; page < 2; ++page) {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), kNext);
        runUntilIdle();
    }
    testing::clickIdentified(scope.window(), kLogin);
    runUntilIdle();
    // Only the store's state is checked. No sheet is part of this scene, so nothing covers the
    // start button that is clicked next.
    EXPECT_TRUE(store.state().loginPresented);

    scope.window().renderFrame();
    testing::clickIdentified(scope.window(), kStart);
    runUntilIdle();
    // The start is now suspended with exactly one probe waiting. Loading therefore lasts until the
    // test answers, and the spinner can be checked without a race.
    ASSERT_EQ(harness.probe->probes.waiting(), 1u);
    EXPECT_EQ(testing::shownCount(scope.window(), kSpinner), 1);
    EXPECT_FALSE(scope.item(kLogin)->isEnabled());

    // The answer lets the suspended start go on. An offline result ends it as a failed
    // preparation, which removes the spinner and enables both buttons again.
    harness.probe->probes.answer(
        app_logic::BootstrapResult::retryable(app_logic::BootstrapRetryReason::offline));
    runUntilIdle();

    // The optional is tested first because it stays empty if the click never reached the closure,
    // and reading the handle would then be invalid.
    ASSERT_TRUE(starting && starting->isFinished());
    EXPECT_EQ(store.preparation(), Preparation::failed);
    EXPECT_EQ(testing::shownCount(scope.window(), kSpinner), 0);
    EXPECT_TRUE(scope.item(kStart)->isEnabled());
    EXPECT_TRUE(scope.item(kLogin)->isEnabled());
}

}  // namespace onboarding_screen_test
}  // namespace quorla::ui
