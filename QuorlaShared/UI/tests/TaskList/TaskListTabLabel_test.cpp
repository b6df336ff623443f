/*
 * Checks a tab's label at two levels. The first test calls the plain functions that turn a count
 * into text and a pair of flags into a colour, and the others load the QML component into a window
 * and read back its items. LabelScene holds that window: a test writes a root property through it,
 * the bindings carry the value into the label, and the test then compares geometry, colour, weight
 * or opacity. Motion is reduced by default, so most tests can read the result straight after a
 * change. The snapshot test builds its own row of four tabs instead.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <QColor>
#include <QFont>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QVariant>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskList/TaskListTabLabelLogic.h"
#include "UI/TaskList/TaskListTabLabelStyle.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace task_list_tab_label_test {

using design_tokens::SemanticColorTokenPath;

TEST(TaskListTabLabelLogicTest, TheCountFollowsAMiddleDotAndTheColourTheSignalFirst) {
    // The lowest 64-bit value has no positive counterpart, so a text built by negating first would
    // overflow on it. Zero is a real count and keeps its text; the absent count is what gives an
    // empty one.
    const std::pair<std::optional<std::int64_t>, const char*> counts[] = {
        {12, " \u00B7 12"},
        {0, " \u00B7 0"},
        {-3, " \u00B7 -3"},
        {std::numeric_limits<std::int64_t>::min(), " \u00B7 -9223372036854775808"},
        {std::nullopt, ""},
    };
    for (const auto& [count, text] : counts) {
        EXPECT_EQ(TaskListTabLabelLogic::countText(count), text);
    }
    // The first argument is the selection, the second the signal. With both set the signal's
    // colour wins, so a selected tab keeps its warning.
    EXPECT_EQ(TaskListTabLabelLogic::colorPath(false, false),
              SemanticColorTokenPath::textSecondary);
    EXPECT_EQ(TaskListTabLabelLogic::colorPath(true, false), SemanticColorTokenPath::accentDefault);
    EXPECT_EQ(TaskListTabLabelLogic::colorPath(false, true), SemanticColorTokenPath::statusWarning);
    EXPECT_EQ(TaskListTabLabelLogic::colorPath(true, true), SemanticColorTokenPath::statusWarning);

    // What QML hands over: an integer or a whole double counts, anything else shows none.
    const std::pair<QVariant, const char*> given[] = {
        {QVariant(12), " \u00B7 12"},
        {QVariant(12.0), " \u00B7 12"},
        {QVariant(-3.0), " \u00B7 -3"},
        {QVariant(qint64(1) << 40), " \u00B7 1099511627776"},
        {QVariant(12.5), ""},
        {QVariant(std::numeric_limits<double>::quiet_NaN()), ""},
        {QVariant(1e300), ""},
        {QVariant(QStringLiteral("12")), ""},
        {QVariant(), ""},
        {QVariant::fromValue(nullptr), ""},
    };
    // The shift by 40 gives 1099511627776, which would be cut short in 32 bits. 12.5 has a
    // fraction, 1e300 is whole but far beyond a 64-bit integer, and the string "12" is not parsed,
    // so all three give no text.
    for (const auto& [count, text] : given) {
        EXPECT_EQ(TaskListTabLabelStyle::countText(count), QString::fromUtf8(text))
            << count.toString().toStdString();
    }
}

// Labels, each in its layout, side by side; the root's `selected`, `signal` and `count` drive the
// one named "label".
class LabelScene {
public:
    // The defaults make a label "Today" with 12 and no animation. A test that wants to watch the
    // fade has to pass false for the first argument.
    explicit LabelScene(bool reduceMotion = true, const QVariant& count = QVariant(12),
                        const QString& title = QStringLiteral("Today")) {
        // Title, count and flags are bound to root properties rather than written in as literals,
        // which is what lets a later set() reach the label.
        scope.show(QStringLiteral(
                       "TaskListTabLayout { objectName: \"layout\"; Env.reduceMotion: root.reduce\n"
                       "  TaskListTabLabel { objectName: \"label\"; title: root.title\n"
                       "    selected: root.selected; signal: root.signal; count: root.count } }"),
                   {{QStringLiteral("reduce"), reduceMotion},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("selected"), false},
                    {QStringLiteral("signal"), false},
                    {QStringLiteral("count"), count}},
                   320, 60);
    }

    // Writes to the root, not to the label: assigning the label's own property from outside could
    // break the binding that later calls depend on.
    void set(const char* name, const QVariant& value) {
        scope.window().root()->setProperty(name, value);
    }
    [[nodiscard]] QQuickItem* label() const { return scope.item(QStringLiteral("label")); }
    [[nodiscard]] QQuickItem* layout() const { return scope.item(QStringLiteral("layout")); }
    // "regular", "emphasized" or "reserving".
    [[nodiscard]] QQuickItem* row(const char* name) const {
        return scope.item(QStringLiteral("task-list-tab-label-") + QLatin1String(name));
    }
    // Relies on the order of a row's children, title at 0 and count at 1. An item inserted before
    // either of them would shift what both helpers return.
    [[nodiscard]] QQuickItem* title(const char* rowName) const {
        return row(rowName)->childItems().at(0);
    }
    [[nodiscard]] QQuickItem* count(const char* rowName) const {
        return row(rowName)->childItems().at(1);
    }
    // Tells which row is visible and also expects the other to be fully transparent. Halfway
    // through a fade the emphasized row is not yet at 1, so "regular" is returned and the
    // expectation on the emphasized row fails; call it once the rows have come to rest.
    [[nodiscard]] QQuickItem* shownRow() const {
        const bool emphasized = row("emphasized")->opacity() == 1;
        EXPECT_EQ(row(emphasized ? "regular" : "emphasized")->opacity(), 0);
        return row(emphasized ? "emphasized" : "regular");
    }

    testing::DisplayScopeWindow scope;
};

// The colour is read by property name, so no C++ type for the text item is needed. A missing
// property would give an invalid colour rather than an error.
QColor colorOf(QQuickItem* text) {
    return text->property("color").value<QColor>();
}
int weightOf(QQuickItem* text) {
    return text->property("font").value<QFont>().weight();
}

TEST(TaskListTabLabelTest, ColoursAndWeightsFollowSelectionAndSignalAndTheSizeNeverMoves) {
    struct Case {
        const char* name;
        bool selected;
        bool signal;
        const char* color;
        int weight;
    };
    const Case cases[] = {
        {"plain", false, false, "text.secondary", 400},
        {"selected", true, false, "accent.default", 600},
        {"signal", false, true, "status.warning", 400},
        {"selected with the signal", true, true, "status.warning", 600},
    };
    LabelScene scene;
    // Taken before any flag is set, so the unselected label is the measure for the four cases
    // below.
    const QSizeF size(scene.label()->width(), scene.label()->height());
    // A label with no width would pass the comparisons of size without proving anything.
    ASSERT_GT(size.width(), 0);
    // One scene serves all the cases, so both flags are written each time; a flag left over from
    // the case before would change the expected colour.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        scene.set("selected", each.selected);
        scene.set("signal", each.signal);

        const char* shown = each.selected ? "emphasized" : "regular";
        EXPECT_EQ(scene.shownRow(), scene.row(shown));
        // Title and count are separate items, and both must take the colour and weight of the row
        // on show.
        for (QQuickItem* text : {scene.title(shown), scene.count(shown)}) {
            EXPECT_EQ(colorOf(text), testing::themeColor(text, each.color));
            EXPECT_EQ(weightOf(text), each.weight);
        }
        EXPECT_EQ(QSizeF(scene.label()->width(), scene.label()->height()), size)
            << "the selection changes neither width nor height";
        // This row stays invisible but is laid out at the heavier weight 600. Since the label
        // takes its width, turning from 400 to 600 on selection does not push the neighbouring
        // tabs aside.
        EXPECT_EQ(scene.row("reserving")->opacity(), 0);
        EXPECT_EQ(weightOf(scene.title("reserving")), 600);
    }
}

TEST(TaskListTabLabelTest, TheCountFollowsTheTitleWithoutAGap) {
    struct Case {
        const char* name;
        QVariant count;
        const char* title;
        const char* shown;
    };
    const Case cases[] = {
        {"twelve", QVariant(12), "Today", " \u00B7 12"},
        {"zero", QVariant(0), "Today", " \u00B7 0"},
        {"negative", QVariant(-3), "Today", " \u00B7 -3"},
        {"none", QVariant(), "Today", ""},
        {"an empty title", QVariant(5), "", " \u00B7 5"},
    };
    // Each case needs a new scene, because count and title are given when the scene is made.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        LabelScene scene(true, each.count, QString::fromUtf8(each.title));
        // The invisible rows are checked too: the reserving one decides the width, and the other
        // must already be right when it fades in.
        for (const char* name : {"regular", "emphasized", "reserving"}) {
            QQuickItem* title = scene.title(name);
            QQuickItem* count = scene.count(name);
            EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(each.title));
            EXPECT_EQ(count->property("text").toString(), QString::fromUtf8(each.shown));
            // With no count the text is empty and the item is hidden, so there is no position to
            // compare.
            EXPECT_EQ(count->isVisible(), std::string(each.shown) != "");
            if (count->isVisible()) {
                // The items touch. The space a reader sees before the dot is the first character
                // of the count's own text.
                EXPECT_EQ(count->x(), title->x() + title->width()) << name;
                EXPECT_EQ(colorOf(count), colorOf(title));
            }
        }
        QQuickItem* reserving = scene.row("reserving");
        EXPECT_EQ(scene.label()->width(), reserving->width());
        // With the title empty, as with the count 5, the title adds no width and the label is
        // exactly as wide as " · 5".
        if (std::string(each.title).empty()) {
            EXPECT_EQ(scene.title("reserving")->width(), 0);
            EXPECT_EQ(scene.label()->width(), scene.count("reserving")->width());
        }
    }

    // Right to left the count stands on the title's left, its dot towards the title.
    LabelScene mirrored;
    mirrored.scope.setLook(testing::kSnapshotLooks[2]);
    // The new look need not have reached the text when setLook returns, so the test waits for the
    // leading right-to-left mark, U+200F, as the sign that it has. Without that mark the space and
    // the dot, which have no direction of their own, could be ordered differently around the
    // digits.
    ASSERT_TRUE(runtime::runUntil([&] {
        return mirrored.count("regular")->property("text").toString().startsWith(QChar(0x200F));
    }));
    EXPECT_EQ(mirrored.count("regular")->property("text").toString(),
              QString::fromUtf8("\u200F \u00B7 12"));
    // The mirrored form of the no-gap rule: the count's right edge meets the title's left edge.
    EXPECT_EQ(mirrored.count("regular")->x() + mirrored.count("regular")->width(),
              mirrored.title("regular")->x());
}

TEST(TaskListTabLabelTest, TheLayoutPadsEightAtEachSideAndIsAtLeast44High) {
    LabelScene scene;
    QQuickItem* label = scene.label();
    const double width = label->implicitWidth();
    // The width is later cut by 16, so anything above 20 leaves the label more than 4 to stand in.
    ASSERT_GT(width, 20);
    // 8 on the left and 8 on the right make the 16.
    EXPECT_EQ(scene.layout()->width(), width + 16);
    EXPECT_EQ(scene.layout()->height(), 44);
    // The label must be lower than the minimum height, or the centring below would have nothing to
    // centre. A label 20 high, for example, would sit at y 12.
    EXPECT_LT(label->height(), 44);
    EXPECT_EQ(label->x(), 8);
    EXPECT_EQ(label->y(), (44 - label->height()) / 2) << "centred";

    // Made narrower, the label narrows (cutting the title) and keeps its height.
    scene.layout()->setWidth(width);
    // The padding is kept and the label bears the whole loss: a layout set to 100 would leave it
    // 84.
    EXPECT_EQ(label->width(), width - 16);
    EXPECT_EQ(label->x(), 8);
    // Both texts together must fit the narrowed label, so the count is not pushed out past its
    // edge.
    EXPECT_LE(scene.title("emphasized")->width() + scene.count("emphasized")->width(), width - 16);
    EXPECT_EQ(label->height(), label->implicitHeight());
}

TEST(TaskListTabLabelTest, TheRowsCrossFadeUnlessMotionIsReduced) {
    LabelScene animated(false);
    animated.set("selected", true);
    EXPECT_EQ(animated.row("emphasized")->opacity(), 0) << "the change does not land at once";
    // Waits for both rows, since one reaching its end does not prove that the other has.
    ASSERT_TRUE(runtime::runUntil([&] {
        return animated.row("emphasized")->opacity() == 1 &&
               animated.row("regular")->opacity() == 0;
    }));

    LabelScene reduced(true);
    reduced.set("selected", true);
    // Read with no event loop turn in between: with motion reduced the change has to land within
    // the property write itself.
    EXPECT_EQ(reduced.row("emphasized")->opacity(), 1);
    EXPECT_EQ(reduced.row("regular")->opacity(), 0);
}

// Whether `item` and every item below it set `Accessible.ignored`.
bool ignoredThroughout(QQuickItem* item, QQmlContext* context) {
    // Accessible is an attached property, which a plain property() call would not find;
    // QQmlProperty resolves the name through the imports of the given context. Where nothing can
    // be read the value converts to false, so the item counts as not ignored.
    if (!QQmlProperty(item, QStringLiteral("Accessible.ignored"), context).read().toBool()) {
        return false;
    }
    // An item without children ends the recursion, as all_of is true for an empty list.
    const auto children = item->childItems();
    return std::ranges::all_of(
        children, [&](QQuickItem* child) { return ignoredThroughout(child, context); });
}

TEST(TaskListTabLabelTest, TheLabelAndEachOfItsTextsAreHiddenFromAssistiveTechnology) {
    LabelScene scene;
    // The context comes from the label because it was created by QML; the same one is passed down
    // for all the items beneath it.
    QQmlContext* context = qmlContext(scene.label());
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(ignoredThroughout(scene.label(), context));
    // Also shows that the helper can answer false, so the expectation before it is not met by
    // accident.
    EXPECT_FALSE(ignoredThroughout(scene.layout(), context)) << "the holder carries the name";
}

TEST(TaskListTabLabelTest, Snapshots) {
    testing::DisplayScopeWindow scope;
    // Three tabs have an undefined count, which shows none, and one has 12; between them they
    // cover plain, selected and signalled. Each cell takes its size from its tab, so the border
    // drawn in the picture marks the tab's real extent, padding included.
    scope.show(
        QStringLiteral(
            "Row { x: 8; y: 8; spacing: 4\n"
            "  Repeater { model: [\n"
            "      { title: \"Inbox\", selected: false, signal: false, count: undefined },\n"
            "      { title: \"Work\", selected: true, signal: false, count: undefined },\n"
            "      { title: \"Shared\", selected: false, signal: true, count: undefined },\n"
            "      { title: \"Today\", selected: false, signal: false, count: 12 }]\n"
            "    delegate: Item {\n"
            "      id: cell\n"
            "      required property var modelData\n"
            "      width: tab.width; height: tab.height\n"
            "      Rectangle { anchors.fill: parent; color: \"transparent\"; radius: 4\n"
            "        border.color: Env.theme.border.default }\n"
            "      TaskListTabLayout { id: tab; objectName: \"tab-\" + cell.modelData.title\n"
            "        TaskListTabLabel { title: cell.modelData.title\n"
            "          selected: cell.modelData.selected; signal: cell.modelData.signal\n"
            "          count: cell.modelData.count } } } } }"),
        {}, 360, 64);
    // The tabs are looked up before the pictures are taken, so a delegate that failed to load is
    // reported by its title.
    for (const char* title : {"Inbox", "Work", "Shared", "Today"}) {
        QQuickItem* tab = scope.item(QStringLiteral("tab-") + QLatin1String(title));
        ASSERT_NE(tab, nullptr) << title;
        EXPECT_GE(tab->height(), 44);
    }
    scope.snapshotEachLook(QStringLiteral("labels"));
}

}  // namespace task_list_tab_label_test
}  // namespace quorla::ui
