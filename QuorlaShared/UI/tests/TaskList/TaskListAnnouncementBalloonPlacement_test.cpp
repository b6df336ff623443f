/*
 * Checks how resolveBalloonPlacement turns the anchors of a button and of a content area into two
 * distances: from the button's centre to the trailing edge, and from the content's top down to the
 * button's bottom. Real items in a window carry an anchor view each, and the two anchors are then
 * resolved together. One test moves the button about and compares numbers. The other starts from a
 * placement that resolves, changes one thing and expects no placement.
 */
#include "UI/TaskList/TaskListAnnouncementBalloonPlacement.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Components/UIPresentationAnchorView.h"

namespace quorla::ui {
namespace task_list_announcement_balloon_placement_test {

// A 600 x 400 window whose content area starts 100 down and fills the rest; the 32 x 32 button,
// outside the content area, sits with its centre `centre` from the window's left and its top at
// `top`.
class BalloonPlacementScene {
public:
    BalloonPlacementScene(double centre, double top) {
        window = std::make_unique<QQuickWindow>();
        window->resize(600, 400);
        content = new QQuickItem(window->contentItem());
        content->setPosition({0, 100});
        content->setSize({600, 300});
        (new UIPresentationAnchorView(content))->setAnchor(&container);
        // A sibling of the content area, so hiding, clipping or moving it touches the button
        // alone.
        holder = new QQuickItem(window->contentItem());
        holder->setSize({600, 400});
        button = new QQuickItem(holder);
        button->setPosition({centre - 16, top});
        button->setSize({32, 32});
        (new UIPresentationAnchorView(button))->setAnchor(&anchor);
    }

    [[nodiscard]] std::optional<TaskListAnnouncementBalloonPlacement> resolve(
        bool rightToLeft = false) const {
        return resolveBalloonPlacement(anchor, container, rightToLeft);
    }

    // Both anchors are declared before the window, so they are destroyed after it and after the
    // views in it that were given their addresses.
    UIPresentationAnchor anchor;
    UIPresentationAnchor container;
    std::unique_ptr<QQuickWindow> window;
    // Goes first: the items stay the first window's.
    std::unique_ptr<QQuickWindow> other;
    QQuickItem* content = nullptr;
    QQuickItem* holder = nullptr;
    QQuickItem* button = nullptr;
};

using Placement = TaskListAnnouncementBalloonPlacement;

TEST(TaskListAnnouncementBalloonPlacementTest, MeasuredFromTheTrailingEdgeDownToTheButtonsBottom) {
    struct Case {
        const char* name;
        double centre;
        double top;
        bool rightToLeft;
        std::optional<Placement> placement;
    };
    // For the first case, 600 - 560 = 40 across and 108 + 32 - 100 = 40 down. A centre exactly on
    // an edge still counts, though half the button lies beyond it. In the last case the bottom, 20
    // + 32 = 52, is above the content's top at 100, and the distance stops at 0 instead of going
    // to -48.
    const std::vector<Case> cases{
        {"40 from the trailing edge", 560, 108, false, Placement{40, 40}},
        {"10 from the trailing edge", 590, 108, false, Placement{10, 40}},
        {"right to left, from the left edge", 560, 108, true, Placement{560, 40}},
        {"centre on the right edge", 600, 108, false, Placement{0, 40}},
        {"one point beyond the right edge", 601, 108, false, std::nullopt},
        {"centre on the left edge", 0, 108, false, Placement{600, 40}},
        {"one point beyond the left edge", -1, 108, false, std::nullopt},
        {"above the content area", 560, 20, false, Placement{40, 0}},
    };
    for (const Case& each : cases) {
        const BalloonPlacementScene scene(each.centre, each.top);
        EXPECT_EQ(scene.resolve(each.rightToLeft), each.placement) << each.name;
    }
}

TEST(TaskListAnnouncementBalloonPlacementTest, AButtonThatCannotBeSeenOrIsElsewhereHasNone) {
    const std::vector<std::pair<const char*, std::function<void(BalloonPlacementScene&)>>> cases{
        {"hidden", [](auto& scene) { scene.button->setVisible(false); }},
        {"an item around it hidden", [](auto& scene) { scene.holder->setVisible(false); }},
        {"scrolled out of a clipping item",
         [](auto& scene) {
             // The button starts at 544, 108, outside the 100 x 100 left to its holder; it is the
             // clip that makes this hide it.
             scene.holder->setClip(true);
             scene.holder->setSize({100, 100});
         }},
        {"outside the window", [](auto& scene) { scene.button->setY(500); }},
        {"no size",
         [](auto& scene) {
             scene.button->setSize({0, 0});
         }},
        {"in another window",
         [](auto& scene) {
             scene.other = std::make_unique<QQuickWindow>();
             scene.other->resize(600, 400);
             scene.holder->setParentItem(scene.other->contentItem());
         }},
        {"gone", [](auto& scene) { delete scene.button; }},
        {"a content area of no size", [](auto& scene) { scene.content->setHeight(0); }},
    };
    {
        // Proves that the untouched scene resolves, so each nullopt below comes from the change
        // made.
        const BalloonPlacementScene scene(560, 108);
        ASSERT_TRUE(scene.resolve().has_value()) << "placed as set up";
    }
    for (const auto& [name, change] : cases) {
        // A fresh scene for each case, as the changes are not undone and one of them deletes the
        // button.
        BalloonPlacementScene scene(560, 108);
        change(scene);
        EXPECT_EQ(scene.resolve(), std::nullopt) << name;
    }
}

}  // namespace task_list_announcement_balloon_placement_test
}  // namespace quorla::ui
