/*
 * Drives the list manager screen over a local account with clicks, drags, keys, pastes and direct
 * calls to the screen model, then checks the store's rows, the drawn items and the stored tasks.
 * Changes land later on the event loop, so a step is followed by draining the loop or by waiting
 * with runUntil for the expected state. The fixture builds account, store, notices and window in
 * that order and drains pending work before they go. Each test starts from the same three lists.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/ListManager/ListManagerStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/testing/Actions/CountingUUIDGenerator.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Identifiers/ListManagerIdentifiers.h"
#include "UI/ListManager/ListManagerScreenModel.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::ui {
namespace list_manager_screen_test {

using app_logic::ListManagerFlowStage;
using IDs = std::vector<std::string>;

domain::List namedList(const std::string& id, const std::string& name, const std::string& key) {
    return {.id = {id}, .name = {name}, .orderKey = {key}, .workspaceId = {"w1"}};
}

// Passes the size along because a string_view need not end in a null character.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The list manager over a real account database: lists Inbox (open), Home and Work, in that
// order, Home holding three tasks; the screen offscreen in a display settings scope.
class ListManagerScreenTest : public ::testing::Test {
protected:
    ListManagerScreenTest() {
        QVariantMap properties;
        properties.insert(QStringLiteral("listStore"), QVariant::fromValue<QObject*>(store_.get()));
        properties.insert(QStringLiteral("notices"), QVariant::fromValue<QObject*>(notices_.get()));
        scope_.show(QStringLiteral("ListManagerScreen { anchors.fill: parent; store: "
                                   "root.listStore; notices: root.notices }"),
                    properties, 720, 800);
        QQuickItem* view = scope_.item(q(ListManagerIdentifiers::screen));
        screen_ = view == nullptr ? nullptr
                                  : qobject_cast<ListManagerScreenModel*>(
                                        view->property("screenModel").value<QObject*>());
        runtime::runUntilIdle();
    }
    // This body runs before any member is destroyed, so queued and offloaded work ends while the
    // store, account and window it may use still exist.
    ~ListManagerScreenTest() override {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] QQuickItem* find(std::string_view identifier) const {
        return scope_.window().findByIdentifier(q(identifier));
    }
    // A null item fails the test but returns from this helper alone, so the caller's next lines
    // still run. The frame is rendered first so that the centre is worked out from the current
    // layout.
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        scope_.window().renderFrame();
        QTest::mouseClick(
            &scope_.window().window(), Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        runtime::runUntilIdle();
    }
    void drag(QQuickItem* from, QQuickItem* onto) {
        scope_.window().renderFrame();
        auto* window = &scope_.window().window();
        const QPoint start =
            from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
        const QPoint end =
            onto->mapToScene(QPointF(onto->width() / 2, onto->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // Multiplying before dividing leaves one rounding per step, so step 10 lands exactly on
        // end. For a distance of 96 pixels, step 1 moves 10 (9.6 rounded) and step 10 moves 96;
        // dividing first would give 10 times 10, which is 100 and past the target.
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window, start + (end - start) * step / 10);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        runtime::runUntilIdle();
    }
    // The rows from top to bottom as drawn.
    [[nodiscard]] IDs shownOrder() const {
        scope_.window().renderFrame();
        // The ids are fixed and each row is looked up without a null check, so call this only
        // while all three lists are on screen.
        IDs ids{"inbox", "home", "work"};
        // Sorts by each row's top edge in the scene, which makes the result follow the drawing and
        // not the order of the model.
        std::ranges::sort(ids, {}, [this](const std::string& id) {
            return find(ListManagerIdentifiers::row(id))->mapToScene({0, 0}).y();
        });
        return ids;
    }
    // Takes the order from the store's rows and not from the drawn items, so it can be compared
    // with shownOrder.
    [[nodiscard]] IDs storedOrder() const {
        IDs ids;
        for (const auto& row : store_->rows()) {
            ids.push_back(row.id.value);
        }
        return ids;
    }

    // The last argument of each list is its order key: a, b and c put Inbox, Home and Work in that
    // order. The tasks all name home, which leaves the other two lists empty.
    app_composition::testing::LocalAccountFixture account_{
        {namedList("inbox", "Inbox", "a"), namedList("home", "Home", "b"),
         namedList("work", "Work", "c")},
        {app_logic::testing::testTask("t1", "home", "a"),
         app_logic::testing::testTask("t2", "home", "b"),
         app_logic::testing::testTask("t3", "home", "c")}};
    // Declaration order matters from here on: this takes the controller of account_, and store_
    // below keeps a pointer to this, so each must be built after and destroyed before the one it
    // uses.
    app_composition::AccountDataStore accountData_{account_.controller()};
    // The first function gives the same id, new-list, at each call, and the next two do nothing.
    std::unique_ptr<app_composition::ListManagerStore> store_ =
        std::make_unique<app_composition::ListManagerStore>(
            &accountData_, [] { return domain::ListId{"new-list"}; }, [](const domain::ListId&) {},
            [] {}, std::make_shared<app_logic::testing::CountingUUIDGenerator>("s-"));
    testing::NoticeFixture noticeFixture_;
    // Stands before notices_ because the callback given to the notice store counts here, so the
    // counter must outlive that store.
    int errorFeedbacks_ = 0;
    std::unique_ptr<NoticeStore> notices_ = noticeFixture_.makeStore([this] { ++errorFeedbacks_; });
    // Comes after the store and the notices so that the window is torn down before the objects its
    // QML points to.
    testing::DisplayScopeWindow scope_;
    ListManagerScreenModel* screen_ = nullptr;
};

TEST_F(ListManagerScreenTest, ShowsTheListsInOrderWithTheOpenOneSelected) {
    ASSERT_NE(screen_, nullptr);
    const IDs ids{"inbox", "home", "work"};
    // Compares drawn positions, so a correct model with rows laid out in another order would still
    // fail.
    std::vector<qreal> tops;
    for (const auto& id : ids) {
        QQuickItem* row = find(ListManagerIdentifiers::row(id));
        ASSERT_NE(row, nullptr) << id;
        tops.push_back(row->mapToScene({0, 0}).y());
    }
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_EQ(
        screen_->rows()->data(screen_->rows()->index(0, 0), ListManagerRowsModel::SelectedRole),
        true);
    EXPECT_EQ(
        screen_->rows()->data(screen_->rows()->index(1, 0), ListManagerRowsModel::SelectedRole),
        false);
    EXPECT_EQ(screen_->texts().value("reorderDragHint").toString(),
              QStringLiteral("Drag a list to reorder it."));
    EXPECT_EQ(screen_->texts().value("createNameLabel").toString(),
              QStringLiteral("Create a new list"));
    scope_.snapshotEachLook(QStringLiteral("rows"));
}

TEST_F(ListManagerScreenTest, TheCreateFieldRefusesBlanksAndMakesPastedNamesSingleLine) {
    QQuickItem* field = find(ListManagerIdentifiers::createName);
    // The click gives the field focus, which is where the typed text and keys go next.
    click(field);
    scope_.window().typeText(QStringLiteral("  "));
    runtime::runUntilIdle();
    EXPECT_FALSE(find(ListManagerIdentifiers::create)->isEnabled());
    // Return is a second way to create, so a disabled button alone would not show that blanks are
    // refused.
    scope_.window().pressKey(Qt::Key_Return);
    runtime::runUntilIdle();
    EXPECT_EQ(storedOrder().size(), 3U) << "nothing created";

    // Selects the two blanks so that the paste replaces them. The two line breaks between the
    // words then come out as one space.
    scope_.window().pressKey(Qt::Key_A, Qt::ControlModifier);
    scope_.window().paste(QStringLiteral("Buy\n\nmilk"));
    runtime::runUntilIdle();

    EXPECT_EQ(store_->createName(), "Buy milk");
    EXPECT_TRUE(find(ListManagerIdentifiers::create)->isEnabled());
}

TEST_F(ListManagerScreenTest, ATooLongNameShowsItsMessageAndKeepsTheText) {
    const std::string tooLong(201, 'x');
    // The field itself stops at 200 characters; a name set otherwise reaches the store's rule.
    store_->setCreateName(tooLong);
    // Calls the store directly and waits for its task to end, so the error is already set when the
    // next line reads it.
    runtime::runToCompletion(store_->create());
    ASSERT_TRUE(store_->createNameError().has_value());
    scope_.window().renderFrame();

    QQuickItem* message = find(std::string(ListManagerIdentifiers::createName) + "-error");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->property("text").toString(),
              QStringLiteral("Keep the list name within 200 characters."));
    // The refused name is kept at its full 201 characters so that the user can shorten it.
    EXPECT_EQ(store_->createName(), tooLong);
    EXPECT_EQ(storedOrder().size(), 3U);
    scope_.snapshotEachLook(QStringLiteral("create-error"));
}

TEST_F(ListManagerScreenTest, DraggingARowOntoAnotherStoresTheNewOrder) {
    // A row takes the place of the one it is dropped on. Inbox moves down from place 0 to place 2,
    // so Home and Work each move up one and Inbox ends below Work.
    drag(find(ListManagerIdentifiers::row("inbox")), find(ListManagerIdentifiers::row("work")));

    ASSERT_TRUE(runtime::runUntil([&] {
        return storedOrder() == IDs{"home", "work", "inbox"};
    })) << ::testing::PrintToString(storedOrder());
}

TEST_F(ListManagerScreenTest, DropsOnItselfOrOfUnknownTextsAreRefused) {
    EXPECT_FALSE(screen_->handleDrop({QStringLiteral("home")}, QStringLiteral("home")));
    EXPECT_FALSE(screen_->handleDrop({QStringLiteral("nope")}, QStringLiteral("home")));
    EXPECT_FALSE(screen_->handleDrop({}, QStringLiteral("home")));
    EXPECT_EQ(storedOrder(), (IDs{"inbox", "home", "work"}));

    // One known text is enough: the unknown one beside it does not stop the drop. Work moves up
    // from place 2 to place 0, so here it lands above its target and the other two move down.
    EXPECT_TRUE(screen_->handleDrop({QStringLiteral("work"), QStringLiteral("nope")},
                                    QStringLiteral("inbox")));
    // The true result above means that the move was accepted; the new order arrives later, so it
    // is waited for.
    ASSERT_TRUE(runtime::runUntil([&] { return storedOrder() == IDs{"work", "inbox", "home"}; }));
    EXPECT_EQ(shownOrder(), (IDs{"work", "inbox", "home"}));
}

TEST_F(ListManagerScreenTest, RenameOpensWithTheNameAndRefusesMoreThan200Characters) {
    click(find(ListManagerIdentifiers::rowMenu("home")));
    scope_.window().snapshot(QStringLiteral("row-menu"));
    click(find(std::string(ListManagerIdentifiers::menu) + "-rename"));
    ASSERT_TRUE(runtime::runUntil([&] { return screen_->renamePresented(); }));
    QQuickItem* input = find(ListManagerIdentifiers::renameInput);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Home"));
    // Select-all and paste go to whichever item has focus, so the dialog must have handed it to
    // the input first.
    ASSERT_TRUE(runtime::runUntil([&] { return input->hasActiveFocus(); }));

    QString thumbs;
    // Each of these is a thumb plus a skin tone: one visible character but two scalars. The text
    // is therefore over 200 by either count, 201 or 402.
    for (int index = 0; index < 201; ++index) {
        thumbs += QStringLiteral("👍🏽");
    }
    scope_.window().pressKey(Qt::Key_A, Qt::ControlModifier);
    scope_.window().paste(thumbs);
    click(find(ListManagerIdentifiers::renameConfirm));
    ASSERT_TRUE(runtime::runUntil([&] { return !screen_->renameError().isEmpty(); }));

    EXPECT_EQ(screen_->renameError(), QStringLiteral("Keep the list name within 200 characters."));
    QQuickItem* error = find(std::string(ListManagerIdentifiers::renameInput) + "-error");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    // The dialog keeps the refused text whole, without cutting it to the limit.
    EXPECT_EQ(input->property("text").toString(), thumbs);
    // Home is the second of the three lists, hence index 1 here and in the tests below.
    EXPECT_EQ(store_->rows()[1].name, "Home");
    scope_.snapshotEachLook(QStringLiteral("rename-message"));

    // The list rules count scalars, so 200 of a one-scalar emoji (400 UTF-16 units, 800 bytes)
    // is the longest such name the store keeps.
    const QString twoHundred = QStringLiteral("👍").repeated(200);
    // The click on the confirm button may have moved the focus, so the input takes it back before
    // the keys are sent.
    click(input);
    scope_.window().pressKey(Qt::Key_A, Qt::ControlModifier);
    scope_.window().paste(twoHundred);
    click(find(ListManagerIdentifiers::renameConfirm));
    // Waits for any change of name and leaves the comparison to the next line, so a wrongly saved
    // name is printed instead of ending in a timeout.
    ASSERT_TRUE(runtime::runUntil([&] { return store_->rows()[1].name != "Home"; }));
    EXPECT_EQ(q(store_->rows()[1].name), twoHundred);
}

// As a desktop dialog's default button: Return in the name field saves it.
TEST_F(ListManagerScreenTest, ReturnInTheRenameFieldSavesTheName) {
    // Starts the rename through the screen model, without opening the row's menu.
    screen_->runAction(QStringLiteral("home"), QStringLiteral("rename"));
    ASSERT_TRUE(runtime::runUntil([&] { return screen_->renamePresented(); }));
    QQuickItem* input = find(ListManagerIdentifiers::renameInput);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(runtime::runUntil([&] { return input->hasActiveFocus(); }));
    scope_.window().pressKey(Qt::Key_A, Qt::ControlModifier);
    scope_.window().paste(QStringLiteral("Chores"));

    scope_.window().pressKey(Qt::Key_Return);

    ASSERT_TRUE(runtime::runUntil([&] { return store_->rows()[1].name != "Home"; }));
    EXPECT_EQ(store_->rows()[1].name, "Chores");
    // Checked apart from the name, since the dialog may close later than the new name appears in
    // the store.
    ASSERT_TRUE(runtime::runUntil([&] { return !screen_->renamePresented(); }));
}

TEST_F(ListManagerScreenTest, TheRenameCloseControlEndsTheFlowIdle) {
    screen_->runAction(QStringLiteral("home"), QStringLiteral("rename"));
    ASSERT_TRUE(runtime::runUntil([&] { return screen_->renamePresented(); }));

    click(find(ListManagerIdentifiers::renameCancel));

    // The flow's stage is a variant, so being idle is a question of which alternative it holds.
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::holds_alternative<ListManagerFlowStage::Idle>(store_->flow().stage.value);
    }));
    EXPECT_FALSE(screen_->renamePresented());
}

TEST_F(ListManagerScreenTest, DeletingAListWithTasksCanMoveThemFirst) {
    click(find(ListManagerIdentifiers::rowMenu("home")));
    click(find(std::string(ListManagerIdentifiers::menu) + "-delete"));
    // Choosing Delete in the menu removes nothing yet; it opens the alert, whose wording depends
    // on the list's three tasks.
    ASSERT_TRUE(runtime::runUntil([&] { return screen_->deletePresented(); }));
    scope_.window().renderFrame();
    EXPECT_EQ(find(ListManagerIdentifiers::deleteConfirm)->property("text").toString(),
              QStringLiteral("Delete with tasks"));
    EXPECT_TRUE(find(ListManagerIdentifiers::deleteMove)->isVisible());
    EXPECT_EQ(screen_->deleteMessage(),
              QStringLiteral("This list contains 3 tasks. Deleting them can’t be undone."));
    EXPECT_EQ(find(std::string(ListManagerIdentifiers::screen) + "-delete-title")
                  ->property("text")
                  .toString(),
              QStringLiteral("Delete “Home”?"))
        << "the alert names the list";
    scope_.snapshotEachLook(QStringLiteral("delete-with-move"), {},
                            testing::kSnapshotLooksWithGerman);

    click(find(ListManagerIdentifiers::deleteMove));
    // Despite its name, destinationListId holds the list being deleted, home, while the user picks
    // where its tasks go. It is not the list picked.
    ASSERT_TRUE(
        runtime::runUntil([&] { return screen_->destinationListId() == QStringLiteral("home"); }));
    scope_.window().renderFrame();
    ASSERT_NE(find(ListManagerIdentifiers::menuItem("inbox")), nullptr);
    ASSERT_NE(find(ListManagerIdentifiers::menuItem("work")), nullptr);
    scope_.snapshotEachLook(QStringLiteral("destination"));

    // Picking a list is the last step: the tasks move and Home is deleted with no further
    // confirmation.
    click(find(ListManagerIdentifiers::menuItem("work")));

    ASSERT_TRUE(runtime::runUntil([&] { return storedOrder() == IDs{"inbox", "work"}; }));
    // Home being gone does not prove that the tasks survived, so each one is read back from the
    // account and must now belong to work.
    for (const char* task : {"t1", "t2", "t3"}) {
        EXPECT_EQ(account_.storedTask(task)->listId, domain::ListId{"work"}) << task;
    }
}

TEST_F(ListManagerScreenTest, EscapeClosesTheDestinationDialogWithOneDismissal) {
    screen_->runAction(QStringLiteral("home"), QStringLiteral("delete"));
    ASSERT_TRUE(runtime::runUntil([&] { return screen_->deletePresented(); }));
    click(find(ListManagerIdentifiers::deleteMove));
    ASSERT_TRUE(
        runtime::runUntil([&] { return screen_->destinationListId() == QStringLiteral("home"); }));
    scope_.window().renderFrame();

    scope_.window().pressKey(Qt::Key_Escape);

    // One key press ends the whole flow: it goes to idle and does not step back to the delete
    // alert.
    ASSERT_TRUE(runtime::runUntil([&] {
        return std::holds_alternative<ListManagerFlowStage::Idle>(store_->flow().stage.value);
    }));
    EXPECT_EQ(screen_->destinationListId(), QString());
    EXPECT_EQ(storedOrder(), (IDs{"inbox", "home", "work"}));
}

TEST_F(ListManagerScreenTest, ANoticeRequestShowsOnceInTheErrorTone) {
    const app_logic::ListManagerNoticeRequest request{
        .id = 7, .value = app_logic::ListManagerNotice::lastListDeleteForbidden};
    screen_->showNotice(request);
    runtime::runUntilIdle();

    const auto shown = notices_->activeNotice();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->message, "The last list can’t be deleted. Create another list first.");
    EXPECT_EQ(shown->dismissLabel, "Close");
    EXPECT_EQ(shown->tone, NoticeTone::error);
    EXPECT_EQ(shown->accessibilityIdentifier, "app-shell-lists-notice");
    EXPECT_EQ(errorFeedbacks_, 1);

    // The notice is taken down before the same request is sent again, so an empty result below
    // means that the repeat was ignored and not merely hidden behind the first.
    notices_->dismiss(std::nullopt);
    screen_->showNotice(request);
    runtime::runUntilIdle();
    EXPECT_FALSE(notices_->activeNotice().has_value());
    // The count stays at 1, so the ignored repeat gives no second error feedback either.
    EXPECT_EQ(errorFeedbacks_, 1);
}

TEST_F(ListManagerScreenTest, TheOnlyListCanBeRenamedButNotDeleted) {
    for (const char* id : {"home", "work"}) {
        screen_->runAction(QString::fromLatin1(id), QStringLiteral("delete"));
        ASSERT_TRUE(runtime::runUntil([&] { return screen_->deletePresented(); }));
        // Home still has its three tasks and Work has none; both go through the same confirm
        // button.
        click(find(ListManagerIdentifiers::deleteConfirm));
        ASSERT_TRUE(runtime::runUntil([&] {
            // Kept in a local because storedOrder returns a new vector at each call, and find and
            // end must refer to the same one.
            const IDs order = storedOrder();
            // Waits for the store to be free as well as for the row to go, because the next pass
            // starts another delete and the screen offers none while busy.
            return !store_->busy() && std::ranges::find(order, id) == order.end();
        }));
    }
    ASSERT_TRUE(runtime::runUntil([&] { return storedOrder() == IDs{"inbox"}; }));
    // Delete drops out of the actions once one row is left, here after the count has gone from 3
    // to 2 to 1.
    EXPECT_EQ(screen_->accessibilityActions(QStringLiteral("inbox")),
              QStringList{QStringLiteral("rename")});
    click(find(ListManagerIdentifiers::row("inbox")));
    // The keys below are meant for the row itself, so it is given focus whatever the click did.
    find(ListManagerIdentifiers::row("inbox"))->forceActiveFocus();

    scope_.window().pressKey(Qt::Key_Delete);
    // There is no state to wait for when nothing should happen, so the loop is drained before
    // checking that no alert opened.
    runtime::runUntilIdle();
    EXPECT_FALSE(screen_->deletePresented());
    EXPECT_TRUE(std::holds_alternative<ListManagerFlowStage::Idle>(store_->flow().stage.value));

    // The same focused row still answers F2, which shows that the Delete key was refused by the
    // rule and not lost for want of focus.
    scope_.window().pressKey(Qt::Key_F2);
    ASSERT_TRUE(runtime::runUntil([&] { return screen_->renamePresented(); }));
    EXPECT_EQ(screen_->renameName(), QStringLiteral("Inbox"));
}

}  // namespace list_manager_screen_test
}  // namespace quorla::ui
