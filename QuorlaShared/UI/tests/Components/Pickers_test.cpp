/*
 * Drives three pickers with options given as a list of maps: a menu, a Mac form picker and a
 * segmented picker. They share one contract: the picker shows the selection its caller passes in
 * and reports a choice through `selectionWritten`, without changing the selection itself. The
 * scenes pass constant selections and do not react to that signal, so after a choice the old value
 * must still show. The form picker is also tested for how its open list fits the window and for
 * what it tells a screen reader.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QVariantList>
#include <QVariantMap>
#include <QtTest/QTest>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::clickCentre;

// Builds options with the keys `value`, `text` and `identifier`. The identifier becomes the
// option's object name, so the tests find "hide" as "visibility-hide".
QVariantList visibilityOptions() {
    const auto option = [](const char* value, const char* text) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("text"), QString::fromLatin1(text)},
                           {QStringLiteral("identifier"),
                            QStringLiteral("visibility-") + QString::fromLatin1(value)}};
    };
    return {option("show", "Show"), option("hide", "Hide")};
}

TEST(UIPickerMenuTest, ShowsExactlyTheCallersValueAndWritesAPickedOption) {
    testing::DisplayScopeWindow scope;
    // The selection "gone" matches neither option, so the text shown can come only from the
    // caller.
    scope.show(QStringLiteral("UIPickerMenu { objectName: \"menu\"; title: \"Visibility\"; "
                              "options: root.options; selection: \"gone\"; "
                              "currentValue: \"Nothing chosen\"; "
                              "contentItem: UIPickerMenuValue { objectName: \"value\"; "
                              "value: \"Nothing chosen\" } }"),
               {{QStringLiteral("options"), visibilityOptions()}}, 320, 200);
    QQuickItem* menu = scope.item(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    // `UIPickerMenuValue` names its parts after its own object name, here "value", which gives
    // "value-value" and "value-chevron".
    QQuickItem* value = scope.item(QStringLiteral("value-value"));
    QQuickItem* chevron = scope.item(QStringLiteral("value-chevron"));
    ASSERT_NE(value, nullptr);
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(value->property("text").toString(), QStringLiteral("Nothing chosen"));
    // The expected colour is taken from the environment of the item itself, so the check holds for
    // whichever theme the scene uses.
    const QColor secondary = Env::of(value)->theme().color(QStringLiteral("text.secondary"));
    EXPECT_EQ(value->property("color").value<QColor>(), secondary);
    EXPECT_EQ(chevron->width(), 14);
    EXPECT_GE(menu->height(), 44);
    // The signal is given by its text signature, because the C++ side knows the item only as a
    // QQuickItem. The spy must exist before the click, or the signal would be missed.
    QSignalSpy written(menu, SIGNAL(selectionWritten(QVariant)));

    // The first click opens the menu, and the option is looked up after that.
    clickCentre(scope, menu);
    QQuickItem* hide = scope.item(QStringLiteral("visibility-hide"));
    ASSERT_NE(hide, nullptr);
    clickCentre(scope, hide);

    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.front().front().toString(), QStringLiteral("hide"));
    EXPECT_EQ(value->property("text").toString(), QStringLiteral("Nothing chosen"))
        << "the caller rebuilds the value";
}

TEST(UIMacFormPickerTest, SelectsTheCallersValueAndWritesTheActivatedOne) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("UIMacFormPicker { objectName: \"picker\"; title: \"Visibility\"; "
                              "options: root.options; selection: \"hide\" }"),
               {{QStringLiteral("options"), visibilityOptions()}});
    QQuickItem* picker = scope.item(QStringLiteral("picker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("currentText").toString(), QStringLiteral("Hide"));
    EXPECT_EQ(picker->property("count").toInt(), 2);
    QSignalSpy written(picker, SIGNAL(selectionWritten(QVariant)));
    // Emits the signal for index 0, "show", without opening the list. The call runs directly, so
    // the spy can be read on the next line.
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 0));
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.front().front().toString(), QStringLiteral("show"));
}

// Eighteen options of 36 px or more: they fit a window 900 high, not one 300 high.
QVariantList manyOptions() {
    // Eighteen rows of 36 pixels make at least 648, which is what puts the two window heights on
    // either side of the limit.
    QVariantList options;
    for (int index = 0; index < 18; ++index) {
        const QString value = QString::number(index);
        options.append(
            QVariantMap{{QStringLiteral("value"), value},
                        {QStringLiteral("text"), QStringLiteral("Option ") + value},
                        {QStringLiteral("identifier"), QStringLiteral("many-") + value}});
    }
    return options;
}

TEST(UIMacFormPickerTest, ItsListShowsEveryOptionThatFitsTheWindowAndNeverLeavesTheWindow) {
    struct Case {
        const char* name;
        int windowHeight;
        bool everyOptionShown;
    };
    const std::vector<Case> cases{{"a tall window", 900, true}, {"a short window", 300, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        testing::DisplayScopeWindow scope;
        // The last option chosen: a list that must scroll shows it, not the first one.
        scope.show(QStringLiteral("UIMacFormPicker { objectName: \"picker\"; title: \"Many\"; "
                                  "options: root.options; selection: \"17\" }"),
                   {{QStringLiteral("options"), manyOptions()}}, 320, row.windowHeight);
        QQuickItem* picker = scope.item(QStringLiteral("picker"));
        ASSERT_NE(picker, nullptr);
        // The popup is reached through the picker's property and held as a QObject, since a Qt
        // Quick popup is not itself an item.
        auto* popup = picker->property("popup").value<QObject*>();
        ASSERT_NE(popup, nullptr);

        clickCentre(scope, picker);
        // `opened` turns true once any opening transition is over, so the sizes read below are
        // final.
        ASSERT_TRUE(runtime::runUntil([popup] { return popup->property("opened").toBool(); }));
        scope.window().renderFrame();

        auto* list = popup->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(list, nullptr);
        // The list and its options are both mapped to scene coordinates, which lets their
        // rectangles be compared directly.
        const QRectF shownList = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        EXPECT_GE(shownList.top(), 0);
        EXPECT_LE(shownList.bottom(), row.windowHeight);
        // An option counts as shown when its whole row lies inside the list's area.
        const auto shownInList = [&](int index) {
            QQuickItem* option = testing::shownIdentified(scope.window().window().contentItem(),
                                                          QStringLiteral("many-%1").arg(index));
            // An option that cannot be found as a shown item counts as not shown, which is
            // expected in the short window.
            if (option == nullptr) {
                return false;
            }
            const QRectF area =
                option->mapRectToScene(QRectF(0, 0, option->width(), option->height()));
            return shownList.contains(area);
        };
        int shown = 0;
        for (int index = 0; index < 18; ++index) {
            shown += shownInList(index) ? 1 : 0;
        }
        // Compares two booleans: the tall window must show all 18, the short one must show fewer.
        // In 300 pixels there is room for 8 whole rows at most.
        EXPECT_EQ(shown == 18, row.everyOptionShown) << shown << " options shown";
        EXPECT_TRUE(shownInList(17)) << "the chosen option";
    }
}

// Values are the texts in lower case, so "Dark" has the value "dark" and the identifier
// "theme-dark".
QVariantList themeOptions() {
    QVariantList options;
    for (const char* text : {"Light", "Dark", "System"}) {
        const QString value = QString::fromLatin1(text).toLower();
        options.append(
            QVariantMap{{QStringLiteral("value"), value},
                        {QStringLiteral("text"), QString::fromLatin1(text)},
                        {QStringLiteral("identifier"), QStringLiteral("theme-") + value}});
    }
    return options;
}

// A screen reader follows Up and Down through the open options: the highlighted one is focused
// and selected, the picker's description is its text, and once the options close the
// description is the chosen option's name again.
TEST(UIMacFormPickerTest, TheHighlightedOptionIsFocusedAndSelectedForAssistiveTechnology) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("UIMacFormPicker { objectName: \"picker\"; title: \"Appearance\"; "
                              "options: root.options; selection: \"system\"; "
                              "selectionName: \"System\" }"),
               {{QStringLiteral("options"), themeOptions()}}, 320, 400);
    QQuickItem* picker = scope.item(QStringLiteral("picker"));
    ASSERT_NE(picker, nullptr);
    auto* popup = picker->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    // Qt leaves accessibility off until a tool asks for it, and no tool does so in a test, so it
    // is switched on before the interfaces are queried.
    QAccessible::setActive(true);
    QAccessibleInterface* pickerAccessible = QAccessible::queryAccessibleInterface(picker);
    ASSERT_NE(pickerAccessible, nullptr);
    EXPECT_EQ(pickerAccessible->text(QAccessible::Description), QStringLiteral("System"));
    // The picker is reached and opened by keyboard alone, as a screen reader user would do it.
    scope.window().pressKey(Qt::Key_Tab);
    ASSERT_TRUE(picker->hasActiveFocus());
    scope.window().pressKey(Qt::Key_Space);
    ASSERT_TRUE(runtime::runUntil([popup] { return popup->property("opened").toBool(); }));
    // The list makes its options as it is laid out.
    scope.window().renderFrame();

    struct Step {
        Qt::Key key;
        const char* highlighted;
        const char* text;
    };
    // The list opens on the selected "system", the last of three. Up goes to "dark", Up again to
    // "light", and Down returns to "dark".
    const std::vector<Step> steps{{Qt::Key_Up, "theme-dark", "Dark"},
                                  {Qt::Key_Up, "theme-light", "Light"},
                                  {Qt::Key_Down, "theme-dark", "Dark"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.highlighted);
        scope.window().pressKey(step.key);

        // Each step looks at all three options, so an old highlight that fails to clear is caught
        // as well as a new one that fails to appear.
        for (const char* each : {"theme-light", "theme-dark", "theme-system"}) {
            SCOPED_TRACE(each);
            QQuickItem* option = scope.item(QString::fromLatin1(each));
            ASSERT_NE(option, nullptr);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(option);
            ASSERT_NE(accessible, nullptr);
            // Wrapping one side in a string_view compares the text; two plain `const char*` would
            // be compared as addresses.
            const bool highlighted = std::string_view(each) == step.highlighted;
            EXPECT_EQ(accessible->state().focused, highlighted);
            EXPECT_EQ(accessible->state().selected, highlighted);
        }
        EXPECT_EQ(pickerAccessible->text(QAccessible::Description), QString::fromLatin1(step.text));
    }

    // Escape closes the list while "Dark" is highlighted, so the description has to go back from
    // "Dark" to "System".
    scope.window().pressKey(Qt::Key_Escape);
    // Waits on `visible`, not `opened`, because a popup stays visible until any closing transition
    // has ended.
    ASSERT_TRUE(runtime::runUntil([popup] { return !popup->property("visible").toBool(); }));

    EXPECT_EQ(pickerAccessible->text(QAccessible::Description), QStringLiteral("System"))
        << "the caller's selection, untouched by the closed highlight";
}

TEST(UISegmentedPickerTest, ChecksOnlyTheSelectedModeAndLeavesTheChangeToTheCaller) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("UISegmentedPicker { objectName: \"modes\"; title: \"Mode\"; "
                              "width: 300; options: root.options; selection: \"show\" }"),
               {{QStringLiteral("options"), visibilityOptions()}});
    // Both segments can be looked up without a click first, as this picker has no list to open.
    QQuickItem* show = scope.item(QStringLiteral("visibility-show"));
    QQuickItem* hide = scope.item(QStringLiteral("visibility-hide"));
    ASSERT_NE(show, nullptr);
    ASSERT_NE(hide, nullptr);
    EXPECT_TRUE(show->property("checked").toBool());
    EXPECT_FALSE(hide->property("checked").toBool());
    QSignalSpy written(scope.item(QStringLiteral("modes")), SIGNAL(selectionWritten(QVariant)));

    clickCentre(scope, hide);

    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.front().front().toString(), QStringLiteral("hide"));
    // The click must not check the segment by itself. `selection` remains "show" in this scene, so
    // "hide" stays unchecked and "show" stays checked.
    EXPECT_FALSE(hide->property("checked").toBool()) << "until the caller writes the selection";
    EXPECT_TRUE(show->property("checked").toBool());
}

}  // namespace
}  // namespace quorla::ui
