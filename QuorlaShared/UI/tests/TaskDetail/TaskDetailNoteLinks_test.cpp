/*
 * Checks the view that shows a note's web links, from the click or accessible press through
 * openLink to a URL opener. The opener is a recording one placed in the view's environment; it
 * notes each address and answers as its `accepts` flag says. A refused address makes the view emit
 * `failed`, which a spy counts, so tests compare the recorded addresses with the number of
 * failures. Other cases cover notes without links, notes with markup, and addresses that must not
 * reach the opener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>
#include <QRectF>
#include <QSignalSpy>
#include <QString>
#include <QUrl>
#include <QtTest/QTest>

#include "UI/Environment/Env.h"
#include "UI/TaskDetail/TaskDetailViewRules.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Environment/RecordingURLOpener.h"

namespace quorla::ui {
namespace {

// The note links over the root's `note`, opening through a recording opener that answers
// `accepts`.
class NoteLinksFixture {
public:
    // Opener and spy are in place before the constructor returns, so no click can happen
    // unrecorded.
    explicit NoteLinksFixture(const QString& note) {
        scope.showView(QStringLiteral("TaskDetailNoteLinks"), {{QStringLiteral("note"), note}}, 320,
                       120);
        view = scope.view();
        // text() looks for "links-text", so the view must carry this name first.
        view->setObjectName(QStringLiteral("links"));
        Env::of(view)->setUrlOpener(&opener);
        failures = std::make_unique<QSignalSpy>(view, SIGNAL(failed()));
        scope.window().renderFrame();
    }

    [[nodiscard]] QQuickItem* text() const { return scope.item(QStringLiteral("links-text")); }

    // A click on the character at `position` of the shown text.
    void clickCharacter(int position) const {
        QRectF rect;
        QMetaObject::invokeMethod(text(), "positionToRectangle", Q_RETURN_ARG(QRectF, rect),
                                  Q_ARG(int, position));
        // positionToRectangle gives the thin cursor rectangle before the character. Moving right
        // by a quarter of its height, 4 for a height of 16, puts the click inside the character
        // instead of on its edge.
        const QPointF centre = text()->mapToScene(rect.center() + QPointF(rect.height() / 4, 0));
        QTest::mouseClick(&scope.window().window(), Qt::LeftButton, {}, centre.toPoint());
    }

    [[nodiscard]] QString shownText() const {
        QString plain;
        // getText returns the characters without formatting, so markup that had been interpreted
        // would be missing from the result.
        QMetaObject::invokeMethod(text(), "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                  Q_ARG(int, text()->property("length").toInt()));
        return plain;
    }

    testing::DisplayScopeWindow scope;
    QQuickItem* view = nullptr;
    testing::RecordingURLOpener opener;
    std::unique_ptr<QSignalSpy> failures;

    // Turns the recorded URLs into strings in the order they were opened, so they compare directly
    // with literals.
    [[nodiscard]] std::vector<std::string> opened() const {
        std::vector<std::string> addresses;
        for (const QUrl& url : opener.opened) {
            addresses.push_back(url.toString().toStdString());
        }
        return addresses;
    }
};

// Covers both ways to open a link, a click and an accessible press, with one refusal and one
// acceptance.
TEST(TaskDetailNoteLinksTest, ARefusedLinkIsReportedOnceAndEachLinkSegmentIsAnAccessibleLink) {
    NoteLinksFixture fixture(QStringLiteral("see https://example.com now"));
    ASSERT_TRUE(fixture.view->isVisible());
    QQuickItem* link = fixture.scope.item(QStringLiteral("app-shell-task-detail-note-link-1"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(fixture.text()->property("color").value<QColor>(),
              testing::themeColor(fixture.view, "text.secondary"));
    fixture.scope.snapshotEachLook(QStringLiteral("with-link"));
    fixture.opener.accepts = false;

    // "see " fills positions 0 to 3 and the link starts at 4, so position 6 lies within it.
    fixture.clickCharacter(6);

    EXPECT_EQ(fixture.opened(), std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(fixture.failures->count(), 1);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Link);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("https://example.com"));
    fixture.opener.accepts = true;
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The refused address was recorded as well, so this press makes the second entry while the
    // failure count stays at 1.
    EXPECT_EQ(fixture.opened().size(), 2U);
    EXPECT_EQ(fixture.failures->count(), 1) << "an accepted link reports nothing";
}

// "example.com" without a scheme is not taken as a link, so the view hides and asks for no height.
TEST(TaskDetailNoteLinksTest, ANoteWithoutALinkShowsNothing) {
    NoteLinksFixture fixture(QStringLiteral("just words, example.com"));

    EXPECT_FALSE(fixture.view->isVisible());
    EXPECT_EQ(fixture.view->implicitHeight(), 0);
    EXPECT_EQ(
        testing::countIdentified(fixture.view, QStringLiteral("app-shell-task-detail-note-link-1")),
        0);
}

// The note's own tags and ampersands must come out as typed, and the address must reach the opener
// with a plain "&" between its parameters.
TEST(TaskDetailNoteLinksTest, TheNotesOwnMarkupShowsAsTextAndTheLinkOpensAsWritten) {
    const QString note = QStringLiteral("a <b>x</b> & https://example.com/?q=1&r=2");
    NoteLinksFixture fixture(note);

    EXPECT_EQ(fixture.shownText(), note);
    // "https" starts at index 13 here, and two more characters put the click inside the link.
    fixture.clickCharacter(static_cast<int>(note.indexOf(QStringLiteral("https"))) + 2);

    EXPECT_EQ(fixture.opened(), std::vector<std::string>{"https://example.com/?q=1&r=2"});
    EXPECT_EQ(fixture.failures->count(), 0);
    fixture.scope.snapshotEachLook(QStringLiteral("markup"));
}

// Calls openLink directly, so the rule is checked for addresses the note doesn't contain.
TEST(TaskDetailNoteLinksTest, OnlyWebAddressesReachTheOpener) {
    NoteLinksFixture fixture(QStringLiteral("see https://example.com now"));
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.example", "not a url", ""}) {
        SCOPED_TRACE(address);

        // Functions declared in QML without types take QVariant arguments, so the argument is
        // passed as one for the call to match.
        QMetaObject::invokeMethod(fixture.view, "openLink",
                                  Q_ARG(QVariant, QString::fromLatin1(address)));
    }
    EXPECT_TRUE(fixture.opener.opened.empty());
    // Five addresses, five failures: a rejected scheme, a text that is no URL and an empty one are
    // reported just like a refusal by the opener.
    EXPECT_EQ(fixture.failures->count(), 5);
    for (const char* address : {"https://example.com/a", "HTTP://example.com"}) {
        SCOPED_TRACE(address);
        // The upper-case "HTTP" passes because QUrl lower-cases the scheme when it parses an
        // address.
        EXPECT_TRUE(TaskDetailViewRules::opensAsWebLink(QUrl(QString::fromLatin1(address))));
    }
}

}  // namespace
}  // namespace quorla::ui
