/*
 * Drives the invitation share presenter in a real window, through the two-way item a shell would
 * hold: a test sets `root.invitation`, lets the event loop go idle and looks the sheet's button or
 * status line up by identifier. ShareScene hosts the presenter and counts the values it writes
 * back, which tells a close made from outside from one made in the sheet. Results are read from
 * the button, the accessibility interface and the clipboard. The clipboard is shared by the whole
 * process, so the tests that read it first put a known text there.
 */
#include <gtest/gtest.h>

#include <utility>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QQuickItem>
#include <QRectF>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

const QString kShareButton = QStringLiteral("app-shell-workspace-invitation-share");
const QString kShareStatus = QStringLiteral("app-shell-workspace-invitation-share-status");

// The link goes in as a QUrl, while the id and the message stay strings.
QVariantMap shareInvitation(const QString& id, const QString& message, const QString& url) {
    return {{QStringLiteral("id"), id},
            {QStringLiteral("message"), message},
            {QStringLiteral("url"), QUrl(url)}};
}

// A shell holding its invitation as the presenter's two-way item; every value it writes back is
// counted. `source` is the root's.
class ShareScene {
public:
    // The invitation starts as an invalid QVariant, so no sheet is up until a test sets one. The
    // write handler stores the value as well as counting it; otherwise the root would still hold
    // the old invitation after the sheet had closed itself.
    ShareScene() {
        scope.show(
            QStringLiteral("Rectangle { objectName: \"other-view\"; width: 40; height: 40 }\n"
                           "WorkspaceInvitationSharePresenter { objectName: \"presenter\"\n"
                           "  item: root.invitation; source: root.source\n"
                           "  onItemWritten: value => {\n"
                           "    root.invitation = value; root.writes = root.writes + 1 } }"),
            {{QStringLiteral("invitation"), QVariant()},
             {QStringLiteral("source"), QVariant()},
             {QStringLiteral("writes"), 0}},
            720, 640);
        runtime::runUntilIdle();
    }

    // Gives null while nothing with that identifier is shown. The tree is searched on each call,
    // so look an item up again after a step that may close the sheet.
    [[nodiscard]] QQuickItem* shown(const QString& identifier) const {
        return testing::shownIdentified(scope.window().window().contentItem(), identifier);
    }
    // Polls until the lookup agrees with `present`, so one call waits for the sheet to open and,
    // with false, for it to be gone.
    [[nodiscard]] bool settlesWith(const QString& identifier, bool present) const {
        return runtime::runUntil([&] { return (shown(identifier) != nullptr) == present; });
    }
    // Going idle after the write lets bindings and queued work that follow from it finish before
    // the caller checks anything.
    void setRoot(const char* name, const QVariant& value) {
        scope.window().root()->setProperty(name, value);
        runtime::runUntilIdle();
    }
    [[nodiscard]] QVariant root(const char* name) const {
        return scope.window().root()->property(name);
    }

    // Public because the tests also need its window, its locale store and its snapshots.
    testing::DisplayScopeWindow scope;
};

TEST(WorkspaceInvitationShareSheetTest, TheSheetShowsTheMessageAndHandsOnTheLinkAlone) {
    ShareScene scene;
    // With another text there beforehand, the link found below can only have come from the click.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    scene.setRoot("invitation", shareInvitation(QStringLiteral("1"), QStringLiteral("Join us"),
                                                QStringLiteral("https://example.com/i/abc")));
    ASSERT_TRUE(scene.settlesWith(kShareButton, true));
    EXPECT_EQ(scene.shown(kShareButton)->property("text").toString(), QStringLiteral("Join us"));
    scene.scope.snapshotEachLook(QStringLiteral("invitation-share"));

    testing::clickItem(scene.scope.window().window(), *scene.shown(kShareButton));
    runtime::runUntilIdle();

    // The mime data is read instead of just the text, so that the URL form of the link is checked
    // too. The clipboard owns the object.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("https://example.com/i/abc"));
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/i/abc"))});
    EXPECT_EQ(scene.root("writes").toInt(), 0) << "sharing keeps the sheet";
}

// The line under the button says what a click does, and after the click that the link is on the
// clipboard, both shown and given to a screen reader with the button; another invitation's link
// is not copied yet.
TEST(WorkspaceInvitationShareSheetTest, TheSheetSaysAClickCopiesTheLinkAndConfirmsTheCopy) {
    ShareScene scene;
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    scene.setRoot("invitation", shareInvitation(QStringLiteral("1"), QStringLiteral("Join us"),
                                                QStringLiteral("https://example.com/i/abc")));
    ASSERT_TRUE(scene.settlesWith(kShareStatus, true));
    const auto status = [&] { return scene.shown(kShareStatus)->property("text").toString(); };
    // Without an accessible interface this gives an empty string, which fails against the expected
    // text instead of dereferencing null.
    const auto described = [&] {
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(scene.shown(kShareButton));
        return button != nullptr ? button->text(QAccessible::Description) : QString();
    };
    const QString hint = QStringLiteral("Click to copy the invitation link.");
    const QString copied =
        QStringLiteral("Link copied. Paste it into a message to the people you’re inviting.");
    EXPECT_EQ(status(), hint);
    EXPECT_EQ(described(), hint);
    // Opening the sheet must leave the clipboard alone; the link goes there on the click.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));

    testing::clickItem(scene.scope.window().window(), *scene.shown(kShareButton));
    runtime::runUntilIdle();

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.com/i/abc"));
    EXPECT_EQ(status(), copied);
    EXPECT_EQ(described(), copied);
    scene.scope.snapshotEachLook(QStringLiteral("invitation-share-copied"));
    // Switching the language after the copy shows that the confirmation is translated in place and
    // does not fall back to the hint. English is restored below because the last check compares
    // with the English hint.
    scene.scope.store().setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::de));
    runtime::runUntilIdle();
    EXPECT_EQ(status(), QString::fromStdString(
                            l10n::WorkspaceSharing::invitationShareCopied(l10n::AppLocale::de)));
    scene.scope.store().setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::en));
    runtime::runUntilIdle();

    // The message is the same as before and only the id and the link differ, so the hint cannot
    // have come back because of a changed message.
    scene.setRoot("invitation", shareInvitation(QStringLiteral("2"), QStringLiteral("Join us"),
                                                QStringLiteral("https://example.com/i/xyz")));
    EXPECT_EQ(status(), hint) << "a new link is not on the clipboard yet";
}

// The sheet shows no heading: a screen reader entering it names it by what it is for, in the
// language chosen.
TEST(WorkspaceInvitationShareSheetTest, TheSheetIsADialogNamedForInviting) {
    ShareScene scene;
    scene.setRoot("invitation", shareInvitation(QStringLiteral("1"), QStringLiteral("Join us"),
                                                QStringLiteral("https://example.com/i/abc")));
    ASSERT_TRUE(scene.settlesWith(kShareButton, true));
    // This is process-wide state, so it is switched off again at the end. The loop checks with
    // EXPECT, which does not leave the test, so a wrong name still reaches that line.
    QAccessible::setActive(true);
    // The sheet stays open through both rounds, so its name has to follow the language while it is
    // shown.
    for (const auto& [locale, name] :
         {std::pair{l10n::AppLocale::en, QStringLiteral("Invite to this workspace")},
          std::pair{l10n::AppLocale::de,
                    QString::fromStdString(
                        l10n::WorkspaceSharing::createInvitationLabel(l10n::AppLocale::de))}}) {
        scene.scope.store().setLocalePreference(DisplayLocalePreference::app(locale));
        runtime::runUntilIdle();
        EXPECT_EQ(testing::enclosingDialogName(scene.shown(kShareButton)), name);
    }
    QAccessible::setActive(false);
}

// The message is data, not interface text. If it were looked up in the catalog, the button would
// show that entry's translation in place of the characters sent.
TEST(WorkspaceInvitationShareSheetTest, AMessageThatIsACatalogKeyShowsLiterally) {
    ShareScene scene;
    scene.setRoot("invitation",
                  shareInvitation(QStringLiteral("1"), QStringLiteral("support.dismissLabel"),
                                  QStringLiteral("https://example.com/i/abc")));
    ASSERT_TRUE(scene.settlesWith(kShareButton, true));
    EXPECT_EQ(scene.shown(kShareButton)->property("text").toString(),
              QStringLiteral("support.dismissLabel"));
}

TEST(WorkspaceInvitationShareSheetTest, NoneClosesTheSheetAndClosingItWritesNone) {
    ShareScene scene;
    const auto invitation = shareInvitation(QStringLiteral("1"), QStringLiteral("Join us"),
                                            QStringLiteral("https://example.com/i/abc"));
    scene.setRoot("invitation", invitation);
    ASSERT_TRUE(scene.settlesWith(kShareButton, true));

    // Closing from outside: the root has already set its item to none, so a write from the
    // presenter would be an echo and raise the count to 1.
    scene.setRoot("invitation", QVariant());
    EXPECT_TRUE(scene.settlesWith(kShareButton, false));
    EXPECT_EQ(scene.root("writes").toInt(), 0) << "the shell's own none is not written back";

    // The same invitation, with the same id, must open the sheet again after a close.
    scene.setRoot("invitation", invitation);
    ASSERT_TRUE(scene.settlesWith(kShareButton, true));
    scene.scope.window().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(scene.settlesWith(kShareButton, false));
    EXPECT_EQ(scene.root("writes").toInt(), 1);
    // QML's undefined arrives as an invalid QVariant and its null as a valid but null one; either
    // counts as none.
    const QVariant written = scene.root("invitation");
    EXPECT_TRUE(!written.isValid() || written.isNull());
}

// Presents the sheet once without a source and once with an anchor, then compares where the button
// lies in the scene. Equal rectangles mean that the anchor does not move the sheet.
TEST(WorkspaceInvitationShareSheetTest, AnyAnchorOrNonePresentsTheSameSheet) {
    ShareScene scene;
    UIPresentationAnchor other;
    QList<QRectF> placed;
    for (const QVariant& source :
         {QVariant(), QVariant::fromValue(static_cast<QObject*>(&other))}) {
        scene.setRoot("source", source);
        scene.setRoot("invitation", shareInvitation(QStringLiteral("2"), QStringLiteral("Join us"),
                                                    QStringLiteral("https://example.com/i/x")));
        ASSERT_TRUE(scene.settlesWith(kShareButton, true));
        QQuickItem* button = scene.shown(kShareButton);
        // Waits for full opacity before measuring. Should the wait end first, an opacity above 0
        // is accepted.
        ASSERT_TRUE(runtime::runUntil([&] { return button->opacity() == 1.0; }) ||
                    button->opacity() > 0);
        placed.append(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
        // Closing between the rounds makes the second source apply to a new presentation, not to a
        // sheet that is already open.
        scene.setRoot("invitation", QVariant());
        ASSERT_TRUE(scene.settlesWith(kShareButton, false));
    }
    // An ASSERT, because the indexing below needs both entries.
    ASSERT_EQ(placed.size(), 2);
    EXPECT_EQ(placed[0], placed[1]);
}

}  // namespace
}  // namespace quorla::ui
