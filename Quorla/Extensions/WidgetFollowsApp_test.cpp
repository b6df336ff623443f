// The widget beside the running application, as a person has both on the desktop: what the app
// adds shows in the widget, what the widget completes shows in the app even with the server gone,
// the theme chosen in the app is the widget's at once, and once the user signs out of the app the
// widget shows nobody's tasks.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorla/Extensions/ExtensionsRun.h"
#include "Quorla/testing/VirtualDisplay.h"
#include "UI/Identifiers/IdentifierEncoding.h"
#include "UI/TaskWidgetContentView/TaskWidgetContentModel.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

// How soon one program shows what the other did.
constexpr int kFollowTimeout = 2000;

// Keeps only the titles of the widget's rows, so a comparison with a whole vector also fails on an
// extra, missing or repeated task.
std::vector<std::string> widgetTitles(const std::vector<ProbedItem>& items) {
    return shownTexts(items, ui::TaskWidgetContentModel::kRowIdentifierPrefix, "-title");
}

// The task rows' spoken labels in the app's list, which start with their titles.
bool appShowsTask(const std::vector<ProbedItem>& items, const std::string& title) {
    // The identifier narrows the search to the list's rows, and the spoken label is matched by its
    // start because more text may follow the title. A row's completion control shares the prefix,
    // but its label begins with "Mark", so it isn't taken for the task "Buy milk".
    for (const ProbedItem& item : items) {
        if (item.visible && item.id.starts_with("app-shell-task-row-") &&
            item.text.starts_with(title)) {
            return true;
        }
    }
    return false;
}

// Types into the list's title field and submits with Return. A failed ASSERT here leaves only this
// helper, not the test that called it, so each caller checks HasFatalFailure() straight
// afterwards.
void addTask(ProbedProgram& app, const std::string& title) {
    ASSERT_TRUE(app.click("app-shell-task-list-create-title"));
    ASSERT_TRUE(app.type(title, kExtensionsStartTimeout));
    ASSERT_TRUE(app.press("Return"));
}

// The order of the set-up matters: the widget is started for the app's first list, so the app has
// to be signed in and showing that list before there is anything to hand over. `app` and `widget`
// own nothing; they point at programs obtained from `run` and stay null until SetUp gets that far.
class WidgetFollowsAppTest : public ::testing::Test {
protected:
    // The app signed in and showing its first list, and the widget showing that list.
    void SetUp() override {
        run.signInWithApple("ann");
        app = &run.startApp().program();
        ASSERT_TRUE(showsTheTaskList(*app));
        AppList first;
        ASSERT_TRUE(run.waitForFirstList(*app, first));
        widget = &run.startWidget(first);
        ASSERT_TRUE(widget->waitForItem(ui::TaskWidgetContentModel::kHeaderTitleIdentifier,
                                        kExtensionsStartTimeout))
            << widget->errorOutput().toStdString();
    }

    ExtensionsRun run;
    ProbedProgram* app = nullptr;
    ProbedProgram* widget = nullptr;
};

TEST_F(WidgetFollowsAppTest, ATaskAddedInTheAppShowsInTheRunningWidget) {
    addTask(*app, "Buy milk");
    ASSERT_FALSE(HasFatalFailure());
    // Waits for the app's own row first, so the short wait below measures only how long the widget
    // takes to follow.
    ASSERT_TRUE(app->waitUntil([](const auto& items) { return appShowsTask(items, "Buy milk"); }));

    EXPECT_TRUE(widget->waitUntil(
        [](const auto& items) {
            return widgetTitles(items) == std::vector<std::string>{"Buy milk"};
        },
        kFollowTimeout))
        << widget->errorOutput().toStdString();
}

TEST_F(WidgetFollowsAppTest, ACompletionInTheWidgetShowsInTheAppWithTheServerStopped) {
    addTask(*app, "Water plants");
    ASSERT_FALSE(HasFatalFailure());
    // This is still preparation, hence the longer start timeout. The task must have reached the
    // widget while the server runs, or there would be nothing to complete once it has stopped.
    ASSERT_TRUE(widget->waitUntil(
        [](const auto& items) {
            return widgetTitles(items) == std::vector<std::string>{"Water plants"};
        },
        kExtensionsStartTimeout));
    // From here on neither program can learn of a change through the server, so a completion that
    // shows in the app must have come by a way on this computer.
    ASSERT_TRUE(run.stopServer());
    std::string completion;
    // The control's identifier has a part between the prefix and "-completion" that the test can't
    // know beforehand, so it is looked up among the items. The wait above saw exactly one titled
    // row, which leaves no doubt about whose control it is.
    for (const ProbedItem& item : widget->items()) {
        if (item.id.starts_with(ui::TaskWidgetContentModel::kRowIdentifierPrefix) &&
            item.id.ends_with("-completion")) {
            completion = item.id;
        }
    }
    ASSERT_FALSE(completion.empty());

    ASSERT_TRUE(widget->click(completion));

    // The list shows it completed, its ring offering to reopen it.
    EXPECT_TRUE(app->waitUntil(
        [](const auto& items) {
            // The label is compared whole, curly quotation marks included. An open task's control
            // would have the same identifier, so only the word "incomplete" tells that the
            // completion arrived.
            return std::ranges::any_of(items, [](const ProbedItem& item) {
                return item.visible && item.id.starts_with("app-shell-task-row-") &&
                       item.id.ends_with("-completion") &&
                       item.text == "Mark \u201cWater plants\u201d incomplete";
            });
        },
        kFollowTimeout))
        << shownScreen(*app) << " WIDGET " << shownScreen(*widget)
        << widget->errorOutput().toStdString();
    // The completed task must also leave the widget, which lists no titles once its only task is
    // done.
    EXPECT_TRUE(widget->waitUntil([](const auto& items) { return widgetTitles(items).empty(); }));
}

TEST_F(WidgetFollowsAppTest, AfterASignOutTheWidgetShowsTheSignedOutState) {
    addTask(*app, "Call mum");
    ASSERT_FALSE(HasFatalFailure());
    // Without a task on show before the sign-out, the empty list expected below would prove
    // nothing.
    ASSERT_TRUE(widget->waitUntil(
        [](const auto& items) {
            return widgetTitles(items) == std::vector<std::string>{"Call mum"};
        },
        kExtensionsStartTimeout));

    signOutOfTheApp(*app);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(widget->waitUntil(
        [](const auto& items) {
            // An empty list alone would also fit a widget that shows nothing at all, so the state
            // message has to be visible in the same look.
            return widgetTitles(items).empty() &&
                   std::ranges::any_of(items, [](const ProbedItem& item) {
                       return item.visible &&
                              item.id == ui::TaskWidgetContentModel::kStateMessageIdentifier;
                   });
        },
        kFollowTimeout))
        << widget->errorOutput().toStdString();
}

// The widget's canvas as the screen shows it: a point inside its window's edge that no content
// covers.
std::optional<ScreenPixel> widgetCanvas(const VirtualDisplay& display, const QString& window) {
    return display.windowPixel(window, 4, 4);
}

// Compares the sum of the channels with 384, an average of 128: 40, 40, 40 gives 120 and is dark,
// while 250, 250, 250 gives 750 and is not. A missing pixel counts as not dark, so a wait for
// darkness goes on instead of ending early.
bool isDark(const std::optional<ScreenPixel>& pixel) {
    return pixel && pixel->red + pixel->green + pixel->blue < 3 * 128;
}

std::string described(const std::optional<ScreenPixel>& pixel) {
    return pixel ? std::to_string(pixel->red) + "," + std::to_string(pixel->green) + "," +
                       std::to_string(pixel->blue)
                 : "no pixel";
}

// Stands apart from the fixture because colours can only be read from a screen, so the widget has
// to start on a virtual display. `display` is declared before `run` and therefore outlives it, and
// the programs end while their screen still exists.
TEST(WidgetFollowsAppThemeTest, TheRunningWidgetTurnsDarkWithinTwoSecondsOfTheAppsThemeChange) {
    const VirtualDisplay display;
    ExtensionsRun run;
    run.signInWithApple("ann");
    ProbedProgram& app = run.startApp().program();
    ASSERT_TRUE(showsTheTaskList(app));
    AppList first;
    ASSERT_TRUE(run.waitForFirstList(app, first));
    ProbedProgram& widget = run.startWidget(first, display.name());
    ASSERT_TRUE(widget.waitForItem(ui::TaskWidgetContentModel::kHeaderTitleIdentifier,
                                   kExtensionsStartTimeout))
        << widget.errorOutput().toStdString();
    std::optional<QString> window;
    // Ready means exactly one window of that name with a readable pixel. With none or two,
    // `window` is emptied again and the wait goes on, so the dereferences further down rely on
    // this assertion having passed.
    ASSERT_TRUE(widget.waitUntil(
        [&](const auto&) {
            const std::vector<QString> shown = display.shownWindowsNamed("Tasks");
            window = shown.size() == 1 ? std::optional(shown.front()) : std::nullopt;
            return window && widgetCanvas(display, *window).has_value();
        },
        kExtensionsStartTimeout))
        << widget.errorOutput().toStdString();
    // The widget must start out light, or the check at the end would pass without any change of
    // theme.
    ASSERT_FALSE(isDark(widgetCanvas(display, *window)))
        << described(widgetCanvas(display, *window));

    ASSERT_TRUE(app.click("app-shell-open-settings")) << shownScreen(app);
    ASSERT_TRUE(ui::testing::clickScrolledTo(app, "app-shell-settings-screen",
                                             "app-shell-open-settings-theme"))
        << shownScreen(app);
    ASSERT_TRUE(clickWhenShown(app, "app-shell-settings-theme")) << shownScreen(app);
    ASSERT_TRUE(clickWhenShown(app, "app-shell-settings-theme-dark")) << shownScreen(app);

    // The probed items aren't used here, since the test judges the theme by its colour; every look
    // reads the canvas pixel afresh.
    EXPECT_TRUE(widget.waitUntil(
        [&](const auto&) { return isDark(widgetCanvas(display, *window)); }, kFollowTimeout))
        << described(widgetCanvas(display, *window)) << widget.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
