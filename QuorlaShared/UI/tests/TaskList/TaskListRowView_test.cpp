/*
 * Shows the task row's QML in a window and checks it from outside, through simulated clicks and
 * keys, the accessibility interface, item geometry and rendered pixels. A scene class binds the
 * row's inputs to properties on the root item and adds up the row's signals in counters there, so
 * a test acts by setting a root property or pressing a key and then reads a count. Parts of the
 * row are found by its identifier plus a suffix. Without reduced motion a change runs over time,
 * so tests wait on the event loop before they read its final state.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QColor>
#include <QImage>
#include <QKeySequence>
#include <QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/TaskList/TaskRowDisplayLogic.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Environment/Env.h"
#include "UI/Identifiers/TaskListIdentifiers.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/TaskList/TaskListRowValue.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace {

using testing::shownCount;

// The ID is a parameter because it decides the row's identifier; the rest gives the row a context,
// a warning due and a comment item.
TaskListRowViewData milk(std::string id = "t1") {
    TaskListRowViewData data;
    data.taskID = domain::TaskId{std::move(id)};
    data.title = "Buy milk";
    data.accessibilityContext = "Overdue";
    data.due = TaskListRowDue{"Today 9:00", TaskListRowDueTone::signal};
    data.commentCount = 2;
    return data;
}

// The row takes its data and its display settings as one value, so changing any field means
// handing over a whole new one.
QVariant rowValue(TaskListRowViewData data) {
    return QVariant::fromValue(
        TaskListRowValue(std::move(data), app_logic::TaskRowDisplayLogic::defaultSettings()));
}

// The ID is percent-encoded inside the identifier: "a b/ü" ends up as "a%20b%2F%C3%BC".
QString rowIdentifier(const TaskListRowViewData& data) {
    return QString::fromStdString(TaskListIdentifiers::taskRow(data.id()));
}

// Allows each channel to be off by up to 3, for colours read back from a rendered frame: 128
// against 131 passes, 128 against 132 does not. Alpha is not compared.
bool near(QColor actual, QColor expected) {
    return std::abs(actual.red() - expected.red()) <= 3 &&
           std::abs(actual.green() - expected.green()) <= 3 &&
           std::abs(actual.blue() - expected.blue()) <= 3;
}

// One row as wide as the window, over the root's inputs, counting each signal on the root.
class RowScene {
public:
    // An invalid `selected` means normal mode, while true or false puts the row in selection mode.
    // More and delete start out offered and the two moves do not, so a test that needs the moves
    // must set them.
    explicit RowScene(const TaskListRowViewData& data, int width = 420,
                      QVariant selected = QVariant(), QString appearance = "standard",
                      bool reduceMotion = false)
        : identifier(rowIdentifier(data)) {
        // The bindings read root properties, so a later set() reaches the live row without
        // rebuilding it. The signal handlers do nothing but add to a root counter, which means
        // that the row's inputs change only when a test changes them.
        scope.show(QStringLiteral(
                       "TaskListRowView { objectName: \"row\"; y: 8; width: parent.width\n"
                       "  row: root.row\n"
                       "  accessibilityIdentifier: root.identifier; appearance: root.appearance\n"
                       "  selected: root.selected; hasMoveEarlier: root.earlier\n"
                       "  hasMore: root.more; hasDelete: root.deletable\n"
                       "  hasMoveLater: root.later; Env.reduceMotion: root.reduceMotion\n"
                       "  onOpen: root.opens += 1; onToggleCompletion: root.toggles += 1\n"
                       "  onMore: root.mores += 1; onContextMenu: root.contextMenus += 1\n"
                       "  onMoveEarlier: root.earlierMoves += 1\n"
                       "  onMoveLater: root.laterMoves += 1; onDeleteTask: root.deletes += 1 }"),
                   {{QStringLiteral("row"), rowValue(data)},
                    {QStringLiteral("identifier"), identifier},
                    {QStringLiteral("appearance"), appearance},
                    {QStringLiteral("selected"), selected},
                    {QStringLiteral("earlier"), false},
                    {QStringLiteral("later"), false},
                    {QStringLiteral("more"), true},
                    {QStringLiteral("deletable"), true},
                    {QStringLiteral("reduceMotion"), reduceMotion},
                    {QStringLiteral("opens"), 0},
                    {QStringLiteral("toggles"), 0},
                    {QStringLiteral("mores"), 0},
                    {QStringLiteral("contextMenus"), 0},
                    {QStringLiteral("earlierMoves"), 0},
                    {QStringLiteral("laterMoves"), 0},
                    {QStringLiteral("deletes"), 0}},
                   width, 64);
    }

    // The name must be one declared in the constructor, as setProperty gives an object a new
    // dynamic property for an unknown name, and no binding reads that.
    void set(const char* name, const QVariant& value) {
        scope.window().root()->setProperty(name, value);
    }
    void setRow(const TaskListRowViewData& data) { set("row", rowValue(data)); }
    // Use only declared names here too: an unknown property reads as an invalid variant, which
    // toInt() turns into 0.
    [[nodiscard]] int count(const char* name) const {
        return scope.window().root()->property(name).toInt();
    }
    // Without a suffix this is the row itself, which is also its main button.
    [[nodiscard]] QQuickItem* part(const QString& suffix = {}) const {
        return scope.item(identifier + suffix);
    }
    // Counts the visible items with that identifier, so 0 covers both a hidden part and one that
    // was never made.
    [[nodiscard]] int shown(const QString& suffix) const {
        return shownCount(scope.window(), identifier + suffix);
    }
    // An item without an accessibility interface gives an empty string, the same as an item whose
    // text is empty.
    [[nodiscard]] QString accessible(QQuickItem* item, QAccessible::Text text) const {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
        return interface != nullptr ? interface->text(text) : QString();
    }
    // The row sees key presses only while it has focus. A fatal check in a helper leaves just the
    // helper, so the test itself goes on after a failure here.
    void focusMain() {
        part()->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(part()->hasActiveFocus());
    }

    QString identifier;
    testing::DisplayScopeWindow scope;
};

TEST(TaskListRowViewTest, TheButtonReadsTheWholeRowAndTheDueWarnsUntilCompleted) {
    TaskListRowViewData data = milk();
    RowScene scene(data);
    ASSERT_EQ(scene.identifier, QStringLiteral("app-shell-task-row-t1"));
    EXPECT_EQ(scene.accessible(scene.part(), QAccessible::Name),
              QStringLiteral("Overdue, Buy milk, Today 9:00, 2 comments"));
    // The meta items are made anew for each row value: look the due up each time.
    const auto dueColor = [&] {
        // Finds the text by what it displays and returns its colour beside the theme's warning
        // colour looked up from the same item, so both come from the same theme.
        QQuickItem* due = scene.part("-due");
        for (QQuickItem* child :
             due != nullptr ? due->findChildren<QQuickItem*>() : QList<QQuickItem*>()) {
            if (child->property("text").toString() == QStringLiteral("Today 9:00")) {
                return std::pair(child->property("color").value<QColor>(),
                                 testing::themeColor(child, "status.warning"));
            }
        }
        // When the text is missing both colours are invalid and therefore equal, which is why the
        // callers first assert that the first one is valid.
        return std::pair(QColor(), QColor());
    };
    ASSERT_EQ(scene.shown("-due"), 1);
    ASSERT_TRUE(dueColor().first.isValid());
    EXPECT_EQ(dueColor().first, dueColor().second);

    // The due keeps its signal tone, so the change of colour below comes from the completion
    // alone.
    data.completed = true;
    scene.setRow(data);
    ASSERT_TRUE(dueColor().first.isValid());
    EXPECT_EQ(dueColor().first, testing::themeColor(scene.part("-due"), "text.secondary"));

    // With the context gone the name has to begin at the title, with nothing left in front of it.
    data.accessibilityContext.reset();
    scene.setRow(data);
    EXPECT_TRUE(
        scene.accessible(scene.part(), QAccessible::Name).startsWith(QStringLiteral("Buy milk, ")));
    for (const char* part : {"-meta", "-due", "-comments"}) {
        EXPECT_EQ(scene.shown(part), 1) << part;
    }
}

TEST(TaskListRowViewTest, TheRingIsNamedForTheChangeAndReadsTheStateAsItsValue) {
    TaskListRowViewData data = milk("a b/ü");
    RowScene scene(data);
    ASSERT_EQ(scene.identifier, QStringLiteral("app-shell-task-row-a%20b%2F%C3%BC"));
    QQuickItem* ring = scene.part("-completion");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(scene.accessible(ring, QAccessible::Name),
              QStringLiteral("Mark “Buy milk” completed"));
    EXPECT_EQ(scene.accessible(ring, QAccessible::Description), QStringLiteral("Open"));

    // The ring item found earlier is read again after the new value arrives: it stays in place and
    // updates, unlike the meta items.
    data.completed = true;
    scene.setRow(data);
    EXPECT_EQ(scene.accessible(ring, QAccessible::Name),
              QStringLiteral("Mark “Buy milk” incomplete"));
    EXPECT_EQ(scene.accessible(ring, QAccessible::Description), QStringLiteral("Completed"));
    // Besides the texts, the ring reports itself as a checkable control, so assistive tools can
    // read the state without parsing words.
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(ring);
    ASSERT_NE(interface, nullptr);
    EXPECT_TRUE(interface->state().checkable);
    EXPECT_TRUE(interface->state().checked);
}

TEST(TaskListRowViewTest, TheRingTogglesOncePerClickAnywhereInItsSquareAndNeverWhileBusy) {
    TaskListRowViewData data = milk();
    // The row starts busy, so the first round of clicks and the key press must all be ignored
    // before the same input is repeated on an idle row.
    data.completionBusy = true;
    RowScene scene(data);
    QQuickItem* ring = scene.part("-completion");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->width(), 44);
    EXPECT_EQ(ring->height(), 44);
    EXPECT_DOUBLE_EQ(ring->opacity(), 0.52);
    const QPointF corner = ring->mapToScene(QPointF(0, 0));
    // One point just inside each corner and one in the centre show that the whole 44 by 44 square
    // takes the press, not only the drawn circle.
    const QPointF points[] = {{1, 1}, {43, 1}, {1, 43}, {43, 43}, {22, 22}};
    for (const QPointF& point : points) {
        testing::clickAt(scene.scope, corner + point);
    }
    // The keyboard is tried as well, since blocking the pointer alone would still let Space
    // through.
    ring->forceActiveFocus();
    scene.scope.window().pressKey(Qt::Key_Space);
    EXPECT_EQ(scene.count("toggles"), 0);

    data.completionBusy = false;
    scene.setRow(data);
    // The opacity may take time to return from 0.52 to 1, so the event loop runs until it does.
    EXPECT_TRUE(runtime::runUntil([&] { return ring->opacity() == 1; }));
    for (const QPointF& point : points) {
        testing::clickAt(scene.scope, corner + point);
    }
    // Five points give five toggles, one for each click. The zero opens show that a press on the
    // ring does not also reach the row beneath it.
    EXPECT_EQ(scene.count("toggles"), 5);
    EXPECT_EQ(scene.count("opens"), 0);
    EXPECT_FALSE(ring->property("completed").toBool()) << "the ring keeps the state it was given";
    ring->forceActiveFocus();
    scene.scope.window().pressKey(Qt::Key_Space);
    EXPECT_EQ(scene.count("toggles"), 6);
}

TEST(TaskListRowViewTest, SelectionModeSwapsTheRingForACheckmarkAndKeepsOnlyTheMoves) {
    // Passing true starts the row in selection mode and selected. More and delete stay offered by
    // the scene's defaults, so their absence below is the row's own choice.
    RowScene scene(milk(), 420, true);
    scene.set("earlier", true);
    scene.set("later", true);
    EXPECT_EQ(scene.shown("-completion"), 0);
    QQuickItem* checkmark = scene.part("-selection");
    ASSERT_NE(checkmark, nullptr);
    EXPECT_TRUE(checkmark->isVisible());
    EXPECT_EQ(checkmark->opacity(), 1);
    // The icon's source carries its colour as upper-case hex digits without the hash, so "#1a2b3c"
    // would be searched for as "1A2B3C".
    EXPECT_TRUE(checkmark->property("source").toString().contains(
        testing::themeColor(checkmark, "accent.default").name(QColor::HexRgb).mid(1).toUpper()));
    EXPECT_EQ(scene.accessible(scene.part(), QAccessible::Description),
              QStringLiteral("Move earlier: Alt+Up, Move later: Alt+Down"));
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(scene.part());
    EXPECT_TRUE(interface->state().selected);
    scene.focusMain();
    // Four shortcuts are pressed in a row and just Alt+Up may act; the counters for delete, more
    // and the context menu must stay at zero.
    scene.scope.window().pressKey(Qt::Key_Delete);
    scene.scope.window().pressKey(Qt::Key_Menu);
    scene.scope.window().pressKey(Qt::Key_Up, Qt::AltModifier);
    scene.scope.window().pressKey(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(scene.count("deletes"), 0);
    EXPECT_EQ(scene.count("mores"), 0);
    EXPECT_EQ(scene.count("contextMenus"), 0);
    EXPECT_EQ(scene.count("earlierMoves"), 1);
    testing::clickCentre(scene.scope, scene.part());
    EXPECT_EQ(scene.count("opens"), 1) << "a press toggles through open";

    // False still means selection mode, unlike an invalid value. The checkmark is therefore hidden
    // through its opacity and goes on taking up its space, so the title does not shift when the
    // selection changes.
    scene.set("selected", false);
    EXPECT_EQ(checkmark->opacity(), 0);
    EXPECT_TRUE(checkmark->isVisible()) << "it keeps its place";
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(scene.part())->state().selected);
}

TEST(TaskListRowViewTest, KeysOnTheFocusedRowRunTheActionsNormalModeOffers) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool moves;
        const char* counter;
        int expected;
    };
    // The Menu key asks for the context menu and Shift+F10 for more actions, and the paired rows
    // show that neither raises the other's signal or works without its modifier. The keypad
    // modifier is accepted for Delete because it only tells where the key sits, while Shift makes
    // it a different shortcut.
    const Case cases[] = {
        {"menu", Qt::Key_Menu, Qt::NoModifier, false, "contextMenus", 1},
        {"menu is no more", Qt::Key_Menu, Qt::NoModifier, false, "mores", 0},
        {"shift f10", Qt::Key_F10, Qt::ShiftModifier, false, "mores", 1},
        {"plain f10", Qt::Key_F10, Qt::NoModifier, false, "mores", 0},
        {"delete", Qt::Key_Delete, Qt::NoModifier, false, "deletes", 1},
        {"keypad delete", Qt::Key_Delete, Qt::KeypadModifier, false, "deletes", 1},
        {"shift delete", Qt::Key_Delete, Qt::ShiftModifier, false, "deletes", 0},
        {"alt up given", Qt::Key_Up, Qt::AltModifier, true, "earlierMoves", 1},
        {"alt up not given", Qt::Key_Up, Qt::AltModifier, false, "earlierMoves", 0},
        {"alt down given", Qt::Key_Down, Qt::AltModifier, true, "laterMoves", 1},
        {"plain down", Qt::Key_Down, Qt::NoModifier, true, "laterMoves", 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new scene for each case starts every counter at zero, so the expected numbers are
        // absolute.
        RowScene scene(milk());
        scene.set("earlier", each.moves);
        scene.set("later", each.moves);
        scene.focusMain();
        scene.scope.window().pressKey(each.key, each.modifiers);
        EXPECT_EQ(scene.count(each.counter), each.expected);
    }
    // A scene left at its defaults names more and delete but neither move, in line with what the
    // constructor offers.
    RowScene scene(milk());
    EXPECT_EQ(scene.accessible(scene.part(), QAccessible::Description),
              QStringLiteral("More actions: Shift+F10, Delete: Del"));
}

// A screen reader reads the row's description as what the row offers: each action it names is
// done by the shortcut it names, and no other action's shortcut does anything.
TEST(TaskListRowViewTest, TheDescriptionNamesOnlyWhatTheRowDoesAndTheShortcutThatDoesIt) {
    struct Case {
        const char* name;
        QVariant selected;
        bool more;
        bool moves;
        bool deletable;
        const char* description;
    };
    // The third row offers everything but is in selection mode, so its description must name the
    // moves alone. The last row offers nothing and must have an empty description, not bare
    // separators.
    const Case cases[] = {
        {"a list's row", QVariant(), true, true, true,
         "More actions: Shift+F10, Move earlier: Alt+Up, Move later: Alt+Down, Delete: Del"},
        {"a row that cannot move", QVariant(), true, false, true,
         "More actions: Shift+F10, Delete: Del"},
        {"selection mode", QVariant(false), true, true, true,
         "Move earlier: Alt+Up, Move later: Alt+Down"},
        {"a sample row given nothing", QVariant(), false, false, false, ""},
    };
    // Each action's title and the counter its signal adds to.
    const std::vector<std::pair<QString, const char*>> counters{
        {QStringLiteral("More actions"), "mores"},
        {QStringLiteral("Move earlier"), "earlierMoves"},
        {QStringLiteral("Move later"), "laterMoves"},
        {QStringLiteral("Delete"), "deletes"}};
    // Holds one shortcut for each of the four actions, whether or not the row under test names it.
    const std::vector<QKeyCombination> shortcuts{
        Qt::ShiftModifier | Qt::Key_F10, Qt::AltModifier | Qt::Key_Up,
        Qt::AltModifier | Qt::Key_Down, QKeyCombination(Qt::Key_Delete)};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        RowScene scene(milk(), 420, each.selected);
        scene.set("more", each.more);
        scene.set("earlier", each.moves);
        scene.set("later", each.moves);
        scene.set("deletable", each.deletable);
        const QString description = scene.accessible(scene.part(), QAccessible::Description);
        EXPECT_EQ(description, QString::fromUtf8(each.description));

        // What each named shortcut does.
        std::map<std::string, int> expected;
        // The description is taken apart the way it is put together: "More actions: Shift+F10,
        // Delete: Del" gives two parts, each a title and a shortcut. An empty description gives no
        // parts, so the loop body is skipped and the later round still checks that nothing acts.
        for (const QString& part : description.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QStringList named = part.split(QStringLiteral(": "));
            ASSERT_EQ(named.size(), 2) << part.toStdString();
            const auto counter =
                std::ranges::find(counters, named[0], &std::pair<QString, const char*>::first);
            ASSERT_NE(counter, counters.end()) << part.toStdString();
            // The shortcut is parsed back from the words a user would hear and then pressed, so a
            // description naming the wrong key fails even if the right key works.
            const QKeySequence keys = QKeySequence::fromString(named[1], QKeySequence::NativeText);
            ASSERT_EQ(keys.count(), 1) << part.toStdString();
            scene.focusMain();
            scene.scope.window().pressKey(keys[0].key(), keys[0].keyboardModifiers());
            expected[counter->second] += 1;
            // All four counters are compared after each press, so a shortcut that also set off a
            // second action would show. Reading a missing key from the map creates it as 0, which
            // is the expectation for an action not yet pressed.
            for (const auto& [title, name] : counters) {
                EXPECT_EQ(scene.count(name), expected[name]) << part.toStdString() << ": " << name;
            }
        }
        // Every action's shortcut once more: the named ones act again, the others never.
        for (const QKeyCombination shortcut : shortcuts) {
            scene.focusMain();
            scene.scope.window().pressKey(shortcut.key(), shortcut.keyboardModifiers());
        }
        for (const auto& [title, name] : counters) {
            // A named action has now run twice, so 1 becomes 2; one that was never named stays at
            // 0.
            expected[name] *= 2;
            EXPECT_EQ(scene.count(name), expected[name]) << "only what is named: " << name;
        }
    }
}

TEST(TaskListRowViewTest, MetaItemsDropFromTheEndAndTheFirstShowsAloneWhenNothingFits) {
    TaskListRowViewData data = milk();
    data.accessibilityContext.reset();
    data.subtask = TaskListRowSubtask{2, 5, std::nullopt};
    data.attachmentCount = 3;
    const std::vector<QString> parts{"-due", "-subtask", "-comments", "-attachments"};
    // The widths come from the fonts in use: measure the items at full width first.
    std::vector<double> ideal;
    double besideMeta = 0;
    {
        // The block closes this scene before the narrower ones are made. At 420 wide all four
        // items must fit, or the widths measured here would not describe the full set.
        RowScene wide(data, 420);
        for (const QString& part : parts) {
            ASSERT_EQ(wide.shown(part), 1) << part.toStdString();
            ideal.push_back(wide.part(part)->property("idealWidth").toDouble());
        }
        // This is what the row spends beside the meta line, on the ring and the margins for
        // instance, so a wanted meta width can be turned into a window width.
        besideMeta = 420 - wide.part("-meta")->width();
    }
    // Must equal the gap the row leaves between meta items, as the exact-fit cases are computed
    // from it.
    const double spacing = 8;
    const double firstTwo = ideal[0] + spacing + ideal[1];
    const double firstThree = firstTwo + spacing + ideal[2];
    struct Case {
        const char* name;
        double metaWidth;
        std::size_t shown;
    };
    // Each case sits on a limit or one unit below it. In the last one not even the first item
    // fits, yet one item is expected, cut to the width of the line.
    const Case cases[] = {
        {"first three exactly", firstThree, 3},
        {"just short of three", firstThree - 1, 2},
        {"first two exactly", firstTwo, 2},
        {"just short of the first", ideal[0] - 1, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Window widths are whole numbers. Rounding up keeps an exact fit from falling short by a
        // fraction, and a width one less still falls short: a need of 200.4 becomes 201, and 199.4
        // becomes 200.
        RowScene scene(data, static_cast<int>(std::ceil(besideMeta + each.metaWidth)));
        std::vector<QString> shown;
        for (const QString& part : parts) {
            if (scene.shown(part) == 1) {
                shown.push_back(part);
            }
        }
        // Comparing with the leading part of the list shows that items drop from the end and that
        // none in the middle is skipped.
        EXPECT_EQ(shown, std::vector<QString>(parts.begin(), parts.begin() + each.shown));
        EXPECT_LE(scene.part("-due")->width(), scene.part("-meta")->width())
            << "the first item is cut to the line";
    }

    data.subtask = TaskListRowSubtask{2, 5, std::nullopt};
    RowScene subtasks(data, 420);
    bool found = false;
    // The number is looked for among the descendants, as the subtask item is made of several
    // parts.
    for (QQuickItem* child : subtasks.part("-subtask")->findChildren<QQuickItem*>()) {
        found = found || child->property("text").toString() == QStringLiteral("2/5");
    }
    EXPECT_TRUE(found);
    data.subtask = TaskListRowSubtask{0, 0, std::nullopt};
    subtasks.setRow(data);
    EXPECT_EQ(subtasks.shown("-subtask"), 0);
}

TEST(TaskListRowViewTest, AssigneesComeFirstAsTouchingAvatarsAndAloneAsTheFirstAvatar) {
    TaskListRowViewData data = milk();
    // The three avatars cover an ordinary emoji, a blank one that has to fall back to a symbol,
    // and an image without a URL. Their numbers include one above the usual range of the other
    // tests and a negative one.
    data.assignees = {
        {domain::UserId{"u1"}, "Ana", {TaskListAvatarData::Emoji{"🦊", 1}}},
        {domain::UserId{"u2"}, "Ben", {TaskListAvatarData::Emoji{"  ", 5}}},
        {domain::UserId{"u3"}, "Cy", {TaskListAvatarData::Image{std::nullopt, -3}}},
    };
    RowScene wide(data, 420);
    ASSERT_EQ(wide.shown("-assignees"), 1);
    QQuickItem* first = wide.part("-assignee-u1");
    QQuickItem* second = wide.part("-assignee-u2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->width(), 20);
    EXPECT_EQ(first->height(), 20);
    // The distance between the left edges equals the width of one avatar, 20, which leaves no gap
    // and no overlap.
    EXPECT_EQ(second->mapToScene(QPointF(0, 0)).x() - first->mapToScene(QPointF(0, 0)).x(), 20)
        << "side by side without a gap";
    EXPECT_EQ(wide.shown("-assignee-u2-icon"), 1) << "a blank emoji shows the person symbol";
    // A frame is rendered before the grab so that the image holds the row as it now stands.
    wide.scope.window().renderFrame();
    const QImage frame = wide.scope.window().window().grabWindow();
    // The numbers 1 and 5 are expected to give the same surface colour, and -3 has to give a valid
    // colour too.
    const struct {
        const char* user;
        const char* path;
    } discs[] = {
        {"u1", "status.successSurface"}, {"u2", "status.successSurface"}, {"u3", "accent.subtle"}};
    for (const auto& disc : discs) {
        SCOPED_TRACE(disc.user);
        QQuickItem* avatar = wide.part(QStringLiteral("-assignee-") + QLatin1String(disc.user));
        // Inside the ring, clear of the symbol.
        const QPoint point = avatar->mapToScene(QPointF(3, 10)).toPoint();
        EXPECT_TRUE(near(frame.pixelColor(point), testing::themeColor(avatar, disc.path)));
    }

    // At 100 wide the group no longer fits, so the first avatar stands alone without the group
    // around it, and the due that would follow is gone.
    RowScene narrow(data, 100);
    EXPECT_EQ(narrow.shown("-assignees"), 0);
    EXPECT_EQ(narrow.shown("-assignee-u1"), 1);
    EXPECT_EQ(narrow.shown("-assignee-u2"), 0);
    EXPECT_EQ(narrow.shown("-due"), 0);
}

TEST(TaskListRowViewTest, ReduceMotionShowsACompletionAtOnceAndItsAbsenceAnimatesIt) {
    for (const bool reduce : {true, false}) {
        SCOPED_TRACE(reduce);
        TaskListRowViewData data = milk();
        RowScene scene(data, 420, QVariant(), QStringLiteral("standard"), reduce);
        QQuickItem* disc = scene.part("-completion-disc");
        QQuickItem* strike = scene.scope.item(QStringLiteral("title-strike"));
        ASSERT_NE(disc, nullptr);
        ASSERT_NE(strike, nullptr);
        // An open row has neither disc nor strike, which gives both branches below the same
        // starting point.
        EXPECT_EQ(disc->opacity(), 0);
        EXPECT_EQ(strike->width(), 0);

        data.completed = true;
        scene.setRow(data);

        // The event loop has not run since the new value was set. With reduced motion the final
        // state must therefore already be there.
        if (reduce) {
            EXPECT_EQ(disc->opacity(), 1);
            EXPECT_EQ(disc->scale(), 1);
            EXPECT_EQ(strike->width(), strike->parentItem()->width());
        } else {
            // Without reduced motion the first reading has to be short of the end, which shows
            // that the change is animated; then the loop runs until both the disc and the strike
            // have finished.
            EXPECT_LT(disc->opacity(), 1);
            EXPECT_LT(strike->width(), strike->parentItem()->width());
            EXPECT_TRUE(runtime::runUntil([&] {
                return disc->opacity() == 1 && strike->width() == strike->parentItem()->width();
            }));
        }
    }
}

TEST(TaskListRowViewTest, TheStrikeGrowsFromTheLeadingEdgeRightToLeft) {
    TaskListRowViewData data = milk();
    RowScene scene(data);
    // Relies on entry 2 of the look table being a right-to-left one, so reordering that table
    // would change what is tested here.
    scene.scope.setLook(testing::kSnapshotLooks[2]);
    QQuickItem* strike = scene.scope.item(QStringLiteral("title-strike"));
    ASSERT_NE(strike, nullptr);
    QQuickItem* title = strike->parentItem();

    data.completed = true;
    scene.setRow(data);

    // The strike has to be caught while it grows. Once it is as wide as the title, either
    // direction would satisfy the last check, hence the assertion that it is still narrower.
    ASSERT_TRUE(runtime::runUntil([&] { return strike->width() > 0; }));
    ASSERT_LT(strike->width(), title->width());
    // The right edge stays fixed as the width grows: on a title 100 wide, a strike of 30 starts at
    // x = 70. Growing from the left, it would start at 0.
    EXPECT_DOUBLE_EQ(strike->x() + strike->width(), title->width());
}

TEST(TaskListRowViewTest, TheTitleWrapsOnlyAtAccessibilitySizesAndTheMetaLineNever) {
    TaskListRowViewData data = milk();
    // Long enough not to fit on one line at a width of 220, even at the smallest size tried.
    data.title = "Buy milk, bread, eggs and a good strong coffee for the week";
    struct Case {
        DynamicTypeSize size;
        bool wraps;
    };
    const Case cases[] = {{DynamicTypeSize::xxxLarge, false},
                          {DynamicTypeSize::accessibility1, true},
                          {DynamicTypeSize::accessibility5, true}};
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.size));
        RowScene scene(data, 220);
        // The text size is set on the row's own environment, and a frame is then rendered so that
        // the line count is read from the new layout.
        scene.scope.envOf(QStringLiteral("row"))->setDynamicTypeSize(each.size);
        scene.scope.window().renderFrame();
        QQuickItem* title = scene.scope.item(QStringLiteral("title"));
        ASSERT_NE(title, nullptr);
        // Wrapping and truncation must be opposites: a title held to one line is cut short, and
        // one that may wrap is shown in full.
        EXPECT_EQ(title->property("lineCount").toInt() > 1, each.wraps);
        EXPECT_EQ(title->property("truncated").toBool(), !each.wraps);
        // Holds at the largest text size too, so the meta line must not grow to a second line as
        // the title does.
        EXPECT_LT(scene.part("-meta")->height(), 2 * 16) << "one line of meta";
    }
}

TEST(TaskListRowViewTest, EachKindOfRowInEachLook) {
    // Four values feed six rows. Open and completed are shown a second time in selection mode,
    // which is why each row gets its own identifier instead of one made from the task ID.
    TaskListRowViewData open = milk("open");
    open.pinned = true;
    open.assignees = {{domain::UserId{"u1"}, "Ana", {TaskListAvatarData::Emoji{"🦊", 1}}}};
    open.recurrence = "Every day";
    open.hasMemo = true;
    TaskListRowViewData completed = milk("completed");
    completed.completed = true;
    TaskListRowViewData older = milk("older");
    older.completed = true;
    older.title = "Renew the library card";
    older.due = TaskListRowDue{"Mon 3 Mar", TaskListRowDueTone::muted};
    TaskListRowViewData busy = milk("busy");
    busy.completionBusy = true;
    // The keys become properties of the root item, and the QML below reads them by these names.
    QVariantMap rows{{QStringLiteral("openRow"), rowValue(open)},
                     {QStringLiteral("completedRow"), rowValue(completed)},
                     {QStringLiteral("olderRow"), rowValue(older)},
                     {QStringLiteral("busyRow"), rowValue(busy)}};
    testing::DisplayScopeWindow scope;
    scope.show(QStringLiteral(
                   "Column { width: parent.width\n"
                   "  TaskListRowView { width: parent.width; row: root.openRow\n"
                   "    accessibilityIdentifier: \"open\" }\n"
                   "  TaskListRowView { width: parent.width; row: root.completedRow\n"
                   "    accessibilityIdentifier: \"completed\"; Env.reduceMotion: true }\n"
                   "  TaskListRowView { width: parent.width; row: root.olderRow\n"
                   "    accessibilityIdentifier: \"older\"; appearance: \"previousCompleted\" }\n"
                   "  TaskListRowView { width: parent.width; row: root.busyRow\n"
                   "    accessibilityIdentifier: \"busy\" }\n"
                   "  TaskListRowView { width: parent.width; row: root.openRow; selected: true\n"
                   "    accessibilityIdentifier: \"selected\" }\n"
                   "  TaskListRowView { width: parent.width; row: root.completedRow\n"
                   "    selected: false; accessibilityIdentifier: \"unselected\" } }"),
               rows, 420, 340);
    scope.snapshotEachLook(QStringLiteral("rows"));

    // The row with the most parts is also shown at 120 wide, where the meta line has little room
    // left.
    RowScene narrow(open, 120);
    narrow.scope.snapshotEachLook(QStringLiteral("narrow"));
}

}  // namespace
}  // namespace quorla::ui
