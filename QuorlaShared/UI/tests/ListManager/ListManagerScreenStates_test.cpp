/*
 * Puts the list manager screen into chosen states by writing an error code or the busy flag
 * straight to a scripted model, then reads back what the drawn items and the screen model offer.
 * The fixture's constructor loads the screen, so a test starts with its items in place and finds
 * them by identifier. What the screen asks for is read from the model's record of sent requests
 * and its count of moves.
 */
#include <memory>
#include <optional>
#include <string>

#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Identifiers/ListManagerIdentifiers.h"
#include "UI/ListManager/ListManagerScreenModel.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/ListManager/ScriptedListManagerModel.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::ui {
namespace list_manager_screen_states_test {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The screen over a scripted model holding Inbox (open) and Home, for the states the real store
// cannot be held in.
class ListManagerScreenStatesTest : public ::testing::Test {
protected:
    ListManagerScreenStatesTest() {
        QVariantMap properties;
        properties.insert(QStringLiteral("listStore"), QVariant::fromValue<QObject*>(&model_));
        properties.insert(QStringLiteral("notices"), QVariant::fromValue<QObject*>(notices_.get()));
        scope_.show(QStringLiteral("ListManagerScreen { anchors.fill: parent; store: "
                                   "root.listStore; notices: root.notices }"),
                    properties, 720, 800);
        QQuickItem* view = scope_.item(q(ListManagerIdentifiers::screen));
        // Null when the screen item is not found or its screenModel property holds another type,
        // since qobject_cast then yields null.
        screen_ = view == nullptr ? nullptr
                                  : qobject_cast<ListManagerScreenModel*>(
                                        view->property("screenModel").value<QObject*>());
        runtime::runUntilIdle();
    }

    [[nodiscard]] QQuickItem* find(std::string_view identifier) const {
        return scope_.window().findByIdentifier(q(identifier));
    }

    // Members are destroyed in reverse order, so scope_, declared below, goes before the model and
    // the notices that its QML holds as plain pointers.
    testing::ScriptedListManagerModel model_{
        {{.id = {"inbox"}, .name = "Inbox", .isSelected = true},
         {.id = {"home"}, .name = "Home", .isSelected = false}}};
    testing::NoticeFixture noticeFixture_;
    std::unique_ptr<NoticeStore> notices_ = noticeFixture_.makeStore();
    testing::DisplayScopeWindow scope_;
    ListManagerScreenModel* screen_ = nullptr;
};

TEST_F(ListManagerScreenStatesTest, EachCreateErrorCodeShowsItsMessageAndTheFieldKeepsItsText) {
    struct Case {
        const char* code;
        const char* message;
    };
    // The third code gets no wording about a limit: the user sees the general save failure with a
    // short code in brackets.
    const Case cases[] = {
        {"LIST_NAME_REQUIRED", "Enter a list name."},
        {"LIST_NAME_TOO_LONG", "Keep the list name within 200 characters."},
        {"LIST_LIMIT_EXCEEDED", "Couldn’t save the list change. Please try again. (E06)"},
    };
    // Set once, before the loop, so each pass also shows that the errors before it left the text
    // alone.
    model_.setCreateName("Groceries");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.code);
        model_.setCreateNameError(row.code);
        QQuickItem* message = find(std::string(ListManagerIdentifiers::createName) + "-error");
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        EXPECT_EQ(message->property("text").toString(), QString::fromUtf8(row.message));
        EXPECT_EQ(find(ListManagerIdentifiers::createName)->property("text").toString(),
                  QStringLiteral("Groceries"));
    }

    // Clearing the code hides the message but leaves its item in place, so it can still be looked
    // up and asked.
    model_.setCreateNameError(std::nullopt);
    EXPECT_FALSE(find(std::string(ListManagerIdentifiers::createName) + "-error")->isVisible());
}

TEST_F(ListManagerScreenStatesTest, WhileBusyNothingThatChangesDataIsOffered) {
    // With a name filled in, a blank field cannot be why Create is off below.
    model_.setCreateName("Groceries");
    model_.setBusy(true);
    scope_.window().renderFrame();

    EXPECT_FALSE(find(ListManagerIdentifiers::create)->isEnabled());
    EXPECT_FALSE(find(ListManagerIdentifiers::createName)->isEnabled());
    EXPECT_FALSE(find(ListManagerIdentifiers::row("home"))->isEnabled());
    EXPECT_FALSE(find(ListManagerIdentifiers::rowMenu("home"))->isEnabled());
    EXPECT_FALSE(screen_->handleDrop({QStringLiteral("inbox")}, QStringLiteral("home")));
    EXPECT_TRUE(screen_->accessibilityActions(QStringLiteral("home")).isEmpty());
    screen_->runAction(QStringLiteral("home"), QStringLiteral("rename"));
    // Lets anything the action queued run first, so that the empty record below means nothing was
    // sent.
    runtime::runUntilIdle();
    EXPECT_TRUE(model_.sent.empty());
    EXPECT_EQ(model_.moves, 0);
    scope_.snapshotEachLook(QStringLiteral("busy"));

    model_.setBusy(false);
    EXPECT_EQ(screen_->accessibilityActions(QStringLiteral("home")),
              (QStringList{QStringLiteral("rename"), QStringLiteral("delete")}));
    // The result is false here as it was while busy, so the count tells the two apart: moves goes
    // from 0 to 1 because this drop reached the model.
    EXPECT_FALSE(screen_->handleDrop({QStringLiteral("inbox")}, QStringLiteral("home")))
        << "a move that starts no task is refused";
    EXPECT_EQ(model_.moves, 1);
}

}  // namespace list_manager_screen_states_test
}  // namespace quorla::ui
