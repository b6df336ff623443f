/*
 * Checks that the workspace settings form, given 200 members and 200 pending members, makes just
 * the rows near the visible part and keeps the rows of entries that survive a change of the list.
 * The scene binds the screen's lists to properties of the root item, so a test changes its input
 * by replacing such a property and moves the view by writing the form's contentY. After either
 * change the event loop runs until idle and a frame is drawn, and then rows are found by their
 * exact text. Positions are compared in scene coordinates, so an expected position combines a
 * row's place in its list with the scroll offset.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskList/TaskListAvatarData.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/Workspace/WorkspaceMemberRow.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

constexpr int kMembers = 200;
constexpr int kPending = 200;
constexpr double kWindowHeight = 900;

// "u0" ("Member 0 (you)") to "u199", each with an emoji avatar.
QVariantList members() {
    QVariantList rows;
    for (int index = 0; index < kMembers; ++index) {
        // Index 0 is the current user and may edit the profile; the rest offer removal. The
        // avatar's number stays within 0 to 7, so member 10 gets 2.
        rows.append(QVariant::fromValue(WorkspaceMemberRow(
            "u" + std::to_string(index), "Member " + std::to_string(index),
            TaskListAvatarValue(TaskListAvatarData{TaskListAvatarData::Emoji{"🦊", index % 8}}),
            index == 0,
            index == 0 ? std::optional(app_logic::WorkspaceMemberSettingsAction::editProfile)
                       : std::optional(app_logic::WorkspaceMemberSettingsAction::removeMember))));
    }
    return rows;
}

// "Invited <n>" for each number, in the given order.
QVariantList pendingNamed(const std::vector<int>& numbers) {
    QVariantList rows;
    for (const int number : numbers) {
        // The id comes from the number alone, so the same number in a later list is the same
        // person, whatever the position or the name.
        rows.append(QVariant::fromValue(WorkspacePendingMemberRow(
            "p" + std::to_string(number), "Invited " + std::to_string(number))));
    }
    return rows;
}

// Numbers 0 to count - 1, so each number equals its position. The second test relies on that when
// it inserts at 191 and renames at 190.
std::vector<int> upTo(int count) {
    std::vector<int> numbers;
    for (int number = 0; number < count; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

// 200 members and 200 pending members in a 520 x 900 window, as the benchmark shows them.
class LongListsScene {
public:
    LongListsScene() {
        // Both lists are bound to root properties instead of being written into the markup, which
        // lets setPending replace one while the screen stays up.
        scope.show(QStringLiteral("WorkspaceSettingsScreen { anchors.fill: parent\n"
                                  "  workspaceId: \"w1\"; name: \"Team\"; canInvite: true\n"
                                  "  members: root.members; pendingMembers: root.pending\n"
                                  "  profile: Component { Item {} } }"),
                   {{QStringLiteral("members"), members()},
                    {QStringLiteral("pending"), pendingNamed(upTo(kPending))}},
                   520, static_cast<int>(kWindowHeight));
        runtime::runUntilIdle();
    }

    // Looked up anew on each call. The other helpers use the result without a null check, so the
    // first test asserts it before scrolling.
    [[nodiscard]] QQuickItem* form() const {
        return testing::shownIdentified(scope.window().window().contentItem(),
                                        QStringLiteral("app-shell-workspace-settings-form"));
    }
    // As a flick that comes to rest there: the frame it ends with is drawn.
    void scrollTo(double contentY) {
        // The offset is written as given, with no clamp here, so callers pass one inside the
        // content: its height less 900 brings the last row to the window's bottom.
        form()->setProperty("contentY", contentY);
        runtime::runUntilIdle();
        scope.window().renderFrame();
    }
    // The made text items reading `text`, visible or not.
    [[nodiscard]] std::vector<QQuickItem*> texts(const QString& text) const {
        return testing::textItems(scope.window().window().contentItem(), text);
    }
    // Reports a failure and returns null when the text is missing or made more than once. The
    // expectation does not stop the test, so callers check for null before using the item.
    [[nodiscard]] QQuickItem* onlyText(const QString& text) const {
        const std::vector<QQuickItem*> found = texts(text);
        EXPECT_EQ(found.size(), 1U) << text.toStdString();
        return found.size() == 1 ? found.front() : nullptr;
    }
    // Member rows made, by their names' texts.
    [[nodiscard]] int madeMemberRows() const {
        int made = 0;
        for (int index = 0; index < kMembers; ++index) {
            // Adds every match, so a row made twice counts twice. The match has to be on the whole
            // text, or "Member 1" would also count "Member 10".
            made += static_cast<int>(texts(QStringLiteral("Member %1").arg(index)).size());
        }
        return made;
    }
    // The y of the item's top edge in the window's scene. It falls as the form scrolls down and is
    // negative above the window; the item must not be null.
    [[nodiscard]] double sceneTop(QQuickItem* item) const {
        return item->mapToScene(QPointF(0, 0)).y();
    }
    void setPending(const QVariantList& pending) {
        scope.window().root()->setProperty("pending", pending);
        runtime::runUntilIdle();
        scope.window().renderFrame();
    }

    testing::DisplayScopeWindow scope;
};

TEST(WorkspaceSettingsLongListsTest, OnlyTheRowsInViewAreMadeAndEachSitsWhereTheWholeListPutsIt) {
    LongListsScene scene;
    ASSERT_NE(scene.form(), nullptr);

    // With rows at least 44 high, a window of 900 has room for about 20 of them. The bounds of 10
    // and 30 allow for other content above the list and a few rows made beyond the edge.
    const int madeAtTop = scene.madeMemberRows();
    EXPECT_GT(madeAtTop, 10) << "the window's height of members is shown";
    EXPECT_LT(madeAtTop, 30) << "the members below the window are not made";
    // A list out of view keeps at most the row at its start, as a list view always holds one.
    for (int index = 1; index < kPending; ++index) {
        ASSERT_TRUE(scene.texts(QStringLiteral("Invited %1").arg(index)).empty()) << index;
    }
    // 400 rows of 44 make 17600, though few of them exist yet, so the height has to account for
    // rows that are not made.
    const double contentHeight = scene.form()->property("contentHeight").toDouble();
    EXPECT_GT(contentHeight, (kMembers + kPending) * 44.0) << "the form is as tall as every row";

    // Halfway down the members: the rows in view are there, one under the other, in order.
    QQuickItem* first = scene.onlyText(QStringLiteral("Member 1"));
    ASSERT_NE(first, nullptr);
    // Measured between two neighbouring names, so it is the full step from row to row, including
    // any space between them.
    const double rowHeight =
        scene.sceneTop(scene.onlyText(QStringLiteral("Member 2"))) - scene.sceneTop(first);
    ASSERT_GE(rowHeight, 44);
    const double memberOneTop = scene.sceneTop(first);
    scene.scrollTo(100 * rowHeight);
    EXPECT_TRUE(scene.texts(QStringLiteral("Member 1")).empty()) << "scrolled out, let go";
    for (const int index : {100, 105, 110}) {
        SCOPED_TRACE(index);
        QQuickItem* row = scene.onlyText(QStringLiteral("Member %1").arg(index));
        ASSERT_NE(row, nullptr);
        // Member 105 lies 104 steps below Member 1, and the scroll takes away 100, so it is
        // expected four steps below the place where Member 1 was at the top.
        EXPECT_NEAR(scene.sceneTop(row), memberOneTop + (index - 1) * rowHeight - 100 * rowHeight,
                    0.5);
        EXPECT_TRUE(row->isVisible());
    }
    EXPECT_LT(scene.madeMemberRows(), 30);
    scene.scope.window().snapshot(QStringLiteral("members-halfway"));

    // At the end: the last pending members and the content's height unchanged.
    scene.scrollTo(contentHeight - kWindowHeight);
    EXPECT_EQ(scene.madeMemberRows(), 0);
    QQuickItem* last = scene.onlyText(QStringLiteral("Invited 199"));
    ASSERT_NE(last, nullptr);
    EXPECT_GT(scene.sceneTop(last), 0);
    EXPECT_LT(scene.sceneTop(last), kWindowHeight);
    EXPECT_TRUE(scene.texts(QStringLiteral("Invited 100")).empty());
    // Now the last rows have been made at their real size; a height that had only been estimated
    // for them would have shifted here.
    EXPECT_DOUBLE_EQ(scene.form()->property("contentHeight").toDouble(), contentHeight);
    scene.scope.snapshotEachLook(QStringLiteral("pending-end"));
}

TEST(WorkspaceSettingsLongListsTest, ANewPendingListKeepsTheRowsOfThoseWhoStay) {
    LongListsScene scene;
    const double contentHeight = scene.form()->property("contentHeight").toDouble();
    scene.scrollTo(contentHeight - kWindowHeight);
    // A QPointer turns null when its item is destroyed, so a row made anew cannot pass for the old
    // one.
    const QPointer<QQuickItem> staying = scene.onlyText(QStringLiteral("Invited 190"));
    QQuickItem* below = scene.onlyText(QStringLiteral("Invited 191"));
    ASSERT_NE(staying, nullptr);
    ASSERT_NE(below, nullptr);
    const double rowHeight = scene.sceneTop(below) - scene.sceneTop(staying);
    const double stayingTop = scene.sceneTop(staying);

    // One added before 191, 195 gone.
    std::vector<int> numbers = upTo(kPending);
    // Position 191 holds number 191, so 500 lands between 190 and 191. After that, later positions
    // are off by one, which is why 195 is found by value. One in and one out leaves 200 rows, so
    // the scroll offset still fits the content.
    numbers.insert(numbers.begin() + 191, 500);
    numbers.erase(std::ranges::find(numbers, 195));
    scene.setPending(pendingNamed(numbers));

    ASSERT_EQ(scene.texts(QStringLiteral("Invited 190")), std::vector<QQuickItem*>{staying})
        << "the same row, not made again";
    EXPECT_NEAR(scene.sceneTop(staying), stayingTop, 0.5);
    QQuickItem* added = scene.onlyText(QStringLiteral("Invited 500"));
    ASSERT_NE(added, nullptr);
    EXPECT_NEAR(scene.sceneTop(added), stayingTop + rowHeight, 0.5);
    EXPECT_EQ(scene.texts(QStringLiteral("Invited 191")), std::vector{below});
    // 190 stays in place, 500 takes the next step and 191 moves to the second, with its old item
    // moved along instead of replaced.
    EXPECT_NEAR(scene.sceneTop(below), stayingTop + 2 * rowHeight, 0.5);
    EXPECT_TRUE(scene.texts(QStringLiteral("Invited 195")).empty());

    // A renamed member keeps the row and shows the new name.
    numbers = upTo(kPending);
    // Going back to the plain list also drops 500 and brings 195 back, so the rename is tested
    // together with other rows coming and going. The id "p190" is unchanged and only the name
    // differs.
    QVariantList renamed = pendingNamed(numbers);
    renamed[190] = QVariant::fromValue(WorkspacePendingMemberRow("p190", "Ren"));
    scene.setPending(renamed);
    ASSERT_FALSE(staying.isNull());
    EXPECT_EQ(staying->property("text").toString(), QStringLiteral("Ren"));
}

}  // namespace
}  // namespace quorla::ui
