#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QVariantList>
#include <QVariantMap>
#include <QtTest/QTest>

#include "UI/Environment/Env.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::clickCentre;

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
    scope.show(QStringLiteral("UIPickerMenu { objectName: \"menu\"; title: \"Visibility\"; "
                              "options: root.options; selection: \"gone\"; "
                              "currentValue: \"Nothing chosen\"; "
                              "contentItem: UIPickerMenuValue { objectName: \"value\"; "
                              "value: \"Nothing chosen\" } }"),
               {{QStringLiteral("options"), visibilityOptions()}}, 320, 200);
    QQuickItem* menu = scope.item(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    QQuickItem* value = scope.item(QStringLiteral("value-value"));
    QQuickItem* chevron = scope.item(QStringLiteral("value-chevron"));
    ASSERT_NE(value, nullptr);
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(value->property("text").toString(), QStringLiteral("Nothing chosen"));
    const QColor secondary = Env::of(value)->theme().color(QStringLiteral("text.secondary"));
    EXPECT_EQ(value->property("color").value<QColor>(), secondary);
    EXPECT_EQ(chevron->width(), 14);
    EXPECT_GE(menu->height(), 44);
    QSignalSpy written(menu, SIGNAL(selectionWritten(QVariant)));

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
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 0));
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.front().front().toString(), QStringLiteral("show"));
}

TEST(UISegmentedPickerTest, ChecksOnlyTheSelectedModeAndLeavesTheChangeToTheCaller) {
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral("UISegmentedPicker { objectName: \"modes\"; title: \"Mode\"; "
                              "width: 300; options: root.options; selection: \"show\" }"),
               {{QStringLiteral("options"), visibilityOptions()}});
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
    EXPECT_FALSE(hide->property("checked").toBool()) << "until the caller writes the selection";
    EXPECT_TRUE(show->property("checked").toBool());
}

}  // namespace
}  // namespace quorla::ui
