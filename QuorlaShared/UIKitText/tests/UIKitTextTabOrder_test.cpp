#include <gtest/gtest.h>

#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <string>
#include <vector>

#include "UIKitText/TextInputConfigurationValue.h"
#include "UIKitText/testing/InputConfigurations.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::uikit_text {
namespace {

using testing::QmlTestWindow;

// A stop before, a field, a view and a stop after, in that order of the focus chain.
const QString kChain = QStringLiteral(R"(
import QtQuick
import Quorla.UIKitText

Column {
    required property var fieldConfiguration
    required property var viewConfiguration

    Item { objectName: "before"; width: 10; height: 10; activeFocusOnTab: true }
    UIKitTextField { width: 300; text: ""; configuration: parent.fieldConfiguration }
    UIKitTextView {
        width: 300
        text: "a"
        minimumHeight: 44
        configuration: parent.viewConfiguration
    }
    Item { objectName: "after"; width: 10; height: 10; activeFocusOnTab: true }
}
)");

QVariant configuration(const std::string& identifier) {
    return QVariant::fromValue(TextInputConfigurationValue(testing::inputConfiguration(
        {.identifier = identifier, .placeholder = "Text", .label = "Text", .hint = std::nullopt})));
}

std::unique_ptr<QmlTestWindow> chainWindow() {
    return std::make_unique<QmlTestWindow>(
        QmlTestWindow::Document{kChain},
        QVariantMap{{QStringLiteral("fieldConfiguration"), configuration("field")},
                    {QStringLiteral("viewConfiguration"), configuration("view")}});
}

TEST(UIKitTextTabOrderTest, TabAndShiftTabPassThroughTheFieldAndTheViewInOrder) {
    struct Step {
        QString from;
        Qt::KeyboardModifiers modifiers;
        QString to;
    };
    const std::vector<Step> steps = {
        {QStringLiteral("before"), Qt::NoModifier, QStringLiteral("field")},
        {QStringLiteral("field"), Qt::NoModifier, QStringLiteral("view")},
        {QStringLiteral("view"), Qt::NoModifier, QStringLiteral("after")},
        {QStringLiteral("after"), Qt::ShiftModifier, QStringLiteral("view")},
        {QStringLiteral("view"), Qt::ShiftModifier, QStringLiteral("field")},
        {QStringLiteral("field"), Qt::ShiftModifier, QStringLiteral("before")},
    };
    const std::unique_ptr<QmlTestWindow> chain = chainWindow();
    QmlTestWindow& window = *chain;
    ASSERT_NE(window.root(), nullptr);
    QQuickItem* view = window.findByIdentifier(QStringLiteral("view"));
    ASSERT_NE(view, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(
            (step.from + (step.modifiers == Qt::NoModifier ? " Tab " : " Shift+Tab ") + step.to)
                .toStdString());
        QQuickItem* from = window.findByIdentifier(step.from);
        QQuickItem* to = window.findByIdentifier(step.to);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        from->forceActiveFocus();

        window.pressKey(step.modifiers == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab,
                        step.modifiers);

        EXPECT_TRUE(to->hasActiveFocus());
    }
    EXPECT_EQ(view->property("text").toString(), QStringLiteral("a")) << "no tab typed";
}

TEST(UIKitTextTabOrderTest, ControlTabInTheViewNeitherTypesNorMovesTheFocus) {
    const std::unique_ptr<QmlTestWindow> chain = chainWindow();
    QmlTestWindow& window = *chain;
    ASSERT_NE(window.root(), nullptr);
    QQuickItem* view = window.findByIdentifier(QStringLiteral("view"));
    ASSERT_NE(view, nullptr);
    view->forceActiveFocus();

    window.pressKey(Qt::Key_Tab, Qt::ControlModifier);

    EXPECT_TRUE(view->hasActiveFocus());
    EXPECT_EQ(view->property("text").toString(), QStringLiteral("a"));
}

}  // namespace
}  // namespace quorla::uikit_text
