/*
 * Shows the account-link and analytics-consent prompts in a real window and answers them by mouse
 * and keyboard. Each test builds a small QML scene whose root holds the state: the prompt reads
 * its presented flag from there and, in the tests that close it, writes the change back through
 * onPresentedWritten. Answers come back as a counter on the root or as booleans recorded by a
 * coroutine. Opening and closing take turns of the event loop, so the tests wait on the prompt's
 * opened and visible properties before they read or click.
 */
#include <QAccessible>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/AsyncChoice.h"
#include "UI/Environment/Translation.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;

// The first item below `under` showing `text` (a shown dialog's lie in the window's overlay).
QQuickItem* itemWithText(QQuickItem* under, const QString& text) {
    // The search goes depth first, and an item is tested before its own children. An item without
    // a text property reads as an empty string, so it cannot match a label that has characters.
    for (QQuickItem* child : under->childItems()) {
        if (child->isVisible() && child->property("text").toString() == text) {
            return child;
        }
        if (QQuickItem* found = itemWithText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// A null button fails the test but returns from this helper alone, so the caller goes on to its
// next line. The click lands on the button's centre, mapped to scene coordinates because QTest
// takes a position in the window.
void click(QQuickItem* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(
        button->window(), Qt::LeftButton, {},
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
}

class PromptsTest : public ::testing::Test {
protected:
    // Text searches start at the window's content item and not at the scene's root, because the
    // items of an open dialog are not below the root.
    QQuickItem* content() const { return scope.window().window().contentItem(); }
    QObject* prompt() const {
        // The lookup follows QObject ownership, not the visual tree, so it finds the prompt while
        // it is closed too. It runs anew on each call, which matters when a test shows a second
        // scene.
        return scope.window().root()->findChild<QObject*>(QStringLiteral("prompt"));
    }
    int counter(const char* name) const { return scope.window().root()->property(name).toInt(); }

    testing::DisplayScopeWindow scope;
};

TEST_F(PromptsTest, TheAccountLinkPromptCancelsOrLinksOnceInTheEnvironmentsLocale) {
    // The preference is set before the scene is shown, so the first texts are already the English
    // ones.
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::en));
    QVariantMap properties;
    properties.insert(QStringLiteral("links"), 0);
    properties.insert(QStringLiteral("shown"), true);
    // The message is handed over as a function of the locale and not as finished text. That is
    // what lets an open prompt change its words when the preference changes below.
    properties.insert(QStringLiteral("why"), QVariant::fromValue(Translation([](AppLocale locale) {
                          return locale == AppLocale::en ? std::string("Link first")
                                                         : std::string("Erst verknüpfen");
                      })));
    scope.show(
        QStringLiteral("AccountLinkRequiredPrompt { objectName: \"prompt\"; presented: root.shown\n"
                       "  message: root.why; onLink: root.links += 1\n"
                       "  onPresentedWritten: presented => root.shown = presented }"),
        properties, 480, 320);
    // Waiting for opened, and not just visible, lets an opening transition end first, so the
    // button is at its final place when it is clicked.
    ASSERT_TRUE(runtime::runUntil([this] { return prompt()->property("opened").toBool(); }));
    EXPECT_EQ(prompt()->property("title").toString().toStdString(),
              l10n::AppShell::Settings::Account::linkLabel(AppLocale::en));
    // This pointer is used again after the locale change and after the prompt has closed and
    // reopened, so the test also needs the button to be kept through all of that.
    QQuickItem* link =
        scope.window().findByIdentifier(QStringLiteral("app-shell-workspace-profile-link-account"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->property("text").toString().toStdString(),
              l10n::WorkspaceSharing::linkAccountLabel(AppLocale::en));
    scope.snapshotEachLook(QStringLiteral("en"), {}, testing::kSnapshotLooksWithGerman);

    // No event loop turn lies between this change and the checks after it: the title, the button
    // and the message have to follow the locale at once.
    scope.store().setLocalePreference(DisplayLocalePreference::app(AppLocale::de));
    EXPECT_EQ(link->property("text").toString().toStdString(),
              l10n::WorkspaceSharing::linkAccountLabel(AppLocale::de));
    EXPECT_EQ(prompt()->property("title").toString().toStdString(),
              l10n::AppShell::Settings::Account::linkLabel(AppLocale::de));
    EXPECT_EQ(Env::of(prompt())->appLocale(), AppLocale::de);
    EXPECT_NE(itemWithText(content(), QStringLiteral("Erst verknüpfen")), nullptr);
    const QString cancelText =
        QString::fromStdString(l10n::AppShell::TaskList::Menu::cancel(AppLocale::de));

    // The cancel button is found by its German label, since the prompt has been in German from the
    // locale change on.
    click(itemWithText(content(), cancelText));
    ASSERT_TRUE(runtime::runUntil([this] { return !prompt()->property("visible").toBool(); }));
    EXPECT_EQ(counter("links"), 0);
    EXPECT_FALSE(scope.window().root()->property("shown").toBool());

    // Cancelling wrote false to the root's shown, so setting it to true is a real change and opens
    // the same prompt again. This works only while presented is still bound to root.shown.
    scope.window().root()->setProperty("shown", true);
    ASSERT_TRUE(runtime::runUntil([this] { return prompt()->property("opened").toBool(); }));
    click(link);
    ASSERT_TRUE(runtime::runUntil([this] { return !prompt()->property("visible").toBool(); }));
    // The count is exactly one: the cancelled round added nothing and the click on the link button
    // added one.
    EXPECT_EQ(counter("links"), 1);
    EXPECT_FALSE(scope.window().root()->property("shown").toBool());
}

TEST_F(PromptsTest, TheConsentPromptStartsOneChoicePerButtonAndNothingWhileHidden) {
    std::vector<bool> choices;
    QVariantMap properties;
    properties.insert(QStringLiteral("shown"), false);
    // The coroutine records the answer and finishes without suspending, so the vector holds the
    // answers in the order they were given.
    properties.insert(QStringLiteral("choose"),
                      QVariant::fromValue(AsyncChoice([&choices](bool choice) -> QCoro::Task<void> {
                          choices.push_back(choice);
                          co_return;
                      })));
    scope.show(QStringLiteral("ProductAnalyticsConsentPrompt { objectName: \"prompt\"\n"
                              "  presented: root.shown; choose: root.choose\n"
                              "  onPresentedWritten: presented => root.shown = presented }"),
               properties, 480, 320);
    // The loop is drained before checking that nothing happened; otherwise a prompt that opened or
    // answered a little later would go unnoticed.
    runtime::runUntilIdle();
    EXPECT_FALSE(prompt()->property("visible").toBool());
    EXPECT_TRUE(choices.empty());

    const QString cancelText =
        QString::fromStdString(l10n::ProductAnalytics::Consent::cancelLabel(AppLocale::en));
    const QString confirmText =
        QString::fromStdString(l10n::ProductAnalytics::Consent::confirmLabel(AppLocale::en));
    // Each pass opens the prompt again, because an answer sets shown back to false. Declining
    // comes first, so the vector has one entry after the first pass and two after the second, and
    // its last entry is the answer of the current pass.
    for (const bool confirm : {false, true}) {
        scope.window().root()->setProperty("shown", true);
        ASSERT_TRUE(runtime::runUntil([this] { return prompt()->property("opened").toBool(); }));
        EXPECT_EQ(prompt()->property("title").toString().toStdString(),
                  l10n::ProductAnalytics::Consent::title(AppLocale::en));
        if (!confirm) {
            scope.snapshotEachLook(QStringLiteral("consent"), {},
                                   testing::kSnapshotLooksWithGerman);
        }
        click(itemWithText(content(), confirm ? confirmText : cancelText));
        ASSERT_TRUE(runtime::runUntil([&] { return choices.size() == (confirm ? 2U : 1U); }));
        EXPECT_EQ(choices.back(), confirm);
        // This is read without a further wait: by the time the choice is seen, the prompt must
        // also have written its closing back.
        EXPECT_FALSE(scope.window().root()->property("shown").toBool());
    }
    // Draining the loop once more gives a second, late start of either choice the time to show up
    // in the count.
    runtime::runUntilIdle();
    EXPECT_EQ(choices.size(), 2U);
}

// As on the desktop, Return and the keypad's Enter answer with the focused button.
TEST_F(PromptsTest, EnterAnswersTheConsentPromptWithTheFocusedButton) {
    struct Case {
        const char* name;
        const char* button;
        // Qt reports the two keys apart: the main one as Key_Return, the keypad's as Key_Enter
        // with the keypad modifier. A prompt that handles just one of them fails a case here.
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool choice;
    };
    const Case cases[] = {
        {"Return on allow", "prompt-allow", Qt::Key_Return, Qt::NoModifier, true},
        {"the keypad's Enter on allow", "prompt-allow", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Return on decline", "prompt-decline", Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Every case has its own vector and shows a new scene, so one answer is expected each time
        // whatever the case before did.
        std::vector<bool> choices;
        QVariantMap properties;
        properties.insert(QStringLiteral("shown"), true);
        properties.insert(
            QStringLiteral("choose"),
            QVariant::fromValue(AsyncChoice([&choices](bool choice) -> QCoro::Task<void> {
                choices.push_back(choice);
                co_return;
            })));
        scope.show(QStringLiteral("ProductAnalyticsConsentPrompt { objectName: \"prompt\"\n"
                                  "  presented: root.shown; choose: root.choose\n"
                                  "  onPresentedWritten: presented => root.shown = presented }"),
                   properties, 600, 480);
        ASSERT_TRUE(runtime::runUntil([this] { return prompt()->property("opened").toBool(); }));
        QQuickItem* button = scope.window().findByIdentifier(QString::fromUtf8(each.button));
        ASSERT_NE(button, nullptr);
        // Forcing the focus also activates the focus scopes around the button, and the Tab reason
        // makes it count as keyboard focus. The key below is sent to the window, which passes it
        // to the focused item, so without this focus it would test another item.
        button->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasActiveFocus());

        QTest::keyClick(&scope.window().window(), each.key, each.modifiers);

        ASSERT_TRUE(runtime::runUntil([&] { return choices.size() == 1U; }));
        EXPECT_EQ(choices.front(), each.choice);
        EXPECT_FALSE(scope.window().root()->property("shown").toBool());
    }
}

// The prompt asks for an answer: a click beside it changes nothing, Escape declines.
// A screen-reader user hears what is shared before answering: the message is in the accessible
// tree under the dialog, named by its text.
TEST_F(PromptsTest, TheConsentPromptsMessageIsReadByAssistiveTechnology) {
    QVariantMap properties;
    properties.insert(
        QStringLiteral("choose"),
        QVariant::fromValue(AsyncChoice([](bool) -> QCoro::Task<void> { co_return; })));
    // The prompt stays presented and the test gives no answer, so the message remains in place
    // while it is inspected.
    scope.show(QStringLiteral("ProductAnalyticsConsentPrompt { objectName: \"prompt\"\n"
                              "  presented: true; choose: root.choose }"),
               properties, 600, 480);
    ASSERT_TRUE(runtime::runUntil([this] { return prompt()->property("opened").toBool(); }));
    // Accessibility is a switch for the whole process and is turned on before the interface is
    // asked for.
    QAccessible::setActive(true);
    const QString text =
        QString::fromStdString(l10n::ProductAnalytics::Consent::message(AppLocale::en));
    QQuickItem* message = itemWithText(content(), text);
    ASSERT_NE(message, nullptr);
    // Qt keeps this interface in its own cache and owns it, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(message);
    ASSERT_NE(accessible, nullptr);

    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), text);
    QAccessible::setActive(false);
}

TEST_F(PromptsTest, TheConsentPromptClosesOnEscapeOnlyNeverOnAClickOutside) {
    std::vector<bool> choices;
    QVariantMap properties;
    properties.insert(QStringLiteral("shown"), true);
    properties.insert(QStringLiteral("choose"),
                      QVariant::fromValue(AsyncChoice([&choices](bool choice) -> QCoro::Task<void> {
                          choices.push_back(choice);
                          co_return;
                      })));
    scope.show(QStringLiteral("ProductAnalyticsConsentPrompt { objectName: \"prompt\"\n"
                              "  presented: root.shown; choose: root.choose\n"
                              "  onPresentedWritten: presented => root.shown = presented }"),
               properties, 600, 480);
    ASSERT_TRUE(runtime::runUntil([this] { return prompt()->property("opened").toBool(); }));

    // The point lies near the top left corner of the 600 by 480 window, beside the dialog. The
    // loop then runs idle so that a delayed close would be seen by the three checks.
    QTest::mouseClick(&scope.window().window(), Qt::LeftButton, {}, QPoint(8, 8));
    runtime::runUntilIdle();
    EXPECT_TRUE(prompt()->property("opened").toBool());
    EXPECT_TRUE(scope.window().root()->property("shown").toBool());
    EXPECT_TRUE(choices.empty());
    scope.snapshotEachLook(QStringLiteral("consent"), {}, testing::kSnapshotLooksWithGerman);

    // Escape has to be reported as an answer, exactly one false, and not just close the prompt: a
    // silent close would leave the vector empty and the wait would fail.
    QTest::keyClick(&scope.window().window(), Qt::Key_Escape);
    ASSERT_TRUE(runtime::runUntil([&] { return choices.size() == 1U; }));
    EXPECT_FALSE(choices.front());
    EXPECT_FALSE(scope.window().root()->property("shown").toBool());
}

}  // namespace
}  // namespace quorla::ui
