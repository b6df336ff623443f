/*
 * Drives the members screen from a scripted client through a real migration store and the model to
 * the QML items, and back again from a tap to the store. The fixture makes the connections; a test
 * first loads a preview, then shows the screen, then clicks and reads what is displayed. The
 * helpers run the event loop and render a frame because state changes and layout take effect
 * there. The last test uses the model alone and watches the signals of its rows.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "AppComposition/LegacyMigrationStore.h"
#include "AppLogic/testing/LegacyMigration/FakeLegacyMigrationClient.h"
#include "AppLogic/testing/LegacyMigration/InMemoryLegacyMigrationResumeState.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationFixtures.h"
#include "AppLogic/testing/LegacyMigration/LegacyMigrationStatePrinting.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/LegacyMigration/LegacyMigrationMembersModel.h"
#include "UI/QtQuickAttached.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace legacy_migration_members_screen_test {

using app_logic::LegacyMigrationPreviewGroup;
using runtime::runToCompletion;
using runtime::runUntilIdle;
using State = app_logic::LegacyMigrationControllerState;

constexpr std::int64_t kMembersNow = 1000;
const QString kLimit = QStringLiteral("legacy-migration-members-limit-exceeded");

// "g": "g1", the signed-in user "me" and "g3"; at most two move.
LegacyMigrationPreviewGroup membersGroup() {
    // With three members and a limit of two, a preview that chooses everyone starts one over the
    // limit, so the message is on screen from the beginning.
    auto group = app_logic::testing::copyGroup("g", 0, 2);
    group.members = {app_logic::testing::legacyMember("g1"),
                     app_logic::testing::legacyMember("me", true),
                     app_logic::testing::legacyMember("g3")};
    group.memberCount = 3;
    return group;
}

// The members screen over a real migration store, whose server is scripted, bound as the
// migration screen binds it: every new state goes to the model, each tap to the store.
class LegacyMigrationMembersScreenTest : public ::testing::Test {
protected:
    // The connections are made before any preview, so the first ready state already reaches the
    // model.
    LegacyMigrationMembersScreenTest() {
        model.setLegacyGroupId("g");
        // The key is recorded before it goes to the store, so the list shows whether the model let
        // a tap through, whatever the store then does with it. The group identifier is read at the
        // time of the tap and follows later changes to the model.
        model.setOnToggleMember([this](const std::string& key) {
            toggled.push_back(key);
            store->toggleMember(key, model.legacyGroupId());
        });
        QObject::connect(store.get(), &app_composition::LegacyMigrationStore::stateChanged, &model,
                         [this] { model.setState(store->state()); });
    }

    // The window goes first because its items are bound to the model. An execution still waiting
    // on the client is then failed with a cancellation before the store is destroyed, and the last
    // run of the event loop lets the work this releases come to its end.
    ~LegacyMigrationMembersScreenTest() override {
        scope.reset();
        client->executions.failWaiting(std::make_exception_ptr(runtime::CancellationError()));
        store.reset();
        runUntilIdle();
    }

    void preview(std::vector<LegacyMigrationPreviewGroup> groups) {
        // The answer is supplied before the store begins, since running to completion would
        // otherwise wait for a reply that nothing sends.
        client->previews.answer(app_logic::LegacyMigrationPreviewResponse{
            .groups = std::move(groups), .migrationId = "m1"});
        // The store's clock stands at 1000 and the grant expires at 1060, so it is still valid.
        // The migration identifier matches the one in the answer.
        runToCompletion(store->begin(app_logic::LegacyMigrationInput{
            .expiresAtUnixSeconds = kMembersNow + 60, .grant = "grant", .migrationId = "m1"}));
        // A fatal assertion ends this helper alone, not the calling test, and requires the helper
        // to return void.
        ASSERT_TRUE(std::holds_alternative<State::Ready>(store->state().value));
    }

    void showScreen() {
        scope->show(QStringLiteral("LegacyMigrationMembersScreen { anchors.fill: parent; model: "
                                   "root.model }"),
                    {{QStringLiteral("model"), QVariant::fromValue(&model)}}, 480, 640);
        // The event loop runs first so that pending work on the new items is done, and the frame
        // then settles their layout before a test looks at them.
        runUntilIdle();
        scope->window().renderFrame();
    }

    void click(const QString& identifier) const {
        // A click lands at the item's current position, so a frame is rendered first. The event
        // loop afterwards carries the tap to the store and the new state back to the model.
        scope->window().renderFrame();
        testing::clickIdentified(scope->window(), identifier);
        runUntilIdle();
    }

    // The index is the row's position in the group, not the member's key: "g1" is 0, "me" is 1 and
    // "g3" is 2.
    [[nodiscard]] QQuickItem* member(int index) const {
        return scope->item(QStringLiteral("legacy-migration-member-%1").arg(index));
    }

    // Counts displayed items instead of fetching one, so it can also be asked about a row that
    // does not exist and then gives 0.
    [[nodiscard]] int membersShown(int index) const {
        return testing::shownCount(scope->window(),
                                   QStringLiteral("legacy-migration-member-%1").arg(index));
    }

    // To be used for a row that exists, because the item is dereferenced directly.
    [[nodiscard]] QString labelOf(int index) const {
        return member(index)->property("label").toString();
    }

    // The choice is read from what is displayed: exactly one visible checkmark counts as chosen.
    [[nodiscard]] bool checked(int index) const {
        return testing::shownCount(
                   scope->window(),
                   QStringLiteral("legacy-migration-member-%1-checkmark").arg(index)) == 1;
    }

    // Gives an empty string when the message's item is absent or not shown, so a test can expect
    // "" for no message. The item itself carries no text here; the first text edit among its
    // descendants does, found by its class name because that Qt class is not public.
    [[nodiscard]] QString limitText() const {
        QQuickItem* row = scope->item(kLimit);
        if (row == nullptr || testing::shownCount(scope->window(), kLimit) == 0) {
            return {};
        }
        for (QQuickItem* item : row->findChildren<QQuickItem*>()) {
            if (item->inherits("QQuickTextEdit")) {
                return item->property("text").toString();
            }
        }
        return {};
    }

    // Shared with the store, so a test can go on scripting answers while the store uses the same
    // client. It is declared first because the store's initializer needs it.
    std::shared_ptr<app_logic::testing::FakeLegacyMigrationClient> client =
        std::make_shared<app_logic::testing::FakeLegacyMigrationClient>();
    // Both functions return fixed values, which makes runs repeatable. The pointer lets the
    // destructor drop the store at a chosen moment.
    std::unique_ptr<app_composition::LegacyMigrationStore> store =
        std::make_unique<app_composition::LegacyMigrationStore>(
            client, std::make_shared<app_logic::testing::InMemoryLegacyMigrationResumeState>(),
            [] { return kMembersNow; }, [] { return std::string("request-1"); });
    std::vector<std::string> toggled;
    LegacyMigrationMembersModel model;
    std::unique_ptr<testing::DisplayScopeWindow> scope =
        std::make_unique<testing::DisplayScopeWindow>();
};

TEST_F(LegacyMigrationMembersScreenTest, ATapSwitchesAMemberThroughTheController) {
    preview({membersGroup()});
    showScreen();

    // Rows 0 to 2 are displayed and there is no fourth one.
    ASSERT_EQ(membersShown(2), 1);
    EXPECT_EQ(membersShown(3), 0);
    EXPECT_EQ(labelOf(0), "name g1");
    EXPECT_EQ(labelOf(1), "You");
    EXPECT_TRUE(member(0)->isEnabled());
    EXPECT_FALSE(member(1)->isEnabled());
    EXPECT_TRUE(checked(0) && checked(1) && checked(2)) << "the preview chooses everyone";
    EXPECT_EQ(limitText(), "This group can move at most 2 members. Choose 1 fewer member.");
    // The selected flag given to assistive technology is an attached property, so it is read from
    // the attached object and not from the item. It has to change together with the checkmark.
    EXPECT_TRUE(qtQuickAttachedObject(member(0), "QQuickAccessibleAttached*")
                    ->property("selected")
                    .toBool());
    scope->snapshotEachLook(QStringLiteral("ready-limit"));

    click(QStringLiteral("legacy-migration-member-0"));

    EXPECT_EQ(toggled, std::vector<std::string>{"g1"});
    // The remaining keys come in the order of the group's members after "g1" was taken out. That
    // the store's state changed shows that the tap went all the way, not just to the recorder.
    EXPECT_EQ(store->state().loaded()->selectedMemberKeys(membersGroup()),
              (std::vector<std::string>{"me", "g3"}));
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(2));
    EXPECT_FALSE(qtQuickAttachedObject(member(0), "QQuickAccessibleAttached*")
                     ->property("selected")
                     .toBool());
    EXPECT_EQ(limitText(), "") << "two chosen of a limit of two";

    click(QStringLiteral("legacy-migration-member-1"));
    EXPECT_EQ(toggled, std::vector<std::string>{"g1"}) << "the user's own row is disabled";
}

TEST_F(LegacyMigrationMembersScreenTest, WhileExecutingTheRowsStayAndCannotBeUsed) {
    preview({membersGroup()});
    // Called on the store directly, so nothing is recorded in the toggled list. Leaving out "g3"
    // brings the choice from three down to the limit of two before the execution is started.
    store->toggleMember("g3", "g");
    // The returned task is kept and finished at the end. Until then the client gives no answer,
    // which holds the state at executing while the screen is checked.
    auto executing = store->primary();
    runUntilIdle();
    ASSERT_TRUE(std::holds_alternative<State::Executing>(store->state().value));
    showScreen();

    for (int index = 0; index < 3; ++index) {
        ASSERT_EQ(membersShown(index), 1);
        EXPECT_FALSE(member(index)->isEnabled()) << index;
    }
    EXPECT_TRUE(checked(0) && checked(1));
    EXPECT_FALSE(checked(2));
    scope->snapshotEachLook(QStringLiteral("executing"));

    click(QStringLiteral("legacy-migration-member-0"));
    EXPECT_TRUE(toggled.empty());
    // Calls the model without the screen, so the refusal does not rest on the disabled item alone.
    model.toggle(0);
    EXPECT_TRUE(toggled.empty()) << "the model refuses a disabled row too";

    // The answer releases the waiting execution, without which the next line could not complete.
    // Which answer it gets does not matter here, as the outcome is not examined.
    client->executions.answer(app_logic::LegacyMigrationClientError::network);
    runToCompletion(std::move(executing));
}

TEST_F(LegacyMigrationMembersScreenTest, AnUnknownGroupShowsTheIntroAlone) {
    preview({membersGroup()});
    // The preview is loaded and the identifier alone matches nothing, so the missing rows come
    // from the lookup and not from a missing state.
    model.setLegacyGroupId("nothing");
    showScreen();

    EXPECT_EQ(membersShown(0), 0);
    EXPECT_EQ(limitText(), "");
    EXPECT_EQ(
        testing::shownCount(scope->window(), QStringLiteral("legacy-migration-members-screen")), 1);

    // No new state is sent here: the model has to find the rows again in the state it already
    // holds.
    model.setLegacyGroupId("g");
    runUntilIdle();
    EXPECT_EQ(membersShown(2), 1) << "the group's rows come with its identifier";
}

TEST_F(LegacyMigrationMembersScreenTest, ArabicMirrorsTheScreen) {
    preview({membersGroup()});
    showScreen();
    const QString screen = QStringLiteral("legacy-migration-members-screen");
    // The unmirrored starting point, without which the check after the change of look would prove
    // nothing.
    EXPECT_FALSE(isLayoutMirrored(scope->item(screen)));

    // The test needs a right-to-left look at index 2, so it depends on the order of that list.
    scope->setLook(testing::kSnapshotLooks[2]);
    runUntilIdle();

    EXPECT_TRUE(isLayoutMirrored(scope->item(screen)));
    // The row is checked as well as the screen, since mirroring has to reach the items inside it.
    EXPECT_TRUE(isLayoutMirrored(member(0)));
}

TEST(LegacyMigrationMembersModelTest, AToggleChangesItsRowAloneAndAnotherGroupResetsTheRows) {
    LegacyMigrationMembersModel model;
    model.setLegacyGroupId("g");
    const auto group = membersGroup();
    // Builds a ready state with the groups "g" and "h" in which just the keys chosen for "g" vary,
    // so two successive states differ in nothing else.
    const auto chosen = [&](std::vector<std::string> keys) {
        return State::ready(app_logic::LegacyMigrationLoadedState::make(
            {group, app_logic::testing::copyGroup("h", 2)}, "m1", {"g"},
            std::vector<app_logic::LegacyMigrationSelectedGroup>{
                {.legacyGroupId = "g", .selectedLegacyMemberKeys = std::move(keys)}}));
    };
    model.setState(chosen({"g1", "me"}));
    // The spies are attached after the first state, so filling the rows is not counted as a
    // change.
    QSignalSpy changed(model.rows(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);

    // Dropping "g1" from the two chosen keys alters row 0 and leaves "me" and "g3" as they were,
    // so a single change signal is expected.
    model.setState(chosen({"me"}));

    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    // A reset would make a view build its rows anew, so a toggle has to be reported as a change of
    // data.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_FALSE(model.rows()
                     ->data(model.rows()->index(0), LegacyMigrationMemberRowsModel::ChosenRole)
                     .toBool());
    // The identifier is made from the row's position, so "g3" in the third row ends in 2.
    EXPECT_EQ(model.rows()
                  ->data(model.rows()->index(2), LegacyMigrationMemberRowsModel::IdentifierRole)
                  .toString(),
              "legacy-migration-member-2");

    // Another group brings other members, so the rows are replaced as a whole with one reset
    // instead of being reported row by row.
    model.setLegacyGroupId("h");
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rows()->rowCount(), 2);
}

}  // namespace legacy_migration_members_screen_test
}  // namespace quorla::ui
