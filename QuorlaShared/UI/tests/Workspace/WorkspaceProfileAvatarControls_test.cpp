/*
 * Drives the avatar controls in a QML window whose root object holds their input values and a log
 * of their callbacks. A click or a palette pick adds a line to the log, but the root does not
 * change the avatar or emoji in response, so a test plays the owner by calling set(). The outcome
 * is read back from the item tree: which candidates are shown, which one is selected and whether
 * the palette is open or enabled. Each action drains the event loop before the next look.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

#include "Domain/Workspace/MembershipAvatar.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/Workspace/MembershipAvatarValue.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

// The first entry is also the scene's default emoji, so an untouched scene shows six buttons with
// that one selected.
const QStringList kAvatarControlsCandidates{QStringLiteral("🐶"), QStringLiteral("🐱"),
                                            QStringLiteral("🐻"), QStringLiteral("🦊"),
                                            QStringLiteral("🐰"), QStringLiteral("🐼")};
const QString kEmojiMode = QStringLiteral("app-shell-workspace-profile-emoji-avatar");
const QString kImageMode = QStringLiteral("app-shell-workspace-profile-image-avatar");
const QString kMoreEmoji = QStringLiteral("app-shell-workspace-profile-more-emoji");
const QString kCurrentAvatar = QStringLiteral("app-shell-workspace-profile-current-avatar");

QString avatarControlsOption(const QString& emoji) {
    return QString::fromStdString(
        AppShellIdentifiers::workspaceProfileEmojiOption(emoji.toStdString()));
}

// Holds the same emoji as the scene's default "emoji" value, so the two inputs agree unless a test
// changes one.
QVariant avatarControlsEmojiAvatar() {
    return QVariant::fromValue(MembershipAvatarValue({domain::MembershipAvatar::Emoji{"🐶"}}));
}

// A default-constructed image avatar is enough here, because the test using it looks at modes and
// buttons and not at a picture.
QVariant avatarControlsImageAvatar() {
    return QVariant::fromValue(MembershipAvatarValue({domain::ImageAvatar{}}));
}

// Encodes a real picture in memory, so the draft image needs no file on disk. The fill matters
// because a new QImage has undefined pixels.
QByteArray avatarControlsPng() {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The controls in a row of the workspace form over the root's values; each callback is logged
// in the root's "log" ("emoji avatar", "pick image", "select <emoji>").
class AvatarControlsScene {
public:
    // Takes the values a test wants to differ from the defaults below; an omitted key keeps its
    // default.
    explicit AvatarControlsScene(QVariantMap values = {}) {
        QVariantMap properties{{QStringLiteral("current"), QVariant()},
                               {QStringLiteral("draft"), QVariant()},
                               {QStringLiteral("avatar"), avatarControlsEmojiAvatar()},
                               {QStringLiteral("imageSelected"), false},
                               {QStringLiteral("emoji"), QStringLiteral("🐶")},
                               {QStringLiteral("candidates"), kAvatarControlsCandidates},
                               {QStringLiteral("disabled"), false},
                               {QStringLiteral("imageDisabled"), false},
                               {QStringLiteral("log"), QStringList()}};
        // Replaces defaults that have the same key. Done before the window is shown, so the
        // controls start with these values instead of changing to them later.
        properties.insert(values);
        // Each handler assigns a new list made with concat, so the root's property holds all
        // callbacks so far in order. None of them writes root.emoji or root.avatar.
        scope.show(
            QStringLiteral(
                "WorkspaceFormStyle { anchors.fill: parent\n"
                "  UIFormSection { UIFormRow { Layout.fillWidth: true; showsSeparator: false\n"
                "    WorkspaceProfileAvatarControls { objectName: \"controls\"\n"
                "      width: parent.width; currentAvatar: root.current\n"
                "      draftImageData: root.draft; avatar: root.avatar\n"
                "      imageSelected: root.imageSelected; emoji: root.emoji\n"
                "      emojiCandidates: root.candidates; emojiButtonSize: 44\n"
                "      disabled: root.disabled; imageDisabled: root.imageDisabled\n"
                "      onEmojiAvatarChosen: root.log = root.log.concat([\"emoji avatar\"])\n"
                "      onPickImage: root.log = root.log.concat([\"pick image\"])\n"
                "      onSelectEmoji: emoji => root.log = root.log.concat([\"select \" + emoji])"
                " } } } }"),
            properties, 420, 420);
    }

    // Acts as the owner of the values: the controls see the change through their bindings to the
    // root.
    void set(const char* property, const QVariant& value) {
        scope.window().root()->setProperty(property, value);
        runtime::runUntilIdle();
    }
    [[nodiscard]] QStringList log() const {
        return scope.window().root()->property("log").toStringList();
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        return testing::shownCount(scope.window(), identifier);
    }
    void click(const QString& identifier) {
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // The shown candidate buttons in order, a selected one written "[emoji]".
    [[nodiscard]] QStringList grid() const {
        // The walk starts at the window's content item and follows child order, so the list
        // reflects the item tree and not measured positions.
        QStringList found;
        collect(scope.window().window().contentItem(), found);
        return found;
    }
    // Searched for among the root's QObject children rather than its items. It is found while
    // closed too, which paletteShown() relies on.
    [[nodiscard]] QObject* palette() const {
        return scope.window().root()->findChild<QObject*>(QStringLiteral("emoji-palette"));
    }
    [[nodiscard]] bool paletteShown() const { return palette()->property("visible").toBool(); }
    // Read from the parent of the picker's field through its own isEnabled property; this can be
    // asked while the palette is closed.
    [[nodiscard]] bool paletteEnabled() const {
        return scope.item(QStringLiteral("emoji-picker-field"))
            ->parentItem()
            ->property("isEnabled")
            .toBool();
    }
    void openPalette() {
        click(kMoreEmoji);
        // The palette may need several turns of the loop to become visible. A failed assertion
        // here leaves this helper but not the calling test.
        ASSERT_TRUE(runtime::runUntil([this] { return paletteShown(); }));
    }
    void pick(const QString& emoji) {
        // Calls the palette's QML function by name, skipping its search and buttons. An untyped
        // QML parameter is received as a QVariant, hence the argument type.
        QMetaObject::invokeMethod(palette(), "pick", Q_ARG(QVariant, emoji));
        runtime::runUntilIdle();
    }

    testing::DisplayScopeWindow scope;

private:
    static void collect(const QQuickItem* item, QStringList& found) {
        if (!item->isVisible()) {
            return;
        }
        const QVariant candidate = item->property("candidate");
        // Both conditions count: an item without a "candidate" property gives an invalid QVariant,
        // and the name prefix alone would also match the emoji mode button, whose identifier ends
        // in "emoji-avatar".
        if (candidate.isValid() &&
            item->objectName().startsWith(QStringLiteral("app-shell-workspace-profile-emoji-"))) {
            const QString emoji = candidate.toString();
            // With 🐶 selected the first two entries read "[🐶]" and "🐱", so one list comparison
            // checks order and selection together.
            found.push_back(item->property("selected").toBool() ? "[" + emoji + "]" : emoji);
        }
        for (const QQuickItem* child : item->childItems()) {
            collect(child, found);
        }
    }
};

TEST(WorkspaceProfileAvatarControlsTest, AnEmojiOutsideTheCandidatesComesFirstAndSelected) {
    AvatarControlsScene scene({{QStringLiteral("emoji"), QStringLiteral("🦄")}});
    // The foreign emoji is put before the six candidates, giving seven buttons, and none of the
    // six is selected.
    EXPECT_EQ(scene.grid(), (QStringList{"[🦄]", "🐶", "🐱", "🐻", "🦊", "🐰", "🐼"}));
    EXPECT_EQ(scene.shown(kCurrentAvatar), 0) << "no current avatar, the selector comes first";
    QQuickItem* unicorn = scene.scope.item(avatarControlsOption(QStringLiteral("🦄")));
    ASSERT_NE(unicorn, nullptr);
    // At least the emojiButtonSize of 44 passed by the scene; the layout may make the button
    // wider.
    EXPECT_GE(unicorn->width(), 44);

    scene.click(avatarControlsOption(QStringLiteral("🐻")));
    EXPECT_EQ(scene.log(), QStringList{"select 🐻"});
    // The click was logged, yet root.emoji is still 🦄, so the selection must not move by itself.
    EXPECT_EQ(scene.grid().first(), QStringLiteral("[🦄]")) << "the owner decides the emoji";
}

TEST(WorkspaceProfileAvatarControlsTest,
     APalettePickIsOfferedAfterTheCandidatesForTheControlsLife) {
    AvatarControlsScene scene;
    scene.openPalette();

    scene.pick(QStringLiteral("🪐"));

    EXPECT_EQ(scene.log(), QStringList{"select 🪐"});
    EXPECT_FALSE(scene.paletteShown()) << "an accepted pick ends the palette";
    EXPECT_EQ(scene.grid(), (QStringList{"[🐶]", "🐱", "🐻", "🦊", "🐰", "🐼", "🪐"}))
        << "offered before the owner even takes it";
    // The owner now takes the pick. The selection moves to the last button and the order stays,
    // unlike an emoji the controls were never offered, which comes first.
    scene.set("emoji", QStringLiteral("🪐"));
    EXPECT_EQ(scene.grid(), (QStringList{"🐶", "🐱", "🐻", "🦊", "🐰", "🐼", "[🪐]"}));
    scene.scope.snapshotEachLook(QStringLiteral("workspace-profile-avatar-custom-emoji"));

    // The same emoji again, followed by a different choice from the owner: the extra button must
    // be neither doubled nor removed.
    scene.openPalette();
    scene.pick(QStringLiteral("🪐"));
    scene.set("emoji", QStringLiteral("🐱"));
    EXPECT_EQ(scene.grid(), (QStringList{"🐶", "[🐱]", "🐻", "🦊", "🐰", "🐼", "🪐"}))
        << "picked twice, offered once, and kept after another choice";
    // Both palette picks are reported, the repeated one included. The change to 🐱 came through
    // set(), so it adds no line.
    EXPECT_EQ(scene.log(), (QStringList{"select 🪐", "select 🪐"}));
}

TEST(WorkspaceProfileAvatarControlsTest,
     APaletteEntryThatIsNotOneEmojiIsDroppedAndThePaletteStays) {
    // Two letters that are no emoji, and two emoji in one string. Each gets a fresh scene, so the
    // first entry cannot affect the second.
    for (const QString& entry : {QStringLiteral("ab"), QStringLiteral("😀😀")}) {
        SCOPED_TRACE(entry.toStdString());
        AvatarControlsScene scene;
        scene.openPalette();

        scene.pick(entry);

        EXPECT_TRUE(scene.log().isEmpty());
        EXPECT_TRUE(scene.paletteShown());
        // Six are the candidates alone; a dropped entry must not be offered either.
        EXPECT_EQ(scene.grid().size(), 6);
    }
}

TEST(WorkspaceProfileAvatarControlsTest, AnImageAvatarNotChosenSelectsNoModeAndOffersNoEmoji) {
    // The avatar is an image while imageSelected keeps its default false, so neither mode has a
    // reason to be selected.
    AvatarControlsScene scene({{QStringLiteral("avatar"), avatarControlsImageAvatar()}});
    EXPECT_FALSE(scene.scope.item(kEmojiMode)->property("selected").toBool());
    EXPECT_FALSE(scene.scope.item(kImageMode)->property("selected").toBool());
    EXPECT_TRUE(scene.grid().isEmpty());
    EXPECT_EQ(scene.shown(kMoreEmoji), 0);
    // With no emoji to choose, the palette is disabled as well as its button hidden, so it cannot
    // be used by another way in.
    EXPECT_FALSE(scene.paletteEnabled());

    // Unselected modes still respond: each click reports its own callback, once and in order.
    scene.click(kEmojiMode);
    scene.click(kImageMode);
    EXPECT_EQ(scene.log(), (QStringList{"emoji avatar", "pick image"}));
}

TEST(WorkspaceProfileAvatarControlsTest, TheChosenImageShowsLargeWithTheImageModeSelected) {
    // The avatar input keeps its default emoji here, so the test also shows that imageSelected
    // decides the mode over the avatar's own type.
    AvatarControlsScene scene(
        {{QStringLiteral("current"),
          QVariant::fromValue(TaskListAvatarValue({TaskListAvatarData::Emoji{"🦊", 1}}))},
         {QStringLiteral("draft"), avatarControlsPng()},
         {QStringLiteral("imageSelected"), true}});
    // Shown because a current avatar is set; the first test, which passes none, expects zero.
    EXPECT_EQ(scene.shown(kCurrentAvatar), 1);
    EXPECT_TRUE(scene.scope.item(kImageMode)->property("selected").toBool());
    EXPECT_FALSE(scene.scope.item(kEmojiMode)->property("selected").toBool());
    EXPECT_TRUE(scene.grid().isEmpty());
    scene.scope.snapshotEachLook(QStringLiteral("workspace-profile-avatar-image"));
}

TEST(WorkspaceProfileAvatarControlsTest,
     DisabledTurnsEverythingOffAndImageDisabledOnlyTheImageMode) {
    AvatarControlsScene scene({{QStringLiteral("imageDisabled"), true}});
    // The pointer is kept across the set() calls below, so the later opacity check is made on this
    // same item.
    QQuickItem* image = scene.scope.item(kImageMode);
    EXPECT_DOUBLE_EQ(image->opacity(), 0.52);
    EXPECT_FALSE(image->isEnabled());
    EXPECT_DOUBLE_EQ(scene.scope.item(kEmojiMode)->opacity(), 1);
    // The click on the disabled image mode must leave no line; the candidate click after it shows
    // that the other controls still work.
    scene.click(kImageMode);
    scene.click(avatarControlsOption(QStringLiteral("🐻")));
    EXPECT_EQ(scene.log(), QStringList{"select 🐻"});
    EXPECT_TRUE(scene.paletteEnabled());

    // Cleared first, so that after the next change the image mode is off because of "disabled"
    // alone.
    scene.set("imageDisabled", false);
    EXPECT_DOUBLE_EQ(image->opacity(), 1);
    scene.set("disabled", true);
    // One of each kind of control: both modes, the button that opens the palette and a candidate.
    // The log must keep its single earlier line.
    for (const QString& identifier :
         {kEmojiMode, kImageMode, kMoreEmoji, avatarControlsOption(QStringLiteral("🐱"))}) {
        scene.click(identifier);
    }
    EXPECT_EQ(scene.log(), QStringList{"select 🐻"}) << "a disabled control does nothing";
    // The click on the palette button was among those above, so a closed palette shows that it had
    // no effect.
    EXPECT_FALSE(scene.paletteShown());
    EXPECT_FALSE(scene.paletteEnabled());
}

}  // namespace
}  // namespace quorla::ui
