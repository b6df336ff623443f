/*
 * Lays out task rows of different heights in a test scene and checks that no two of them cover
 * each other. rows() and inputs() turn a few ids into the input of either a list page or Today,
 * and a scene takes that input at construction and again through setInputs(). The event loop then
 * runs until shows() finds the expected rows in order and at rest, because rectangles read during
 * a move would say nothing about the final layout. rowRectangles() reads the places of the settled
 * rows and expectNoRowOverlaps() compares them pair by pair.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QRectF>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskList/TaskListPageModel.h"
#include "UI/testing/TaskList/TaskListPageRows.h"
#include "UI/testing/TaskList/TaskListPageScene.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace page_row_heights_test {

using testing::pageRow;
using testing::TaskListPageScene;

// Rows of one line (a title alone) and, at `tall`, one of two (a title over its due).
std::vector<TaskListRow> rows(const std::vector<std::string>& ids, const std::string& tall) {
    std::vector<TaskListRow> made;
    for (const std::string& id : ids) {
        TaskListRowViewData row = pageRow(id);
        // An empty `tall` matches none of the ids used here, so rows(ids, "") gives rows without a
        // due.
        if (id == tall) {
            row.due = TaskListRowDue{.text = "Fri 01/01/2027", .tone = TaskListRowDueTone::muted};
        }
        made.emplace_back(std::move(row));
    }
    return made;
}

// Puts the rows where the chosen page reads them: in a section of Today, or in the page entry of
// list A. List A is marked selected exactly when Today is not, so one of the two is current.
TaskListScreenInputs inputs(bool today, std::vector<TaskListRow> shown) {
    TaskListScreenInputs made;
    made.lists = {{"A", "Home", !today}};
    made.todaySelected = today;
    if (today) {
        made.sections = {{"today", "Today", std::move(shown)}};
    } else {
        made.listPages[domain::ListId{"A"}] = testing::listPage(std::move(shown));
    }
    return made;
}

// Whether the page shows the rows of exactly `ids` (Today's heading aside) and they stand still.
bool shows(const TaskListPageScene& scene, const std::vector<std::string>& ids) {
    std::vector<std::string> expected;
    for (const std::string& id : ids) {
        expected.push_back("app-shell-task-row-" + id + "-swipeable");
    }
    // Without a list there is nothing to compare yet; false lets runUntil() go on waiting.
    if (scene.list() == nullptr) {
        return false;
    }
    std::vector<std::string> rowsShown;
    for (const std::string& name : TaskListPageScene::shownElements(scene.list())) {
        if (name.starts_with("app-shell-task-row-")) {
            rowsShown.push_back(name);
        }
    }
    // The comparison keeps order, so the right rows in the wrong places do not pass, nor does a
    // row too many.
    return rowsShown == expected && scene.settled();
}

// The delegates' places, for a failure's message.
std::string layout(const TaskListPageScene& scene) {
    std::string text;
    if (scene.list() == nullptr) {
        return text;
    }
    for (const QQuickItem* child :
         scene.list()->property("contentItem").value<QQuickItem*>()->childItems()) {
        // Only visible children with a `kind` are listed; the content item may hold others that
        // are not elements of the page.
        if (child->isVisible() && child->property("kind").isValid()) {
            text += " [y " + std::to_string(child->y()) + ", height " +
                    std::to_string(child->height()) + "]";
        }
    }
    return text;
}

// Each shown row's rectangle in the scene, top to bottom.
std::vector<std::pair<std::string, QRectF>> rowRectangles(const TaskListPageScene& scene,
                                                          const std::vector<std::string>& ids) {
    std::vector<std::pair<std::string, QRectF>> found;
    for (const std::string& id : ids) {
        QQuickItem* row = TaskListPageScene::findItem(
            scene.scope.window().root(),
            QString::fromStdString("app-shell-task-row-" + id + "-swipeable"));
        // A missing or hidden row is left out, so the result can be shorter than `ids`; callers
        // check its size before they index it.
        if (row != nullptr && row->isVisible()) {
            found.emplace_back(id, row->mapRectToScene(QRectF(0, 0, row->width(), row->height())));
        }
    }
    return found;
}

void expectNoRowOverlaps(const TaskListPageScene& scene, const std::vector<std::string>& ids) {
    const auto rectangles = rowRectangles(scene, ids);
    // A row left out would let the pairs below pass for want of a rectangle.
    ASSERT_EQ(rectangles.size(), ids.size());
    for (std::size_t first = 0; first < rectangles.size(); ++first) {
        for (std::size_t second = first + 1; second < rectangles.size(); ++second) {
            // Rows that only touch pass, as their intersection is empty: one ending at y 60 and
            // the next starting there share 0 px.
            const QRectF overlap = rectangles[first].second.intersected(rectangles[second].second);
            EXPECT_TRUE(overlap.isEmpty())
                << rectangles[first].first << " and " << rectangles[second].first << " share "
                << overlap.height() << " px";
        }
    }
}

TEST(TaskListPageRowHeightsTest, ATallRowAddedOrMovedNeverLiesOverItsNeighbours) {
    struct Case {
        const char* name;
        bool today;
        bool reduceMotion;
    };
    const Case cases[] = {
        {"a list page, rows in motion", false, false},
        {"a list page under reduced motion", false, true},
        {"Today", true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TaskListPageScene scene(inputs(each.today, rows({"A", "B", "C"}, "")), 600, 760,
                                each.reduceMotion);
        ASSERT_TRUE(runtime::runUntil([&] { return shows(scene, {"A", "B", "C"}); }));
        // Measured while A has a title alone, as the height to hold N's two lines against.
        const double shortHeight =
            scene.scope.item(QStringLiteral("app-shell-task-row-A-swipeable"))->height();

        scene.setInputs(inputs(each.today, rows({"N", "A", "B", "C"}, "N")));

        ASSERT_TRUE(runtime::runUntil([&] {
            return shows(scene, {"N", "A", "B", "C"});
        })) << layout(scene);
        expectNoRowOverlaps(scene, {"N", "A", "B", "C"});
        EXPECT_GT(scene.scope.item(QStringLiteral("app-shell-task-row-N-swipeable"))->height(),
                  shortHeight)
            << "the due is a second line";

        scene.setInputs(inputs(each.today, rows({"A", "B", "N", "C"}, "N")));

        ASSERT_TRUE(runtime::runUntil([&] {
            return shows(scene, {"A", "B", "N", "C"});
        })) << layout(scene);
        expectNoRowOverlaps(scene, {"A", "B", "N", "C"});
        // The rectangles come in the order of the ids, so index 1 is B and index 2 is N.
        const auto after = rowRectangles(scene, {"A", "B", "N", "C"});
        ASSERT_EQ(after.size(), 4U);
        EXPECT_LT(after[1].second.top(), after[2].second.top()) << "N moved below B";
        // The moved rows are pictured in one of the three cases, the one without motion.
        if (each.reduceMotion) {
            scene.scope.snapshotEachLook(QStringLiteral("moved"), {},
                                         testing::kSnapshotLooksWithGerman);
        }
    }
}

// As a task typed with a due is made: created first, its due a moment later, in place.
TEST(TaskListPageRowHeightsTest, ARowThatGainsASecondLineInPlacePushesTheNextOnesDown) {
    struct Case {
        const char* name;
        bool today;
        bool reduceMotion;
    };
    const Case cases[] = {
        {"a list page, rows in motion", false, false},
        {"a list page under reduced motion", false, true},
        {"Today", true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TaskListPageScene scene(inputs(each.today, rows({"A", "B"}, "")), 600, 760,
                                each.reduceMotion);
        ASSERT_TRUE(runtime::runUntil([&] { return shows(scene, {"A", "B"}); }));
        scene.setInputs(inputs(each.today, rows({"N", "A", "B"}, "")));
        // The due comes while the rows below still make room for the new one.
        scene.scope.window().renderFrame();
        scene.setInputs(inputs(each.today, rows({"N", "A", "B"}, "N")));

        // The wait also asks that N end no lower than A's top, with the size checked before the
        // indexes are used.
        ASSERT_TRUE(runtime::runUntil([&] {
            const auto placed = rowRectangles(scene, {"N", "A"});
            return shows(scene, {"N", "A", "B"}) && placed.size() == 2 &&
                   placed[0].second.bottom() <= placed[1].second.top();
        })) << layout(scene);
        expectNoRowOverlaps(scene, {"N", "A", "B"});
    }
}

}  // namespace page_row_heights_test
}  // namespace quorla::ui
