/*
 * Shows the profile row inside a form section and checks its text, its avatar and its press. The
 * scene feeds the row from properties of the window's root object, and the row's edit signal adds
 * to a counter there, which the tests read back. No store takes part, so what is checked is the
 * row's own behaviour.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QVariant>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

const QString kProfileRow = QStringLiteral("app-shell-workspace-profile-edit");
const QString kProfileRowText = QStringLiteral("app-shell-workspace-profile-edit-text");
const QString kProfileRowAvatar = QStringLiteral("app-shell-workspace-profile-current-avatar");

// The row in a section of the workspace form over the root's "name" and "avatar"; its edits are
// counted in the root's "edits".
class ProfileRowScene {
public:
    // The QML reads `name`, `avatar` and `edits` from the root, so the keys below must match it.
    // An avatar left out arrives as an invalid variant, which the row takes as having none.
    explicit ProfileRowScene(const QString& name, const QVariant& avatar = QVariant()) {
        scope.show(QStringLiteral("WorkspaceFormStyle { anchors.fill: parent\n"
                                  "  UIFormSection { header: \"Profile\"\n"
                                  "    WorkspaceProfileRow { Layout.fillWidth: true\n"
                                  "      displayName: root.name; avatar: root.avatar\n"
                                  "      onEdit: root.edits = root.edits + 1 } } }"),
                   {{QStringLiteral("name"), name},
                    {QStringLiteral("avatar"), avatar},
                    {QStringLiteral("edits"), 0}},
                   360, 140);
    }

    [[nodiscard]] QString shownText() const {
        return scope.item(kProfileRowText)->property("text").toString();
    }
    [[nodiscard]] int edits() const { return scope.window().root()->property("edits").toInt(); }

    testing::DisplayScopeWindow scope;
};

TEST(WorkspaceProfileRowTest, TheNameShowsVerbatimAndAnEmptyOneAsksToEditTheProfile) {
    struct Case {
        QString name;
        QString shown;
    };
    // Only an empty name is replaced by the prompt. One that reads like a text key isn't looked
    // up, and blanks around a name are kept, so both show just as given.
    const Case cases[] = {
        {QString(), QStringLiteral("Edit your profile")},
        {QStringLiteral("settingsTitle"), QStringLiteral("settingsTitle")},
        {QStringLiteral("  Kai "), QStringLiteral("  Kai ")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name.toStdString());
        ProfileRowScene scene(each.name);
        EXPECT_EQ(scene.shownText(), each.shown);
        EXPECT_EQ(scene.scope.item(kProfileRow)->property("text").toString(), each.shown)
            << "read out as the row's name";
    }
}

TEST(WorkspaceProfileRowTest, WithoutAnAvatarTheRowStartsWithTheTextAndAPressEditsOnce) {
    ProfileRowScene plain(QStringLiteral("Kai"));
    EXPECT_EQ(testing::shownCount(plain.scope.window(), kProfileRowAvatar), 0);
    QQuickItem* row = plain.scope.item(kProfileRow);
    QQuickItem* text = plain.scope.item(kProfileRowText);
    // Measured from the row's own left edge: with no avatar, no room is kept free for one.
    EXPECT_EQ(text->mapToItem(row, QPointF(0, 0)).x(), 16) << "at the row's inset";

    testing::clickIdentified(plain.scope.window(), kProfileRow);
    // Runs the press to its end before counting, so a second edit queued by the same press would
    // show up as 2.
    runtime::runUntilIdle();
    EXPECT_EQ(plain.edits(), 1);

    ProfileRowScene withAvatar(
        QStringLiteral("Kai"),
        QVariant::fromValue(TaskListAvatarValue({TaskListAvatarData::Emoji{"🦊", 1}})));
    EXPECT_EQ(testing::shownCount(withAvatar.scope.window(), kProfileRowAvatar), 1);
    // Both positions are in window coordinates, so they compare although the two items may have
    // different parents.
    EXPECT_GT(withAvatar.scope.item(kProfileRowText)->mapToScene(QPointF(0, 0)).x(),
              withAvatar.scope.item(kProfileRowAvatar)->mapToScene(QPointF(0, 0)).x());
    withAvatar.scope.snapshotEachLook(QStringLiteral("avatar"));
}

}  // namespace
}  // namespace quorla::ui
