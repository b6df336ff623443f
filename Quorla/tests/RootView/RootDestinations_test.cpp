// The root's pushed screens and lists sheet over real stores: the task list host over a real
// account database, the root content over its account data, navigator and notices, reached
// through the navigator and through the task list's toolbar.
#include "Quorla/RootView/RootDestinationsModel.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/BootstrapStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/OnboardingStore.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/testing/ClientUpdateGateHarness.h"
#include "AppComposition/testing/OnboardingStoreHarness.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Account/SignOut/SignOutController.h"
#include "AppLogic/Attachments/AttachmentCacheStore.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeFederatedAccountAuthPort.h"
#include "AppLogic/testing/Account/FakeSignOutPorts.h"
#include "AppLogic/testing/Attachments/AttachmentCacheSamples.h"
#include "AppLogic/testing/Bootstrap/FakeBootstrapProbing.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Quorla/Root/Attachments/RootAttachmentComposition.h"
#include "Quorla/Root/Attachments/RootAttachmentMaintenance.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "Quorla/RootView/RootContentModel.h"
#include "Quorla/tests/Root/TaskList/RootTaskListHostScene.h"
#include "Runtime/CancellationError.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/DisplaySettings/AccentPreference.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/IOSOnlyIdentifiers.h"
#include "UI/Identifiers/ListManagerIdentifiers.h"
#include "UI/Search/SearchIdentifiers.h"
#include "UI/Settings/Data/InMemoryAnalyticsConsentStore.h"
#include "UI/Settings/Data/SettingsDataStore.h"
#include "UI/Settings/SettingsAccountIdentifiers.h"
#include "UI/testing/PostedNotices.h"

namespace quorla::app {
namespace root_destinations_test {

using namespace app_logic;
using runtime::runUntil;
using runtime::runUntilIdle;

// Names the tests look up in the rendered window, spelled as the screens set them. A check for a
// count of 0 would still pass with a misspelt name, so the checks for a count of 1 are what tie a
// name to a real item.
const QString kBack = QStringLiteral("app-shell-navigation-back");
const QString kPlaceholder = QStringLiteral("app-shell-route-placeholder");
const QString kPlaceholderTitle = QStringLiteral("app-shell-route-placeholder-title");
const QString kSearch = QStringLiteral("app-shell-search-screen");
const QString kSettings = QStringLiteral("app-shell-settings-screen");
const QString kSettingsData = QStringLiteral("app-shell-settings-data-screen");
const QString kTaskListScreen = QStringLiteral("app-shell-task-list-screen");

// The length is passed along because a string view need not end in a zero byte. The result holds
// its own copy, so it may outlive `text`.
QString identifier(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The shown item below `item` named `name`.
QQuickItem* itemIn(QQuickItem* item, const QString& name) {
    // A hidden item ends the search of its whole branch: in Qt Quick the children of an invisible
    // item are invisible too. This is what lets goBack() tell the top screen's button from the
    // ones of covered screens.
    if (!item->isVisible()) {
        return nullptr;
    }
    if (item->objectName() == name) {
        return item;
    }
    // Depth first in child order, so where several shown items share the name the first one met is
    // returned.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = itemIn(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The window's navigation stack below `item`: the one item with a lock and a main stack.
QQuickItem* navigationStack(QQuickItem* item) {
    // The stack is recognised by its two properties, since indexOfProperty gives -1 for a property
    // an item lacks. Visibility plays no part here, unlike in itemIn(), so the stack is found
    // under an open overlay as well.
    if (item->metaObject()->indexOfProperty("navigationLocked") >= 0 &&
        item->metaObject()->indexOfProperty("mainStack") >= 0) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = navigationStack(child)) {
            return found;
        }
    }
    return nullptr;
}

// The shown button below `item` labelled `text`.
QQuickItem* buttonIn(QQuickItem* item, const QString& text) {
    if (!item->isVisible()) {
        return nullptr;
    }
    // Asking for the class by name avoids Qt's private headers. The label must match exactly, so
    // the text has to be the one shown in the window's language.
    if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = buttonIn(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// Titles are taken for a fixed English locale, so the machine's own language has no effect. The
// two support rows differ just in `kind`, which shows that the title depends on the request and
// not on the route type alone.
TEST(RouteTitleTest, EachRouteIsTitledFromItsCatalog) {
    struct Case {
        const char* name;
        Route route;
        const char* title;
    };
    const std::vector<Case> cases{
        {"task list", TaskListRoute{}, "Tasks"},
        {"task", TaskRoute{.taskId = "t1"}, "Task details"},
        {"problem report", SupportRoute{.kind = SupportRequestKind::problem}, "Report a problem"},
        {"feedback", SupportRoute{.kind = SupportRequestKind::feedback}, "Feedback"},
        {"join", JoinWorkspaceRoute{.token = "k"}, "Join with an invitation"},
        {"lists", ListsRoute{}, "Lists"},
        {"search", SearchRoute{}, "Search"},
        {"settings", SettingsRoute{}, "Settings"},
        {"data", SettingsDataRoute{}, "Data and storage"},
        {"new workspace", WorkspaceNewRoute{}, "Create workspace"},
        {"workspace settings", WorkspaceSettingsRoute{}, "Workspace settings"},
    };
    for (const Case& row : cases) {
        // Adds the row's name to a failure message, since the expectation below is the same for
        // the whole table.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(routeTitle(row.route, l10n::AppLocale::en).toStdString(), row.title);
    }
}

// The root content in a 480 × 640 window over the host scene's stores: the gate ready and "u1"
// bootstrapped, so the stack's root is the task list screen.
class RootDestinationsTest : public ::testing::Test {
protected:
    // The tests rely on these titles: "milk" occurs in t1 and t3, whatever its case, and "goat" in
    // t3 alone, which gives searches of 2 and 1 results. With no provider IDs the user is signed
    // in without a federated provider, and the settings then offer no sign-out.
    explicit RootDestinationsTest(TaskListRoute route = testing::listRoute("l1"),
                                  std::vector<std::string> providerIDs = {})
        : scene({testing::list("l1", "Inbox", "a"), testing::list("l2", "Errands", "b")},
                {testing::task("t1", "Buy milk", "a"), testing::task("t2", "Bread", "b"),
                 testing::task("t3", "Milk the goat", "a", "l2")},
                std::move(route)),
          authentication(signedInAdapter(std::move(providerIDs))) {
        // The gate has to finish starting and the bootstrap has to be ready before the window
        // shows, or the root content would present something other than the task list that SetUp()
        // waits for.
        runtime::runToCompletion(updateGate.start());
        bootstrap.accept(BootstrapResult::ready(app_composition::testing::kUserID));
        // The model gets plain pointers to the stores and does not own them. They are members
        // declared ahead of `model`, so they are built before it and destroyed after it.
        model = std::make_unique<RootContentModel>(
            RootContentModel::Stores{.updateGate = &updateGate,
                                     .onboarding = &onboarding,
                                     .bootstrap = &bootstrap,
                                     .accountData = &scene.harness.accountData,
                                     .accountLink = &accountLink,
                                     .notices = scene.notices.get(),
                                     .navigator = &scene.navigator,
                                     .settingsData = &settingsData,
                                     .taskDetail = taskDetailHosts()},
            RootContentModel::Actions{});
        // The host and the display settings are handed over before the window loads, so the first
        // bindings already find them.
        model->setTaskList(scene.host.get());
        model->destinations()->setDisplaySettings(&scope->store());
        // setSource() with a property map sets `model` while the root content is being created.
        // With a plain `source` the content would first be built without its model.
        scope->show(QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: "
                                   "setSource(\"qrc:/qt/qml/Quorla/App/RootContent.qml\", "
                                   "{\"model\": root.model}) }"),
                    {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 480, 640);
        runUntilIdle();
    }

    // Takes things down from the outside in: the window whose bindings read the model, then the
    // model's link to the task list host, then the model. The idle runs in between let queued work
    // finish while the objects it refers to still exist.
    ~RootDestinationsTest() override {
        scope.reset();
        runUntilIdle();
        model->setTaskList(nullptr);
        model.reset();
        runUntilIdle();
        // Ends bootstrap probes still suspended in the fake, so that their coroutines unwind
        // before the members they use are destroyed.
        probe->probes.failWaiting(std::make_exception_ptr(runtime::CancellationError()));
        runUntilIdle();
    }

    // These checks sit here because an ASSERT returns from its function and cannot be used in a
    // constructor. A failure here also keeps the test body from running. The model's choice of
    // screen is checked first, then that the window really shows it.
    void SetUp() override {
        ASSERT_EQ(model->screenName(), QStringLiteral("taskList"));
        ASSERT_TRUE(runUntil([this] { return shown(kTaskListScreen) == 1; }));
    }

    // Renders a frame first, so the count reflects the current layout and visibility. That makes
    // it fit for polling: inside runUntil() a new frame is drawn for each try.
    [[nodiscard]] int shown(const QString& name) const {
        scope->window().renderFrame();
        return ui::testing::shownCount(scope->window(), name);
    }
    [[nodiscard]] QQuickItem* find(const QString& name) const {
        scope->window().renderFrame();
        return scope->window().findByIdentifier(name);
    }
    // Returns once the event loop is idle. Effects that take longer, such as transitions or
    // database reads, still have to be awaited by the caller with runUntil().
    void click(const QString& name) {
        scope->window().renderFrame();
        ui::testing::clickIdentified(scope->window(), name);
        runUntilIdle();
    }
    // A click on a row of the settings, scrolled into the short window first.
    void clickInSettings(const QString& name) {
        // An ASSERT that fails in this helper leaves the helper alone; the calling test goes on,
        // already marked as failed.
        QQuickItem* form = find(kSettings);
        QQuickItem* row = find(name);
        ASSERT_NE(form, nullptr);
        ASSERT_NE(row, nullptr);
        const auto content = form->property("contentItem").value<QQuickItem*>();
        // Measured against the content item and not the window, so the position does not depend on
        // how far the form is scrolled at the moment.
        const double top = row->mapToItem(content, QPointF(0, 0)).y();
        // The furthest the form can scroll. With content 1000 high in a view of 600 this is 400: a
        // row at 700 scrolls to 400, a row at 150 to 150. Content of 500 would give -100, which
        // the outer max below turns into 0.
        const double bottom = form->property("contentHeight").toReal() - form->height();
        form->setProperty("contentY", std::max(0.0, std::min(top, bottom)));
        click(name);
    }
    // The way back of the screen on top: the screens below keep theirs, hidden.
    void goBack() {
        scope->window().renderFrame();
        // With two screens pushed, two buttons carry this name. itemIn() skips the hidden branch
        // and so finds the one on top; with a single pushed screen, click(kBack) is enough.
        QQuickItem* back = itemIn(scope->window().window().contentItem(), kBack);
        ASSERT_NE(back, nullptr);
        ui::testing::clickItem(scope->window().window(), *back);
        runUntilIdle();
    }
    // Replaces the whole path with this one route, so a test can push again without going back
    // first. It also puts a route on the stack that navigate() would present elsewhere: ListsRoute
    // pushed here is a screen, while navigate() opens it as a sheet.
    void push(Route route) {
        scene.navigator.setPath({std::move(route)});
        runUntilIdle();
    }

    // Hosts over the scene's account, each counted.
    MakeRootTaskDetailHost taskDetailHosts() {
        // The factory captures the fixture, so it may run just while the fixture lives. The count
        // lets a test tell a host that was kept from one that was made anew for an equal route.
        return [this](const TaskRoute& route, QObject* owner) {
            ++detailHostsMade;
            // The harness owns its clock.
            const std::shared_ptr<runtime::Clock> clock(std::shared_ptr<void>(),
                                                        &scene.harness.clock);
            // `clock` shares ownership with an empty pointer, so it refers to the harness's clock
            // without ever deleting it. The host must therefore be gone before `scene` is. Both
            // clocks are the same object, and the host works on the same account data and task
            // list store as the list on screen.
            return new RootTaskDetailHost(
                {.stores = {.accountData = &scene.harness.accountData,
                            .dueTimeHistory = &scene.harness.history,
                            .displayTimeZone = &scene.harness.displayTimeZone,
                            .taskList = scene.store.get(),
                            .navigator = &scene.navigator,
                            .notices = scene.notices.get()},
                 .route = route,
                 .wallClock = clock,
                 .waitClock = clock,
                 .rowDepartureDuration = [] { return std::nullopt; },
                 .onInviteMembers = {},
                 .publicAssetsBaseURL = std::nullopt},
                owner);
        };
    }
    // The detail host shown in the sheet; null while none is.
    [[nodiscard]] RootTaskDetailHost* shownDetailHost() const {
        scope->window().renderFrame();
        QQuickItem* screen = find(QStringLiteral("app-shell-task-detail-screen"));
        // Climbs from the detail screen towards the window's root until an ancestor's `host` is a
        // detail host. An item without that property yields a null pointer, as does one of another
        // type, and the climb goes on. With no detail screen the loop does not run and the result
        // is null.
        for (QQuickItem* item = screen; item != nullptr; item = item->parentItem()) {
            if (auto* host =
                    qobject_cast<RootTaskDetailHost*>(item->property("host").value<QObject*>())) {
                return host;
            }
        }
        return nullptr;
    }

    // Declared first because nearly everything below points into it: it is built before the stores
    // and the model and destroyed after them.
    testing::HostScene scene;
    int detailHostsMade = 0;
    // Has to stand before `updateGate`, which is built from its gate. The same goes for the
    // onboarding harness and its store below.
    app_composition::testing::ClientUpdateGateHarness gateHarness;
    app_composition::ClientUpdateGateStore updateGate{gateHarness.gate};
    app_composition::testing::OnboardingStoreHarness onboardingHarness;
    app_composition::OnboardingStore onboarding{onboardingHarness.controller,
                                                onboardingHarness.persistence};
    // Shared with the bootstrap store; the fixture keeps its own reference so that the destructor
    // can fail the probes still waiting.
    std::shared_ptr<app_logic::testing::FakeBootstrapProbing> probe =
        std::make_shared<app_logic::testing::FakeBootstrapProbing>();
    app_composition::BootstrapStore bootstrap{probe};
    // Signed in, not anonymously, with these sign-in providers.
    static std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> signedInAdapter(
        std::vector<std::string> providerIDs) {
        // Static, since it runs in the constructor's initializer list, before the members declared
        // after `authentication` exist.
        auto adapter = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
        adapter->user = AuthenticationUser{.uid = app_composition::testing::kUserID,
                                           .isAnonymous = false,
                                           .providerIDs = std::move(providerIDs)};
        return adapter;
    }
    // Has to be declared before `accountLink`, whose initializer reads it.
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication;
    // Linking is inert here: the session step finishes at once and both callbacks do nothing. The
    // settings need the store to read the signed-in user.
    app_composition::AccountLinkStore accountLink{
        AccountLinkController::create(
            std::make_shared<app_logic::testing::FakeFederatedAccountAuthPort>(),
            [](FederatedAccountSession) -> QCoro::Task<void> { co_return; },
            [](const AccountLinkState&) {}, [] {}),
        authentication};
    // Consent on, held in memory; no attachment cache.
    ui::SettingsDataStore settingsData{std::make_shared<ui::InMemoryAnalyticsConsentStore>(true),
                                       nullptr};
    // Held by pointer so that the destructor can choose the moment it goes, ahead of the stores it
    // points to.
    std::unique_ptr<RootContentModel> model;
    // Created with the members because the constructor body already needs its display store and
    // its window. It is reset first in the destructor, as its content reads `model`.
    std::unique_ptr<ui::testing::DisplayScopeWindow> scope =
        std::make_unique<ui::testing::DisplayScopeWindow>();
};

// The routes without a screen of their own yet show their title, or for `lists` its text alone;
// every one has the way back, which pops it.
TEST_F(RootDestinationsTest, PushedRoutesWithoutAScreenShowTheirTitleAndGoBack) {
    struct Case {
        const char* name;
        Route route;
        const char* title;
    };
    // The task list appears here as a pushed route and shows the placeholder, although the stack's
    // root shows the real task list screen.
    const std::vector<Case> cases{
        {"task list", TaskListRoute{}, "Tasks"},
        {"join", JoinWorkspaceRoute{.token = "k"}, "Join with an invitation"},
        {"announcements", AnnouncementsRoute{}, "Announcements"},
        {"feedback",
         SupportRoute{.source = RouteSupportSource::settings, .kind = SupportRequestKind::feedback},
         "Feedback"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts from a path holding nothing but its own route, so the single click on
        // the way back must leave the path empty.
        push(row.route);

        ASSERT_EQ(shown(kPlaceholder), 1);
        EXPECT_EQ(find(kPlaceholderTitle)->property("text").toString().toStdString(), row.title);
        EXPECT_EQ(shown(kTaskListScreen), 0) << "the pushed screen covers the task list";
        EXPECT_EQ(shown(kBack), 1);

        click(kBack);
        // The navigator's path and the window are checked apart: the button has to change the
        // navigation state, and the view has to follow it.
        EXPECT_TRUE(scene.navigator.state().path.empty());
        EXPECT_EQ(shown(kPlaceholder), 0);
        EXPECT_EQ(shown(kTaskListScreen), 1);
    }

    // The lists route shows its title in the item itself and not inside the placeholder, hence the
    // separate check outside the table.
    push(ListsRoute{});
    ASSERT_EQ(shown(QStringLiteral("app-shell-lists-route")), 1);
    EXPECT_EQ(find(QStringLiteral("app-shell-lists-route"))->property("text").toString(),
              QStringLiteral("Lists"));
    EXPECT_EQ(shown(kPlaceholder), 0);

    // Pushed without going back from the lists first, so the path is replaced. The single way back
    // counted below shows that the replaced screen's button is no longer visible.
    push(WorkspaceNewRoute{});
    EXPECT_EQ(shown(QStringLiteral("app-shell-workspace-new-route")), 1);
    EXPECT_EQ(shown(kPlaceholder), 0) << "an empty view: the new workspace is made in its sheet";
    EXPECT_EQ(shown(kBack), 1);

    push(AnnouncementsRoute{});
    scope->snapshotEachLook(QStringLiteral("root-placeholder"));
}

// The task list starts below the bar, where its search and settings buttons lead to their routes.
TEST_F(RootDestinationsTest, TheToolbarAboveTheTaskListOpensSearchAndSettings) {
    QQuickItem* screen = find(kTaskListScreen);
    QQuickItem* searchButton = find(identifier(ui::AppShellIdentifiers::openSearch));
    ASSERT_NE(searchButton, nullptr);
    EXPECT_EQ(shown(identifier(ui::AppShellIdentifiers::openSettings)), 1);
    EXPECT_EQ(shown(identifier(ui::AppShellIdentifiers::taskListWorkspaceMenu)), 1);
    // Both edges are mapped to scene coordinates, as the screen and the button have different
    // parents. The button's point at its full height is its lower edge.
    const double screenTop = screen->mapToScene({0, 0}).y();
    EXPECT_GE(screenTop, searchButton->mapToScene({0, searchButton->height()}).y())
        << "the screen starts below the bar";
    // Keeps the check above from passing on 0 >= 0, as it would with a button of no height at the
    // very top.
    EXPECT_GT(screenTop, 0);
    scope->snapshotEachLook(QStringLiteral("root-task-list-toolbar"));

    click(identifier(ui::AppShellIdentifiers::openSearch));
    // Comparing the whole path also catches a route pushed twice.
    ASSERT_EQ(scene.navigator.state().path, (std::vector<Route>{SearchRoute{}}));
    EXPECT_EQ(shown(kSearch), 1);

    // Without this step the settings would land on top of the search, and the path below would
    // hold two routes.
    click(kBack);
    click(identifier(ui::AppShellIdentifiers::openSettings));
    ASSERT_EQ(scene.navigator.state().path, (std::vector<Route>{SettingsRoute{}}));
    EXPECT_EQ(shown(kSettings), 1);
}

// Until a workspace can be made there, the new-workspace sheet the workspace menu opens shows its
// title and closes.
TEST_F(RootDestinationsTest, TheWorkspaceMenusNewWorkspaceOpensATitledSheetThatCloses) {
    const QString title = QStringLiteral("app-shell-workspace-new-sheet-title");
    click(identifier(ui::AppShellIdentifiers::taskListWorkspaceMenu));
    // The entry may exist before the menu shows it, so the wait asks for its visibility as well as
    // its presence.
    ASSERT_TRUE(runUntil([this] {
        QQuickItem* entry = find(identifier(ui::AppShellIdentifiers::openNewWorkspace));
        return entry != nullptr && entry->isVisible();
    }));
    click(identifier(ui::AppShellIdentifiers::openNewWorkspace));

    ASSERT_TRUE(runUntil([&] { return shown(title) == 1; }));
    // The sheet is a flag in the navigator's state and not a route on the path, unlike
    // WorkspaceNewRoute when it is pushed.
    EXPECT_TRUE(scene.navigator.state().newWorkspacePresented);
    EXPECT_EQ(find(title)->property("text").toString(), QStringLiteral("Create workspace"));
    scope->snapshotEachLook(QStringLiteral("root-new-workspace-sheet"));

    click(QStringLiteral("app-shell-workspace-new-sheet-close"));
    // The state changes with the click, while the title may stay on screen until the sheet has
    // finished closing. That is why the first check is immediate and the second one waits.
    EXPECT_FALSE(scene.navigator.state().newWorkspacePresented);
    EXPECT_TRUE(runUntil([&] { return shown(title) == 0; }));
}

// The search runs over the account's database; its store goes with the screen.
TEST_F(RootDestinationsTest, SearchFindsTheAccountsTasksAndItsStoreLivesAsLongAsTheScreen) {
    scene.navigator.navigate(SearchRoute{});
    runUntilIdle();
    QQuickItem* screen = find(kSearch);
    ASSERT_NE(screen, nullptr);
    QObject* screenModel = screen->property("screenModel").value<QObject*>();
    ASSERT_NE(screenModel, nullptr);
    // A QPointer turns null when its object is destroyed, so it can be asked later without keeping
    // the store alive or reading freed memory.
    const QPointer<QObject> store = screenModel->property("store").value<QObject*>();
    ASSERT_NE(store, nullptr);
    // Typed keys go to the item with the focus. Typing before the input has it would lose the
    // text.
    ASSERT_TRUE(runUntil([this] {
        QQuickItem* input = find(identifier(ui::AppShellIdentifiers::searchInput));
        return input != nullptr && input->hasActiveFocus();
    }));

    scope->window().typeText(QStringLiteral("milk"));
    // "milk" matches "Buy milk" and "Milk the goat", so the search ignores case and is not limited
    // to the list shown, as t3 lies in l2. "Bread" stays out.
    ASSERT_TRUE(runUntil([screenModel] { return screenModel->property("resultCount") == 2; }));
    EXPECT_EQ(shown(identifier(ui::SearchIdentifiers::taskRow("t1"))), 1);
    EXPECT_EQ(shown(identifier(ui::SearchIdentifiers::taskRow("t3"))), 1);
    EXPECT_EQ(shown(identifier(ui::SearchIdentifiers::taskRow("t2"))), 0);
    scope->snapshotEachLook(QStringLiteral("root-search"));

    click(kBack);
    EXPECT_EQ(shown(kSearch), 0);
    // The screen is hidden at once but may be destroyed later, so the end of the store is awaited
    // and not checked right after the click.
    EXPECT_TRUE(runUntil([&store] { return store.isNull(); })) << "the store went with the screen";

    scene.navigator.navigate(SearchRoute{});
    runUntilIdle();
    QObject* reopened = find(kSearch)->property("screenModel").value<QObject*>();
    EXPECT_EQ(reopened->property("query").toString(), QString()) << "a new store, a new query";
}

// The data settings read and write the application's store, and stop following it once gone.
TEST_F(RootDestinationsTest, TheDataSettingsShowAndChangeTheApplicationsConsent) {
    push(SettingsDataRoute{});
    ASSERT_EQ(shown(QStringLiteral("app-shell-settings-data-screen")), 1);
    EXPECT_EQ(shown(kPlaceholder), 0);
    EXPECT_EQ(shown(kBack), 1);
    const QString consent = QStringLiteral("app-shell-settings-product-analytics");
    // The fixture's consent starts as true. The wait covers the toggle being enabled too, because
    // a click on a disabled control would change nothing.
    ASSERT_TRUE(runUntil([&] {
        QQuickItem* toggle = find(consent);
        return toggle != nullptr && toggle->property("checked").toBool() && toggle->isEnabled();
    }));
    scope->snapshotEachLook(QStringLiteral("root-settings-data"));

    click(consent);
    // The change is saved asynchronously; the value is read once the store is no longer busy. The
    // consent goes from true to false with the one click.
    ASSERT_TRUE(runUntil([this] { return !settingsData.analyticsBusy(); }));
    EXPECT_FALSE(settingsData.analyticsEnabled());

    click(kBack);
    EXPECT_EQ(shown(QStringLiteral("app-shell-settings-data-screen")), 0);
}

// The data settings over an attachment runtime of their own folder, scoped to the ready "u1" in
// "w1" as the application scopes them: the cached file counted, then cleared through the alert.
TEST_F(RootDestinationsTest, TheDataSettingsShowTheAccountsCacheAndClearItThroughTheAlert) {
    QTemporaryDir caches;
    const auto attachments = RootAttachmentRuntime::make([&caches] {
        return files::AttachmentCacheFileStore::create(
            std::filesystem::path(caches.path().toStdString()));
    });
    // A function and not a fixed value, so the scope is worked out from the account data's state
    // whenever it is asked for. It may be empty, hence the check before it is dereferenced below.
    const RootAttachmentMaintenance::Scope cacheScope = [this] {
        return currentCacheScope(scene.harness.accountData.state(),
                                 app_composition::testing::kUserID);
    };
    ASSERT_TRUE(cacheScope().has_value());
    const auto metadata = app_logic::testing::sampleMetadata('a', 5);
    // The key is derived from the scope and the metadata, so the bytes written directly to the
    // file store lie where the cache looks for them.
    const std::string cached = app_logic::testing::sampleEntry(*cacheScope(), metadata).fileKey();
    // The write goes through the file actor and past the cache, which therefore knows nothing of
    // the file until the lookup that follows.
    runtime::runToCompletion(
        attachments->files->run([&cached](const files::AttachmentCacheFileStore& store) {
            store.writeBytes(cached, "12345");
        }));
    // The first lookup indexes the file it finds.
    ASSERT_TRUE(runtime::runToCompletion(
                    attachments->cache->lookup(*cacheScope(), metadata, 0, std::nullopt))
                    .has_value());
    // Connected after the file is indexed and before the screen opens, so the figure the screen
    // shows already includes it.
    settingsData.connectAttachmentCache(
        std::make_shared<RootAttachmentMaintenance>(attachments, cacheScope));
    const QString detail = QStringLiteral("app-shell-settings-attachment-cache-detail");
    // Gives an empty text while the item is missing, so it can be polled and also printed in a
    // failure message.
    const auto detailText = [&] {
        QQuickItem* item = find(detail);
        return item != nullptr ? item->property("text").toString().toStdString() : std::string();
    };

    push(SettingsDataRoute{});
    // The cache's size is read asynchronously, so the text is awaited by its opening words. The
    // count is then checked by its wording: "(1 file)" here, "(0 files)" after clearing.
    ASSERT_TRUE(runUntil([&] { return detailText().starts_with("Workspace: "); })) << detailText();
    EXPECT_NE(detailText().find("(1 file)"), std::string::npos) << detailText();
    scope->snapshotEachLook(QStringLiteral("root-settings-data-cache"));

    click(identifier(ui::AppShellIdentifiers::settingsCacheClear));
    // The alert is a popup, which is a QObject but not an item, so it is found through the object
    // tree and not among the window's items.
    QObject* alert = scope->window().root()->findChild<QObject*>(
        QStringLiteral("app-shell-settings-attachment-cache-clear-alert"));
    ASSERT_NE(alert, nullptr);
    // `opened` turns true when the alert has finished appearing; a click before that could miss a
    // button still in motion.
    ASSERT_TRUE(runUntil([alert] { return alert->property("opened").toBool(); }));
    scope->snapshotEachLook(QStringLiteral("root-settings-data-cache-clear-alert"));
    // A lambda cannot name itself, so it receives itself as `self`; the explicit return type is
    // needed for that recursion. Requiring a clicked() signal keeps a plain text reading "Clear
    // cache" from being taken for the button.
    const auto confirm = [](const auto& self, QQuickItem* item) -> QQuickItem* {
        if (item->isVisible() && item->metaObject()->indexOfSignal("clicked()") >= 0 &&
            item->property("text").toString() == QStringLiteral("Clear cache")) {
            return item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = self(self, child)) {
                return found;
            }
        }
        return nullptr;
    };
    // Searching below the alert's own content keeps the settings' clear button out of the result.
    QQuickItem* clear = confirm(confirm, alert->property("contentItem").value<QQuickItem*>());
    ASSERT_NE(clear, nullptr);
    ui::testing::clickItem(scope->window().window(), *clear);

    ASSERT_TRUE(runUntil([&] { return detailText().find("(0 files)") != std::string::npos; }))
        << detailText();
    // The text alone would show just that the count changed; this checks that the file itself is
    // gone from the folder.
    EXPECT_FALSE(runtime::runToCompletion(attachments->files->run(
        [&cached](const files::AttachmentCacheFileStore& store) { return store.exists(cached); })));
    scope->snapshotEachLook(QStringLiteral("root-settings-data-cache-cleared"));
    // File work runs off this thread. It has to end before `caches` goes out of scope and removes
    // the folder.
    runtime::finishOffloadedWork();
}

// The settings replace their placeholder: they show the signed-in account and the ready
// workspace, and lead to the data settings, the workspace's pending screen and the support
// placeholder, each going back to them.
TEST_F(RootDestinationsTest, TheSettingsShowTheAccountAndWorkspaceAndLeadToTheirScreens) {
    // The fixture's user is neither anonymous nor signed in through a provider, so the three
    // account rows checked below are absent. RootDestinationsSignOutTest covers the case where the
    // sign-out is there.
    push(SettingsRoute{});
    ASSERT_EQ(shown(kSettings), 1);
    EXPECT_EQ(shown(kPlaceholder), 0);
    EXPECT_EQ(shown(identifier(ui::SettingsAccountIdentifiers::link)), 0) << "not anonymous";
    EXPECT_EQ(shown(identifier(ui::SettingsAccountIdentifiers::registered)), 0)
        << "no Apple or Google sign-in";
    EXPECT_EQ(shown(identifier(ui::SettingsAccountIdentifiers::signOut)), 0);
    const QString workspace = identifier(ui::AppShellIdentifiers::openWorkspaceSettings);
    EXPECT_EQ(find(workspace)->property("value").toString(), QStringLiteral("Mine"));
    scope->snapshotEachLook(QStringLiteral("root-settings"));

    // The row adds to the path where push() would replace it: [settings] becomes [settings, data],
    // and going back restores [settings].
    clickInSettings(identifier(ui::IOSOnlyIdentifiers::openSettingsData));
    EXPECT_EQ(scene.navigator.state().path,
              (std::vector<Route>{SettingsRoute{}, SettingsDataRoute{}}));
    EXPECT_EQ(shown(kSettingsData), 1);
    goBack();
    EXPECT_EQ(scene.navigator.state().path, (std::vector<Route>{SettingsRoute{}}));
    EXPECT_EQ(shown(kSettings), 1);

    clickInSettings(workspace);
    // The pending screen's title and message take their names from the screen's own name plus a
    // suffix, so one identifier leads to the three items.
    const QString pending = identifier(ui::AppShellIdentifiers::workspaceSettingsScreen);
    ASSERT_EQ(shown(pending), 1);
    EXPECT_EQ(find(pending + QStringLiteral("-title"))->property("text").toString(),
              QStringLiteral("Workspace settings"));
    EXPECT_EQ(find(pending + QStringLiteral("-message"))->property("text").toString(),
              QStringLiteral("Coming soon"));
    EXPECT_EQ(shown(kPlaceholder), 0);
    scope->snapshotEachLook(QStringLiteral("root-workspace-settings"));
    goBack();

    clickInSettings(identifier(ui::AppShellIdentifiers::openSupport));
    EXPECT_EQ(find(kPlaceholderTitle)->property("text").toString(),
              QStringLiteral("Report a problem"));
    goBack();

    // The theme screen writes the application's display settings.
    clickInSettings(identifier(ui::IOSOnlyIdentifiers::openSettingsTheme));
    EXPECT_EQ(scene.navigator.state().path,
              (std::vector<Route>{SettingsRoute{}, SettingsThemeRoute{}}));
    ASSERT_EQ(shown(QStringLiteral("app-shell-settings-theme-screen")), 1);
    click(QStringLiteral("app-shell-settings-accent-ink"));
    // This is the store the fixture passed to setDisplaySettings(), so the choice is seen to reach
    // the application's settings and not a copy kept by the screen.
    EXPECT_EQ(scope->store().accentPreference(), ui::AccentPreference::ink());
    goBack();

    // So do the font and task-row content screens.
    clickInSettings(QStringLiteral("settings-font-open"));
    ASSERT_EQ(shown(QStringLiteral("settings-font-screen")), 1);
    EXPECT_EQ(shown(QStringLiteral("settings-font-default")), 1);
    goBack();
    clickInSettings(identifier(ui::IOSOnlyIdentifiers::openSettingsTaskRowDisplay));
    ASSERT_EQ(shown(QStringLiteral("app-shell-settings-task-row-display-screen")), 1);
    // The due date is shown at first. One click hides it, so the hidden items become exactly that
    // one entry.
    click(QStringLiteral("app-shell-settings-task-row-display-dueDate"));
    EXPECT_EQ(scope->store().taskRowDisplaySettings().hiddenItems(),
              std::vector<firestore::TaskRowDisplayItem>{firestore::TaskRowDisplayItem::dueDate});
    goBack();

    // The advanced settings choose the completed tasks' visibility; the usage tips show the
    // desktop's tip.
    clickInSettings(identifier(ui::IOSOnlyIdentifiers::openSettingsAdvanced));
    ASSERT_EQ(shown(QStringLiteral("app-shell-settings-advanced-screen")), 1);
    // The text names the setting in force, here 3 days, so the check depends on the default
    // choice. The quotation marks in it are the curly ones.
    EXPECT_EQ(find(QStringLiteral("app-shell-settings-completed-task-visibility-footer"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Tasks completed more than 3 days ago move to “Earlier completed”."));
    goBack();
    clickInSettings(identifier(ui::AppShellIdentifiers::openUsageTips));
    ASSERT_EQ(shown(identifier(ui::AppShellIdentifiers::usageTipsScreen)), 1);
    EXPECT_EQ(shown(QStringLiteral("usage-tip-widgets-mac")), 1);
    // Two steps back: the first leaves the usage tips for the settings, the second leaves the
    // settings for the task list, so the path goes from two routes to none.
    goBack();
    goBack();
    EXPECT_TRUE(scene.navigator.state().path.empty());
    EXPECT_EQ(shown(kSettings), 0);
}

// Signed in with Google, and the sign-out of the environment as the root hands it over: a real
// store over ports the test answers.
class RootDestinationsSignOutTest : public RootDestinationsTest {
protected:
    // The base fixture has already shown its window by the time this body runs, so the model takes
    // on the sign-out store while its content is on screen. "google.com" is what makes the
    // settings show the account as registered.
    RootDestinationsSignOutTest() : RootDestinationsTest(testing::listRoute("l1"), {"google.com"}) {
        model->destinations()->setSignOut(&signOutStore);
        // The handle is stored so that the test can follow the sign-out to its end; the action
        // itself returns as soon as the coroutine is spawned.
        model->destinations()->setStartSignOut([this] {
            signingOut =
                runtime::spawn([this]() -> QCoro::Task<void> { co_await signOutStore.signOut(); });
        });
    }
    // Runs before the base destructor and before this class's members go. Failing the waiting
    // preparation lets a suspended sign-out finish while its store and ports still exist, even if
    // the test stopped halfway.
    ~RootDestinationsSignOutTest() override {
        const auto stop = std::make_exception_ptr(std::runtime_error("test over"));
        local->preparations.failWaiting(stop);
        runUntilIdle();
    }

    // The fixture keeps references to the ports it shares with the controller. They have to be
    // declared before `signOutStore`, which is built from them.
    std::shared_ptr<app_logic::testing::FakeSignOutAuthPort> signOutAuth =
        std::make_shared<app_logic::testing::FakeSignOutAuthPort>();
    std::shared_ptr<app_logic::testing::FakeSignOutPushRegistrationPort> pushRegistration =
        std::make_shared<app_logic::testing::FakeSignOutPushRegistrationPort>();
    std::shared_ptr<app_logic::testing::FakeAccountDeletionLocalPurgePort> local =
        std::make_shared<app_logic::testing::FakeAccountDeletionLocalPurgePort>();
    app_composition::SignOutStore signOutStore{
        app_logic::SignOutController::create(signOutAuth, pushRegistration, local, {}, [] {})};
    // Empty until the sign-out is started from the settings, so it may be dereferenced just after
    // that point.
    std::optional<runtime::TaskHandle<void>> signingOut;
    ui::testing::PostedNotices posted{*scene.notices->slot()};
};

// The fake local port holds the sign-out at its preparation step, which gives the test a stable
// moment to look at the locked settings before it makes that step fail.
TEST_F(RootDestinationsSignOutTest, SigningOutFromTheSettingsKeepsThemUntilItFails) {
    push(SettingsRoute{});
    ASSERT_EQ(shown(identifier(ui::SettingsAccountIdentifiers::registered)), 1);
    const QString signOut = identifier(ui::SettingsAccountIdentifiers::signOut);
    ASSERT_EQ(shown(signOut), 1);

    clickInSettings(signOut);
    // The alert lies in the window's overlay, above the stack and its own "Sign out".
    QQuickItem* confirm = nullptr;
    // The settings hold a button with the same label, so the search is limited to Qt's popup
    // overlay, recognised by class name because its type is private. It is repeated on every try,
    // since the button appears with the alert.
    ASSERT_TRUE(runUntil([&] {
        scope->window().renderFrame();
        for (QQuickItem* candidate : scope->window().window().contentItem()->childItems()) {
            if (QLatin1String(candidate->metaObject()->className()) == "QQuickOverlay") {
                confirm = buttonIn(candidate, QStringLiteral("Sign out"));
            }
        }
        return confirm != nullptr;
    }));
    ui::testing::clickItem(scope->window().window(), *confirm);
    // One waiting preparation means that the sign-out has reached the local port and stays
    // suspended there until the test answers.
    ASSERT_TRUE(runUntil([this] { return local->preparations.count() == 1; }));

    EXPECT_EQ(signOutStore.state(), SignOutState{SignOutState::SigningOut{}});
    EXPECT_EQ(shown(identifier(ui::SettingsAccountIdentifiers::signOutProgress)), 1);
    // The lock is checked in the model and then in the navigation stack, as the stack is what has
    // to turn the ways back off.
    EXPECT_TRUE(model->destinations()->settingsLocked());
    ASSERT_NE(navigationStack(scope->window().window().contentItem()), nullptr);
    EXPECT_TRUE(navigationStack(scope->window().window().contentItem())
                    ->property("navigationLocked")
                    .toBool());
    // Tries both ways out, the button on the bar and the Back key; neither may change the path.
    goBack();
    scope->window().pressKey(Qt::Key_Back);
    runUntilIdle();
    EXPECT_EQ(scene.navigator.state().path, (std::vector<Route>{SettingsRoute{}}))
        << "the screen stays while signing out";
    scope->snapshotEachLook(QStringLiteral("root-settings-signing-out"));

    // Resumes the suspended sign-out with an error. The end of the task is awaited, since the
    // state, the notice and the unlocking follow from it.
    local->preparations.fail(std::runtime_error("the database is locked"));
    ASSERT_TRUE(runUntil([this] { return signingOut->isFinished(); }));

    // The error thrown by the port is turned into a reason, and its own text is not shown: the
    // notice below carries a general sentence and a code.
    EXPECT_EQ(
        signOutStore.state(),
        SignOutState{SignOutState::Failed{app_logic::SignOutFailureReason::localPurgeFailed}});
    ASSERT_EQ(posted.count(), 1U);
    EXPECT_EQ(posted.all().front().message,
              "Signing out didn’t finish. Please sign out again. (E08)");
    EXPECT_FALSE(model->destinations()->settingsLocked());
    // The notice lies over the bar now: the stack's own way back shows the lock is gone.
    QQuickItem* stack = navigationStack(scope->window().window().contentItem());
    ASSERT_NE(stack, nullptr);
    EXPECT_FALSE(stack->property("navigationLocked").toBool());
    // Called by name because goBack belongs to the QML type. A call that did not get through would
    // leave the settings on the path and fail the check below.
    QMetaObject::invokeMethod(stack, "goBack");
    runUntilIdle();
    EXPECT_TRUE(scene.navigator.state().path.empty());
}

// The task list shown is Today, of no named workspace: the task opens there, not in "w1".
class RootDestinationsTodayTest : public RootDestinationsTest {
protected:
    RootDestinationsTodayTest() : RootDestinationsTest(testing::today()) {}
};

// Search finds t3 in the account's database, but the route is completed from the task list shown,
// which here names no workspace.
TEST_F(RootDestinationsTodayTest, AFoundTaskOpensInTheWorkspaceOfTheTaskListShown) {
    scene.navigator.navigate(SearchRoute{});
    runUntilIdle();
    QObject* screenModel = find(kSearch)->property("screenModel").value<QObject*>();
    ASSERT_TRUE(runUntil([this] {
        QQuickItem* input = find(identifier(ui::AppShellIdentifiers::searchInput));
        return input != nullptr && input->hasActiveFocus();
    }));
    // "goat" occurs in "Milk the goat" alone, hence a single result.
    scope->window().typeText(QStringLiteral("goat"));
    ASSERT_TRUE(runUntil([screenModel] { return screenModel->property("resultCount") == 1; }));

    click(identifier(ui::SearchIdentifiers::taskRow("t3")));

    ASSERT_TRUE(scene.navigator.state().taskDetail.has_value());
    // `listId` comes from the found task, which lies in l2, while `workspaceId` stays empty as in
    // the Today route. A workspace filled in from the account data would make the routes differ.
    const Route opened = TaskRoute{
        .taskId = "t3", .listId = "l2", .workspaceId = std::nullopt, .commentId = std::nullopt};
    EXPECT_EQ(*scene.navigator.state().taskDetail, opened);
    EXPECT_EQ(scene.navigator.state().path, (std::vector<Route>{SearchRoute{}}))
        << "the search stays under the detail";
}

// The lists sheet shows the account's lists from its database; opening one shows it in the
// workspace of the task list shown and closes the sheet. Its rows share their identifiers with the
// task list's tabs below it.
TEST_F(RootDestinationsTest, TheListsSheetShowsTheStoredListsAndOpensOne) {
    // navigate() presents the lists as a sheet, which ends as the `listsPresented` flag awaited
    // below and not as a route on the path.
    scene.navigator.navigate(ListsRoute{});
    runUntilIdle();
    QQuickItem* sheet = find(identifier(ui::ListManagerIdentifiers::screen));
    ASSERT_NE(sheet, nullptr);
    // Counts inside the sheet and not in the window, where the task list's tabs with the same
    // names would be counted too.
    const auto rowsShown = [this, sheet](const char* listID) {
        scope->window().renderFrame();
        return ui::testing::shownCount(*sheet, identifier(ui::ListManagerIdentifiers::row(listID)));
    };
    // The rows come from the database after the sheet has opened, so the first one is awaited.
    ASSERT_TRUE(runUntil([&rowsShown] { return rowsShown("l2") == 1; }));
    EXPECT_EQ(rowsShown("l1"), 1);
    EXPECT_EQ(shown(identifier(ui::ListManagerIdentifiers::close)), 1) << "the way back";
    scope->snapshotEachLook(QStringLiteral("root-lists-sheet"));

    // A search of the whole window could return the tab of l2, and the click would then change the
    // list without going through the sheet.
    QQuickItem* row = itemIn(sheet, identifier(ui::ListManagerIdentifiers::row("l2")));
    ASSERT_NE(row, nullptr);
    ui::testing::clickItem(scope->window().window(), *row);
    runUntilIdle();

    ASSERT_TRUE(runUntil([this] { return !scene.navigator.state().listsPresented; }));
    // The selection moves from l1 to l2, and the workspace is the one the task list was already
    // showing.
    EXPECT_EQ(scene.navigator.state().taskList,
              (TaskListRoute{.selection = TaskListRoute::List{"l2"},
                             .workspaceId = app_composition::testing::kWorkspaceID}));
    EXPECT_TRUE(
        runUntil([this] { return shown(identifier(ui::ListManagerIdentifiers::screen)) == 0; }));
}

// A task clicked in the list opens in the detail sheet over its own store; the same route keeps
// that store, another route of the same task gets a new one, and closing leaves the store.
TEST_F(RootDestinationsTest, AClickedTaskShowsItsDetailWithAStoreForEachRoute) {
    const QString title = QStringLiteral("app-shell-task-detail-title");
    // The screen shows before the list's rows are read.
    ASSERT_TRUE(runUntil([&] { return shown(QStringLiteral("app-shell-task-row-t1")) == 1; }));
    click(QStringLiteral("app-shell-task-row-t1"));

    ASSERT_TRUE(runUntil([&] { return shown(title) == 1; }));
    EXPECT_EQ(find(title)->property("text").toString(), QStringLiteral("Buy milk"));
    RootTaskDetailHost* first = shownDetailHost();
    ASSERT_NE(first, nullptr);
    // Held weakly so that the test does not keep the store alive; expired() then shows that its
    // last owner has let go.
    const std::weak_ptr<app_composition::TaskDetailStore> firstStore = first->store();
    EXPECT_EQ(first->route(), scene.navigator.state().taskDetail);
    // The detail store has a workspace to observe once it is running, so a value here shows that
    // the host started it.
    ASSERT_TRUE(runUntil([&] { return firstStore.lock()->observedWorkspaceID().has_value(); }))
        << "started";
    scope->snapshotEachLook(QStringLiteral("root-task-detail"));

    const TaskRoute route = std::get<TaskRoute>(*scene.navigator.state().taskDetail);
    // Navigates to a route equal to the one shown. The same host pointer together with a count of
    // 1 shows that nothing was rebuilt.
    scene.navigator.navigate(route);
    runUntilIdle();
    EXPECT_EQ(shownDetailHost(), first);
    EXPECT_EQ(detailHostsMade, 1) << "the same route keeps its host and store";

    TaskRoute withComment = route;
    // The task stays t1 and just the comment differs, which is enough to make the routes unequal
    // and call for a new host.
    withComment.commentId = "c1";
    scene.navigator.navigate(withComment);
    // Awaited before looking for the second host, as the window could otherwise still show the
    // first one and be taken for the new.
    ASSERT_TRUE(runUntil([&] { return firstStore.expired(); })) << "the first store went";
    RootTaskDetailHost* second = nullptr;
    ASSERT_TRUE(runUntil([&] {
        second = shownDetailHost();
        return second != nullptr && shown(title) == 1;
    }));
    EXPECT_EQ(detailHostsMade, 2);
    EXPECT_EQ(second->focusCommentID(), QStringLiteral("c1"));
    // Taken from the second host before the sheet closes, since `second` may not be used once the
    // host is gone.
    const std::weak_ptr<app_composition::TaskDetailStore> secondStore = second->store();

    // The navigator drops the detail with the click; the store and the title go when the sheet has
    // closed, so those two are awaited.
    click(QStringLiteral("app-shell-task-detail-screen-close"));
    EXPECT_FALSE(scene.navigator.taskDetailPresented());
    EXPECT_TRUE(runUntil([&] { return secondStore.expired(); }));
    EXPECT_TRUE(runUntil([&] { return shown(title) == 0; }));
}

}  // namespace root_destinations_test
}  // namespace quorla::app
