// The task-row content screen: its editing rules by table, its model over the real display
// settings store with the store's callbacks recorded, and the screen offscreen, switched, moved
// by keys and dropped on by a real drag.
#include "UI/Settings/SettingsTaskRowDisplayModel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/QtQuickAttached.h"
#include "UI/Settings/TaskRowDisplayEditing.h"
#include "UI/testing/DisplaySettingsFixture.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace settings_task_row_display_test {

using firestore::TaskRowDisplayConfig;
using Item = firestore::TaskRowDisplayItem;
using Items = std::vector<Item>;
using Texts = std::vector<std::string>;

// The full default order, written out by hand so the tests do not take it from the code they
// check. It is the expected order for moves that change nothing, and the expected hidden list once
// all seven items are switched off.
const Items kTaskRowDefault{Item::assignee, Item::dueDate,  Item::recurrence, Item::description,
                            Item::subtask,  Item::comments, Item::attachments};

// Applies switches to a configuration whose rows were already moved. The hidden list must come
// back in default order whatever order the switches came in: attachments off and then assignee off
// gives {assignee, attachments}.
TEST(TaskRowDisplayEditingTest, SwitchesHideInDefaultOrderAndKeepTheOrder) {
    // The order names only two of the seven items and puts comments ahead of assignee, so a switch
    // that put the rows back to the default order would be noticed.
    const TaskRowDisplayConfig moved(Items{Item::comments, Item::assignee}, Items{});
    struct Case {
        const char* name;
        std::vector<std::pair<Item, bool>> switches;
        Items hidden;
    };
    const std::vector<Case> cases{
        {"due date off", {{Item::dueDate, false}}, {Item::dueDate}},
        {"off then on", {{Item::dueDate, false}, {Item::dueDate, true}}, {}},
        {"attachments then assignees",
         {{Item::attachments, false}, {Item::assignee, false}},
         {Item::assignee, Item::attachments}},
        {"on while shown", {{Item::subtask, true}}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Starts over from the moved configuration for each case, so an item hidden by one case
        // cannot carry into the next.
        TaskRowDisplayConfig config = moved;
        for (const auto& [item, on] : row.switches) {
            config = TaskRowDisplayEditing::toggled(config, item, on);
        }
        EXPECT_EQ(config.hiddenItems(), row.hidden);
        EXPECT_EQ(config.order(), moved.order());
    }
}

// The destination is a gap counted before the sources are taken out. Moving index 0 to gap 3 puts
// assignee in front of description, the old fourth item, so it ends at index 2. Gap 7 lies behind
// the last of the seven items.
TEST(TaskRowDisplayEditingTest, MovesAndDropsFollowTheInsertionRule) {
    // An empty order stands for the default one. The due date is hidden from the start, so each
    // move also shows that the hidden list is carried along.
    const TaskRowDisplayConfig hidingDue(Items{}, Items{Item::dueDate});
    struct MoveCase {
        const char* name;
        // Several sources move as one block and keep their relative order: {0, 2} to gap 7 leaves
        // assignee and then recurrence at the end. An index with no item behind it, such as 9,
        // leaves the order as it was.
        std::vector<std::size_t> sources;
        std::size_t destination;
        Items order;
    };
    const std::vector<MoveCase> moves{
        {"first before the fourth",
         {0},
         3,
         {Item::dueDate, Item::recurrence, Item::assignee, Item::description, Item::subtask,
          Item::comments, Item::attachments}},
        {"third to the top",
         {2},
         0,
         {Item::recurrence, Item::assignee, Item::dueDate, Item::description, Item::subtask,
          Item::comments, Item::attachments}},
        {"two to the end",
         {0, 2},
         7,
         {Item::dueDate, Item::description, Item::subtask, Item::comments, Item::attachments,
          Item::assignee, Item::recurrence}},
        {"onto its own place", {1}, 1, kTaskRowDefault},
        {"past the end is ignored", {9}, 0, kTaskRowDefault},
    };
    for (const MoveCase& row : moves) {
        SCOPED_TRACE(row.name);
        const TaskRowDisplayConfig config =
            TaskRowDisplayEditing::moved(hidingDue, row.sources, row.destination);
        EXPECT_EQ(config.order(), row.order);
        EXPECT_EQ(config.hiddenItems(), Items{Item::dueDate}) << "a moved item stays hidden";
    }

    // A drop names its target by item, not by gap, so the result depends on direction. Dragged
    // down, the item lands after the target: assignee on recurrence goes from index 0 to index 2.
    // Dragged up, it lands before it: recurrence on assignee goes to index 0.
    struct DropCase {
        const char* name;
        // The first text has to be an item's exact raw name; a label or a trailing space makes the
        // drop fail. When the first text does name an item, a second one has no effect.
        Texts texts;
        std::optional<Item> target;
        // No value means the drop is refused and yields no configuration at all, which differs
        // from yielding one with an unchanged order.
        std::optional<Items> order;
    };
    const std::vector<DropCase> drops{
        {"first on the third",
         {"assignee"},
         Item::recurrence,
         Items{Item::dueDate, Item::recurrence, Item::assignee, Item::description, Item::subtask,
               Item::comments, Item::attachments}},
        {"third on the first",
         {"recurrence", "ignored"},
         Item::assignee,
         Items{Item::recurrence, Item::assignee, Item::dueDate, Item::description, Item::subtask,
               Item::comments, Item::attachments}},
        {"on its own row", {"dueDate"}, Item::dueDate, std::nullopt},
        {"a label", {"Due date"}, Item::assignee, std::nullopt},
        {"a name with a space", {"dueDate "}, Item::assignee, std::nullopt},
        {"no text", {}, Item::assignee, std::nullopt},
        {"no target", {"dueDate"}, std::nullopt, std::nullopt},
    };
    for (const DropCase& row : drops) {
        SCOPED_TRACE(row.name);
        const std::optional<TaskRowDisplayConfig> config = TaskRowDisplayEditing::dropped(
            TaskRowDisplayConfig::defaultValue(), row.texts, row.target);
        // Stops the test when only one side has a value, since the comparison below dereferences
        // both.
        ASSERT_EQ(config.has_value(), row.order.has_value());
        if (config) {
            EXPECT_EQ(config->order(), *row.order);
        }
    }
    EXPECT_EQ(TaskRowDisplayEditing::reset(), TaskRowDisplayConfig::defaultValue());
}

// The raw names of the items the sample row would show.
std::vector<std::string> taskRowSampleItems(const SettingsTaskRowDisplayModel& model) {
    // Goes through the sample row's own meta items instead of the stored settings, so the tests
    // see what the preview would draw. Each entry is a map whose "item" value is the raw name.
    std::vector<std::string> items;
    for (const QVariant& each :
         model.sampleRow().metaItems(QStringLiteral("sample"), QStringLiteral("standard"))) {
        items.push_back(each.toMap().value(QStringLiteral("item")).toString().toStdString());
    }
    return items;
}

// The fixture base is built before the members, so makeStore() can run in a member initialiser.
// The store is declared ahead of the model because the model takes its pointer, and members are
// destroyed in reverse, so the model goes first.
class SettingsTaskRowDisplayModelTest : public ::testing::Test,
                                        protected testing::DisplaySettingsFixture {
protected:
    // From here on the store's change callbacks add a line of text to `calls`, which lets the
    // tests tell a stored edit from a refused one.
    void SetUp() override { recordCallbacks(*store); }

    std::unique_ptr<DisplaySettingsStore> store = makeStore();
    SettingsTaskRowDisplayModel model{store.get()};
};

TEST_F(SettingsTaskRowDisplayModelTest, ANewInstallationShowsEveryItemOnAndTheSampleHasThemAll) {
    const QVariantList rows = model.rows();
    // Fatal on a mismatch, because rows are read by fixed index further down.
    ASSERT_EQ(rows.size(), 7);
    std::vector<std::string> identifiers;
    for (const QVariant& row : rows) {
        EXPECT_TRUE(row.toMap().value(QStringLiteral("on")).toBool());
        identifiers.push_back(
            row.toMap().value(QStringLiteral("identifier")).toString().toStdString());
    }
    // The identifier is a fixed prefix plus the raw name. The screen tests build the same string
    // to find a row.
    EXPECT_EQ(identifiers.at(1), "app-shell-settings-task-row-display-dueDate");
    // Row 3 is the description item, whose label is worded differently from its raw name. Labels
    // are therefore no use as keys for toggling or dropping.
    EXPECT_EQ(rows.at(3).toMap().value(QStringLiteral("label")), QStringLiteral("Note indicator"));
    EXPECT_EQ(taskRowSampleItems(model), (Texts{"assignee", "dueDate", "recurrence", "description",
                                                "subtask", "comments", "attachments"}));
    // Meta entries follow the item order, so index 1 is the due date and index 2 the recurrence.
    const QVariantList meta =
        model.sampleRow().metaItems(QStringLiteral("sample"), QStringLiteral("standard"));
    EXPECT_EQ(meta.at(1).toMap().value(QStringLiteral("text")), QStringLiteral("Today 09:00"));
    EXPECT_EQ(meta.at(2).toMap().value(QStringLiteral("text")).toString().toStdString(),
              "Every week Mon 9:00");
    EXPECT_EQ(model.sampleRow().title(), QStringLiteral("Plan the week"));
}

TEST_F(SettingsTaskRowDisplayModelTest, EveryEditStoresAConfigurationAndRefusedDropsStoreNothing) {
    model.toggle(QStringLiteral("dueDate"), false);
    EXPECT_EQ(store->taskRowDisplaySettings().hiddenItems(), Items{Item::dueDate});
    // One toggle gives exactly one callback, and its text carries the number of hidden items after
    // the edit.
    EXPECT_EQ(calls, Texts{"rows 1 hidden"});
    EXPECT_EQ(std::ranges::count(taskRowSampleItems(model), std::string("dueDate")), 0);
    model.toggle(QStringLiteral("dueDate"), true);
    EXPECT_TRUE(store->taskRowDisplaySettings().hiddenItems().empty());

    // Emptied here so that the check after the refused edits covers those edits alone.
    calls.clear();
    EXPECT_FALSE(model.drop({QStringLiteral("dueDate")}, QStringLiteral("dueDate")));
    EXPECT_FALSE(model.drop({QStringLiteral("Due date")}, QStringLiteral("assignee")));
    EXPECT_FALSE(model.drop({}, QStringLiteral("assignee")));
    // Raw names are matched with their case, so this one names no item and the toggle is dropped.
    model.toggle(QStringLiteral("DueDate"), false);
    // Assignee is already first and attachments already last, so both steps would leave the list.
    // They are ignored without a store, not stored as an unchanged order.
    model.moveBy(QStringLiteral("assignee"), -1);
    model.moveBy(QStringLiteral("attachments"), 1);
    EXPECT_TRUE(calls.empty()) << "nothing was stored";
    EXPECT_EQ(store->taskRowDisplaySettings(), TaskRowDisplayConfig::defaultValue());

    // The drop gives dueDate, recurrence, assignee and so on; the step up then swaps assignee with
    // recurrence, which leaves it at index 1 behind dueDate.
    EXPECT_TRUE(model.drop({QStringLiteral("assignee")}, QStringLiteral("recurrence")));
    model.moveBy(QStringLiteral("assignee"), -1);
    EXPECT_EQ(store->taskRowDisplaySettings().order().front(), Item::dueDate);
    EXPECT_EQ(store->taskRowDisplaySettings().order().at(1), Item::assignee);

    calls.clear();
    // Reset differs from the refused edits above: it stores and reports even when the settings
    // already equal the default, so two resets give two callbacks.
    model.reset();
    model.reset();
    EXPECT_EQ(store->taskRowDisplaySettings(), TaskRowDisplayConfig::defaultValue());
    EXPECT_EQ(calls, (Texts{"rows 0 hidden", "rows 0 hidden"})) << "the default is stored again";

    // Switches the items off one at a time. With the last one gone the sample row must have no
    // meta items at all, and the hidden list equals the default order.
    for (const Item item : kTaskRowDefault) {
        model.toggle(QString::fromUtf8(domain::toRawValue(item).data()), false);
    }
    EXPECT_EQ(store->taskRowDisplaySettings().hiddenItems(), kTaskRowDefault);
    EXPECT_TRUE(taskRowSampleItems(model).empty());
}

// The screen 700 × 1000 (the sample row has room for every item) with an item that drags a text
// inside the window, as a row does.
class SettingsTaskRowDisplayScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The look is set before the screen is created, so the QML starts out in English and
        // light.
        scope.setLook({"en", l10n::AppLocale::en, design_tokens::ThemeColorScheme::light});
        model = std::make_unique<SettingsTaskRowDisplayModel>(&scope.store());
        // The snippet reads the model as `root.model`, so the key in the property map must keep
        // that name. The small rectangle stands in for a dragged row: it carries its text in
        // `dragText` and offers the key "text/plain".
        scope.show(
            QStringLiteral("Item { anchors.fill: parent\n"
                           "SettingsTaskRowDisplayScreen { objectName: \"screen\"; anchors.fill: "
                           "parent; model: root.model }\n"
                           "Rectangle { objectName: \"dragged\"; width: 8; height: 8; color: "
                           "\"transparent\"; property string dragText; Drag.keys: "
                           "[\"text/plain\"] } }"),
            {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 700, 1000);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // screen being there.
        ASSERT_NE(scope.item(QStringLiteral("screen")), nullptr);
    }

    [[nodiscard]] QQuickItem* find(const QString& identifier) const {
        // Renders first, so the search and any geometry read from the result reflect the latest
        // model state.
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    [[nodiscard]] static QString row(const char* item) {
        return QStringLiteral("app-shell-settings-task-row-display-") + QLatin1String(item);
    }
    void click(const QString& identifier) {
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), identifier);
        runtime::runUntilIdle();
    }
    // Drags `text` over the centre of `item`'s row and drops it there.
    void dropOn(const char* text, const char* item) {
        QQuickItem* target = find(row(item));
        QQuickItem* dragged = scope.item(QStringLiteral("dragged"));
        ASSERT_NE(target, nullptr);
        QObject* drag = nullptr;
        // The attached Drag object is a child of the item, and its class is private to Qt Quick.
        // It is therefore found by class name and driven through properties and invokable methods.
        for (QObject* child : dragged->children()) {
            if (child->inherits("QQuickDragAttached")) {
                drag = child;
            }
        }
        ASSERT_NE(drag, nullptr);
        // The text is set before the drag starts, so it is there whenever the row under the drag
        // reads it.
        dragged->setProperty("dragText", QString::fromUtf8(text));
        // The drag has to be active before the item moves, because only an active drag turns a
        // change of position into drag events.
        drag->setProperty("active", true);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        // setPosition() works in the parent's coordinates, so the scene point is mapped back. The
        // event loop then runs so that the row has seen the drag arrive before the drop is sent.
        dragged->setPosition(dragged->parentItem()->mapFromScene(centre));
        runtime::runUntilIdle();
        QMetaObject::invokeMethod(drag, "drop");
        runtime::runUntilIdle();
    }
    // Reads the order from the store, so a passing check means the edit was saved and not just
    // shown.
    [[nodiscard]] Items order() { return scope.store().taskRowDisplaySettings().order(); }

    // Declared before the scope and so destroyed after it: the window's bindings can read the
    // model until the window is gone.
    std::unique_ptr<SettingsTaskRowDisplayModel> model;
    testing::DisplayScopeWindow scope;
};

TEST_F(SettingsTaskRowDisplayScreenTest, TurningAnItemOffDimsItsLabelAndDropsItFromTheSample) {
    const QString preview = QStringLiteral("app-shell-settings-task-row-display-preview");
    ASSERT_EQ(testing::shownCount(scope.window(), preview), 1);
    EXPECT_EQ(testing::shownCount(scope.window(), preview + QStringLiteral("-due")), 1);
    scope.snapshotEachLook(QStringLiteral("task-row-display-default"));

    click(row("dueDate"));
    EXPECT_EQ(scope.store().taskRowDisplaySettings().hiddenItems(), Items{Item::dueDate});
    QQuickItem* label = find(row("dueDate") + QStringLiteral("-label"));
    ASSERT_NE(label, nullptr);
    // Waits for the dimmed opacity of 0.3, since a change of opacity may take several frames. The
    // tolerance allows for 0.3 having no exact binary form.
    ASSERT_TRUE(runtime::runUntil([label] { return std::abs(label->opacity() - 0.3) < 1e-6; }));
    EXPECT_FALSE(find(row("dueDate"))->property("checked").toBool());
    EXPECT_EQ(testing::shownCount(scope.window(), preview + QStringLiteral("-due")), 0);
    // A second item goes off before the snapshot, so the picture shows more than one dimmed row.
    click(row("attachments"));
    scope.window().snapshot(QStringLiteral("task-row-display-items-off"));

    click(QStringLiteral("app-shell-settings-task-row-display-reset"));
    EXPECT_EQ(scope.store().taskRowDisplaySettings(), TaskRowDisplayConfig::defaultValue());
    // Uses the label found before the reset, so the same item has to return to full opacity. The
    // value 1 is exact and needs no tolerance.
    ASSERT_TRUE(runtime::runUntil([label] { return label->opacity() == 1; }));
}

TEST_F(SettingsTaskRowDisplayScreenTest, ATextDroppedOnARowMovesItsItemAndAltArrowsMoveByOne) {
    int stored = 0;
    // The callback captures a local by reference, so it is taken off the store at the end of the
    // test, before that local goes out of scope.
    scope.store().onTaskRowDisplayChange = [&stored](const TaskRowDisplayConfig&) { ++stored; };
    dropOn("assignee", "recurrence");
    EXPECT_EQ(order(), (Items{Item::dueDate, Item::recurrence, Item::assignee, Item::description,
                              Item::subtask, Item::comments, Item::attachments}));

    // A text that names no item, and the item on its own row, change nothing.
    const Items before = order();
    dropOn("Due date", "assignee");
    EXPECT_EQ(order(), before);
    dropOn("dueDate ", "assignee");
    EXPECT_EQ(order(), before);
    dropOn("recurrence", "recurrence");
    EXPECT_EQ(order(), before);
    EXPECT_EQ(stored, 1) << "only the first drop was stored";

    // Attachments is last at index 6, with comments above it at 5. One Alt+Up swaps the two and
    // stores once more, which brings the count to 2.
    QQuickItem* toggle = find(row("attachments"));
    ASSERT_NE(toggle, nullptr);
    // Key events go to the item with active focus, so the row's switch must hold it before the key
    // is sent.
    toggle->forceActiveFocus();
    QTest::keyClick(&scope.window().window(), Qt::Key_Up, Qt::AltModifier);
    runtime::runUntilIdle();
    EXPECT_EQ(order().at(5), Item::attachments);
    EXPECT_EQ(order().at(6), Item::comments);
    EXPECT_EQ(stored, 2);
    scope.store().onTaskRowDisplayChange = nullptr;
}

}  // namespace settings_task_row_display_test
}  // namespace quorla::ui
