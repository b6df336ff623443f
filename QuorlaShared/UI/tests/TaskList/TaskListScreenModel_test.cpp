/*
 * Tests the screen model and the tab logic under it: which tab is shown, how many columns fit and
 * how wide they are, when columns scroll, and what reaches the host. State enters through
 * setInputs and through setters for width, direction, keyboard and measured frames; it leaves as
 * property values, signals and host callbacks. Tests compare these with what ScreenHost recorded,
 * and many count signals to show that an unchanged value stays quiet. Layout reports wait for
 * appeared(), and deferred scrolls and navigation need the event loop to run.
 */
#include "UI/TaskList/TaskListScreenModel.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QQmlEngine>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskListLayoutLogic.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListScreenTabLogic.h"

namespace quorla::ui {
namespace {

// The screen's host: lists as given, every report counted.
struct ScreenHost {
    // These lists grow over a whole test and are never cleared, so an expected value is the full
    // history up to that point, not the latest report.
    std::vector<std::string> selectedLists;
    int todaySelections = 0;
    std::vector<bool> columnLayouts;
    // "list:A visible", "today hidden", ...
    std::vector<std::string> visibility;
    std::vector<app_logic::Route> routes;

    // The callbacks hold a pointer to this host, so it has to outlive the model that gets them.
    // Inputs from a second ScreenHost redirect later reports to that one.
    TaskListScreenInputs inputs(std::vector<TaskListChoice> lists, bool todaySelected = false) {
        TaskListScreenInputs made;
        made.lists = std::move(lists);
        made.todaySelected = todaySelected;
        made.onSelectList = [this](const std::string& id) { selectedLists.push_back(id); };
        made.onSelectToday = [this] { ++todaySelections; };
        made.onColumnLayoutChange = [this](bool usesColumns) {
            columnLayouts.push_back(usesColumns);
        };
        made.onColumnVisibilityChange = [this](const TaskListTab& tab, bool visible) {
            visibility.push_back(tab.key() + (visible ? " visible" : " hidden"));
        };
        made.onNavigate = [this](const app_logic::Route& route) { routes.push_back(route); };
        return made;
    }
    // The clock is created here and not handed out, so a test can't advance it. What these tests
    // wait for comes from the event loop alone.
    std::unique_ptr<TaskListScreenModel> model(TaskListScreenInputs made) {
        return std::make_unique<TaskListScreenModel>(std::move(made),
                                                     std::make_shared<runtime::FakeClock>());
    }
};

// B is the last of the three tabs today, A, B, so a test that starts from this list begins at an
// end of the strip, with a neighbour on one side.
const std::vector<TaskListChoice> kListsBSelected{{"A", "Home", false}, {"B", "Work", true}};

// Today is both the explicit choice, which beats a selected list, and the fallback when no list is
// selected. If several lists claim to be selected, the first in order counts.
TEST(TaskListScreenTabLogicTest, TheCurrentTabIsTodayUnlessAListIsSelected) {
    struct Case {
        const char* name;
        bool todaySelected;
        std::vector<TaskListChoice> lists;
        TaskListTab expected;
    };
    const Case cases[] = {
        {"nothing selected", false, {{"A", "Home", false}}, TaskListTab::today()},
        {"a list selected",
         false,
         {{"A", "Home", true}, {"B", "Work", false}},
         TaskListTab::list("A")},
        {"the first selected list",
         false,
         {{"A", "Home", true}, {"B", "Work", true}},
         TaskListTab::list("A")},
        {"today wins", true, {{"A", "Home", true}}, TaskListTab::today()},
        {"no lists", false, {}, TaskListTab::today()},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(TaskListScreenTabLogic::currentTab(each.todaySelected, each.lists),
                  each.expected);
    }
    // Today leads the strip and the lists follow in the host's order.
    EXPECT_EQ(TaskListScreenTabLogic::tabs(kListsBSelected),
              (std::vector{TaskListTab::today(), TaskListTab::list("A"), TaskListTab::list("B")}));
}

// Right-to-left flips the sign of the offset. From B at index 2, a step of +1 leads to index 3 and
// so nowhere; mirrored, the same +1 becomes -1 and leads to A at index 1. A shown tab that isn't
// in the strip has no position, hence no neighbour.
TEST(TaskListScreenTabLogicTest, ANeighbourIsOneStepAwayWithoutWrappingAndMirroredRightToLeft) {
    const std::vector<TaskListTab> tabs{TaskListTab::today(), TaskListTab::list("A"),
                                        TaskListTab::list("B")};
    struct Case {
        const char* name;
        TaskListTab shown;
        int offset;
        bool mirrored;
        std::optional<TaskListTab> expected;
    };
    const Case cases[] = {
        {"right at the last", TaskListTab::list("B"), +1, false, std::nullopt},
        {"left at the last", TaskListTab::list("B"), -1, false, TaskListTab::list("A")},
        {"mirrored left at the last", TaskListTab::list("B"), -1, true, std::nullopt},
        {"mirrored right at the last", TaskListTab::list("B"), +1, true, TaskListTab::list("A")},
        {"left at today", TaskListTab::today(), -1, false, std::nullopt},
        {"right at today", TaskListTab::today(), +1, false, TaskListTab::list("A")},
        {"a tab that is gone", TaskListTab::list("C"), -1, false, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(TaskListScreenTabLogic::adjacentTab(tabs, each.shown, each.offset, each.mirrored),
                  each.expected);
    }
}

TEST(TaskListScreenModelTest, SelectingATabRenewsTheScrollRequestAndReportsOnlyANewOfferedTab) {
    ScreenHost host;
    auto model = host.model(host.inputs(kListsBSelected));
    model->appeared();
    ASSERT_EQ(model->shownTab(), TaskListTab::list("B"));
    QSignalSpy tabs(model.get(), &TaskListScreenModel::tabsChanged);

    struct Step {
        const char* name;
        TaskListTab tab;
        std::vector<std::string> reported;
        TaskListTab shown;
    };
    // The steps build on each other in one model, so "reported" repeats "A" without a second
    // report having been made.
    const Step steps[] = {
        {"list A", TaskListTab::list("A"), {"A"}, TaskListTab::list("A")},
        {"A again", TaskListTab::list("A"), {"A"}, TaskListTab::list("A")},
        {"a removed list", TaskListTab::list("Z"), {"A"}, TaskListTab::list("A")},
        {"today", TaskListTab::today(), {"A"}, TaskListTab::today()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Read anew before each step, as the request only has to differ from the one just before
        // it. That makes selecting the shown tab again bring its column back into view.
        const QString request = model->columnScrollRequest();

        model->selectTab(QString::fromStdString(step.tab.key()));

        EXPECT_NE(model->columnScrollRequest(), request) << "renewed every time";
        EXPECT_EQ(host.selectedLists, step.reported);
        EXPECT_EQ(model->shownTab(), step.shown);
    }
    EXPECT_EQ(host.todaySelections, 1);
    EXPECT_EQ(tabs.count(), 2) << "only the two real changes";
}

// The model compares the host's current tab with the host's previous one, not with the tab on
// screen. With B reported twice, the user's A survives; once the host moves from B to C, C takes
// over.
TEST(TaskListScreenModelTest, TheUsersTabStaysShownUntilTheHostsCurrentTabChanges) {
    ScreenHost host;
    auto model = host.model(host.inputs(kListsBSelected));
    model->appeared();

    model->selectTab(TaskListTab::list("A"));
    model->setInputs(host.inputs(kListsBSelected));
    EXPECT_EQ(model->shownTab(), TaskListTab::list("A")) << "B is still reported, unchanged";

    model->setInputs(host.inputs({{"A", "Home", false}, {"B", "Work", false}, {"C", "Gym", true}}));
    EXPECT_EQ(model->shownTab(), TaskListTab::list("C"));
}

TEST(TaskListScreenModelTest, ArrowMovesSelectTheNeighbourAndAnswerWhetherTheKeyWasUsed) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        ScreenHost host;
        auto model = host.model(host.inputs(kListsBSelected));
        model->appeared();
        model->setRightToLeft(mirrored);

        // B is the last tab, so the arrow away from the others finds nothing and returns false,
        // which tells the caller that the key wasn't used. The opposite arrow reaches A in both
        // directions of writing.
        EXPECT_FALSE(model->moveTab(mirrored ? -1 : +1));
        EXPECT_TRUE(host.selectedLists.empty());
        EXPECT_TRUE(model->moveTab(mirrored ? +1 : -1));
        EXPECT_EQ(host.selectedLists, std::vector<std::string>{"A"});
        EXPECT_EQ(model->shownTab(), TaskListTab::list("A"));
    }
}

// Today is then the sole tab. A move without a neighbour has to leave the scroll request alone as
// well, unlike a selection of the shown tab, which renews it.
TEST(TaskListScreenModelTest, WithoutListsNeitherArrowIsUsed) {
    ScreenHost host;
    auto model = host.model(host.inputs({}));
    model->appeared();
    const QString request = model->columnScrollRequest();

    EXPECT_FALSE(model->moveTab(-1));
    EXPECT_FALSE(model->moveTab(+1));
    EXPECT_EQ(model->columnScrollRequest(), request) << "no tab was selected";
    EXPECT_EQ(host.todaySelections, 0);
}

TEST(TaskListScreenModelTest, TheColumnLayoutIsReportedAtTheStartAndOnEveryChange) {
    ScreenHost host;
    auto model = host.model(host.inputs({}));
    // Columns start at 648, room for two of 320 with a gap of 8, so 647 is the widest single page.
    model->setWidth(647);
    EXPECT_TRUE(host.columnLayouts.empty()) << "nothing before the view appears";

    model->appeared();
    EXPECT_EQ(host.columnLayouts, std::vector<bool>{false});
    model->setWidth(648);
    model->setWidth(900);
    model->setWidth(647);
    model->setWidth(600);
    // The first false comes from appearing, true from 648, and false again from 647; 900 and 600
    // stay on the same side and add nothing. The report goes by width alone: there is no list
    // here, yet 648 still counts as columns.
    EXPECT_EQ(host.columnLayouts, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(model->visibleColumnCount(), 1);
}

// The fade is 8 when an advertisement with some height stands above a single page and the keyboard
// is down. Either the keyboard or a column layout takes it to 0, although the advertisement itself
// stays visible.
TEST(TaskListScreenModelTest, TheTopFadeFollowsAShownAdvertisement) {
    QQmlEngine engine;
    QQmlComponent advertisement(&engine);
    struct Case {
        const char* name;
        double height;
        bool keyboard;
        double width;
        bool visible;
        double fade;
    };
    const Case cases[] = {
        {"a slot 0 high", 0, false, 600, false, 0},
        {"50 high", 50, false, 600, true, 8},
        {"50 high with the keyboard up", 50, true, 600, true, 0},
        {"50 high in columns", 50, false, 960, true, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ScreenHost host;
        TaskListScreenInputs inputs = host.inputs({});
        inputs.advertisement = &advertisement;
        auto model = host.model(inputs);
        model->setWidth(each.width);
        model->setKeyboardVisible(each.keyboard);
        model->appeared();

        // The height comes from the test instead of a laid-out item, so the component needs no
        // content.
        model->setAdvertisementHeight(each.height);

        EXPECT_EQ(model->advertisementVisible(), each.visible);
        EXPECT_EQ(model->listTopFade(), each.fade);
        // A shown slot grows from 50 to 60 and an empty one stays at 0, so neither case crosses
        // the boundary that visibility depends on.
        model->setAdvertisementHeight(each.height > 0 ? each.height + 10 : 0);
        EXPECT_EQ(model->advertisementVisible(), each.visible) << "only crossing 0 counts";
    }
}

// Inputs that this model doesn't draw must not notify, or bindings would be evaluated again for
// nothing whenever a task changes.
TEST(TaskListScreenModelTest, TasksAndBannersChangeNothingThatIsDrawn) {
    QQmlEngine engine;
    QQmlComponent banner(&engine);
    ScreenHost host;
    auto model = host.model(host.inputs(kListsBSelected));
    model->appeared();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject& meta = TaskListScreenModel::staticMetaObject;
    // Walks the class's own signals through its meta-object, so a signal added later is covered
    // without a change here. Starting at methodOffset leaves out the inherited ones.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        if (meta.method(index).methodType() == QMetaMethod::Signal) {
            spies.push_back(std::make_unique<QSignalSpy>(model.get(), meta.method(index)));
        }
    }
    // The composer is an object of its own, so the loop above doesn't reach its signals.
    QSignalSpy composer(model->composer(), &TaskListComposerModel::inputsChanged);
    // Guards against an empty or shortened loop, with which the checks below would pass without
    // having watched anything.
    ASSERT_GE(spies.size(), 8U);

    TaskListScreenInputs inputs = host.inputs(kListsBSelected);
    inputs.tasks.push_back(TaskListRowViewData::make("t1", "Buy milk", false, false, std::nullopt,
                                                     std::nullopt, std::nullopt, std::nullopt, {},
                                                     false, false, 0, 0));
    inputs.accountRegistrationBanner = &banner;
    inputs.reviewBanner = &banner;
    model->setInputs(std::move(inputs));

    for (const auto& spy : spies) {
        EXPECT_EQ(spy->count(), 0) << spy->signal().toStdString();
    }
    EXPECT_EQ(composer.count(), 0);
}

TEST(TaskListScreenModelTest, TheBalloonIsOfferedOnlyWhenEveryConditionHolds) {
    // Starts from inputs that meet the conditions, lets the case spoil one of them, and returns
    // the answer. Each call also checks that a settings frame of zero width withdraws the offer.
    const auto offered = [](const std::function<void(TaskListScreenInputs&)>& change, bool framed,
                            bool hasPlacement) {
        ScreenHost host;
        TaskListScreenInputs inputs = host.inputs({});
        inputs.announcementBalloon = TaskListAnnouncementBalloonData{"news", [] { return true; }};
        change(inputs);
        auto model = host.model(std::move(inputs));
        if (framed) {
            model->setListBalloonFrame(QRectF(0, 0, 600, 700));
            model->setSettingsBalloonFrame(QRectF(560, 8, 32, 32));
        }
        // Kept before the settings frame is emptied, since the next line changes the state that
        // the answer depends on.
        const bool withFrames = model->balloonOffered(hasPlacement);
        model->setSettingsBalloonFrame(QRectF(560, 8, 0, 32));
        EXPECT_FALSE(model->balloonOffered(hasPlacement)) << "the settings button not measured";
        return withFrames;
    };
    const auto nothing = [](TaskListScreenInputs&) {};
    EXPECT_TRUE(offered(nothing, true, true));
    EXPECT_FALSE(offered([](auto& inputs) { inputs.announcementBalloon.reset(); }, true, true));
    EXPECT_FALSE(offered(nothing, false, true)) << "frames not measured";
    EXPECT_FALSE(offered(nothing, true, false)) << "no placement";
    EXPECT_FALSE(offered(
        [](auto& inputs) {
            // The reopen-all data alone doesn't hold the balloon back; a confirmation count set on
            // it does, as the last two checks show side by side.
            inputs.reopenAll.emplace();
            inputs.reopenAll->confirmationCount = 2;
        },
        true, true))
        << "a reopen-all confirmation pending";
    EXPECT_TRUE(offered([](auto& inputs) { inputs.reopenAll.emplace(); }, true, true))
        << "a reopen-all without a pending confirmation";
}

// The spacer lets the last column scroll to the leading edge. It is all visible columns but one,
// plus the gaps between those: for three columns of 300 that is 2 * 300 + 8 = 608, for two it is
// 300. It is 0 when the tabs all fit at once, or when a single page shows.
TEST(TaskListScreenTabLogicTest, TheRoomAfterTheColumnsLetsTheLastReachTheLeadingEdge) {
    struct Case {
        std::int64_t count;
        double width;
        std::size_t tabs;
        double spacer;
    };
    const Case cases[] = {{2, 300, 3, 300}, {2, 400, 5, 400}, {3, 300, 4, 608}, {1, 300, 2, 0},
                          {3, 320, 4, 648}, {2, 476, 2, 0},   {3, 320, 3, 0},   {3, 320, 1, 0}};
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.count) + " columns, " + std::to_string(each.tabs) +
                     " tabs");
        EXPECT_EQ(TaskListScreenTabLogic::columnSpacerWidth(each.count, each.width, each.tabs),
                  each.spacer);
    }

    ScreenHost host;
    auto model = host.model(
        host.inputs({{"A", "Home", true}, {"B", "Work", false}, {"C", "Errands", false}}));
    QSignalSpy columns(model.get(), &TaskListScreenModel::columnsChanged);
    // 976 is exactly three columns of 320 and two gaps of 8, so the columns aren't widened. One
    // width change gives one signal, though count, width and spacer all change with it.
    model->setWidth(976);
    EXPECT_EQ(model->columnSpacerWidth(), 648) << "three columns of 320 for four tabs";
    EXPECT_EQ(columns.count(), 1);
}

// The column count is limited to the number of tabs, and the width is then shared out again. At
// 1280 three columns would fit, but two tabs make it (1280 - 8) / 2 = 636 each. Zero tabs are
// treated as one, which avoids a division by zero columns.
TEST(TaskListScreenTabLogicTest, FewerTabsThanColumnsWidenTheirColumnsAcrossTheWidth) {
    struct Case {
        const char* name;
        double width;
        std::size_t tabs;
        app_logic::TaskListColumnLayout filled;
    };
    const Case cases[] = {
        {"two tabs in room for two", 960, 2, {.visibleColumnCount = 2, .columnWidth = 476}},
        {"two tabs in room for three", 1280, 2, {.visibleColumnCount = 2, .columnWidth = 636}},
        {"four tabs in room for three", 1000, 4, {.visibleColumnCount = 3, .columnWidth = 328}},
        {"Today alone", 1280, 1, {.visibleColumnCount = 1, .columnWidth = 1280}},
        {"no tab counts as one", 700, 0, {.visibleColumnCount = 1, .columnWidth = 700}},
        {"one page stays one page", 600, 3, {.visibleColumnCount = 1, .columnWidth = 600}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The layout by width alone, from a minimum column width of 320 and a gap of 8, before the
        // tabs are taken into account.
        const app_logic::TaskListColumnLayout byWidth =
            app_logic::TaskListLayoutLogic::columns(each.width, 320, 8);

        EXPECT_EQ(TaskListScreenTabLogic::filledColumns(byWidth, each.width, each.tabs),
                  each.filled);
    }
}

TEST(TaskListScreenModelTest, OneListBesideTodayFillsTheWidthAndALaterListBringsTheRoomBack) {
    ScreenHost host;
    auto model = host.model(host.inputs({{"A", "Home", true}}));
    model->setWidth(1280);
    ASSERT_TRUE(model->usesColumns());
    EXPECT_EQ(model->visibleColumnCount(), 2);
    EXPECT_EQ(model->columnWidth(), 636);
    EXPECT_EQ(model->columnSpacerWidth(), 0);

    QSignalSpy columns(model.get(), &TaskListScreenModel::columnsChanged);
    // Still two columns and no spacer; the width of each falls from 636 to (960 - 8) / 2 = 476,
    // and that alone is worth a signal.
    model->setWidth(960);
    EXPECT_EQ(columns.count(), 1);
    EXPECT_EQ(model->columnSpacerWidth(), 0);
    // A third tab in room for two leaves count and width as they were. The spacer grows from 0 to
    // one column, 476, so it has to be part of the comparison that decides whether to signal.
    model->setInputs(host.inputs({{"A", "Home", true}, {"B", "Work", false}}));
    EXPECT_EQ(columns.count(), 2) << "the same two columns, now with room after them";
    EXPECT_EQ(model->columnWidth(), 476);
    EXPECT_EQ(model->columnSpacerWidth(), 476);

    // With three tabs this width gives three columns and no spacer, the third signal. The two
    // further lists bring the fourth, as five tabs in three columns need the spacer again.
    model->setWidth(1280);
    model->setInputs(host.inputs({{"A", "Home", true},
                                  {"B", "Work", false},
                                  {"C", "Errands", false},
                                  {"D", "Books", false}}));
    EXPECT_EQ(columns.count(), 4) << "the column count follows the tabs";
    EXPECT_EQ(model->visibleColumnCount(), 3);
    EXPECT_DOUBLE_EQ(model->columnWidth(), (1280.0 - 16) / 3);
    // Two columns of about 421.33 and the gap between them, roughly 850.67.
    EXPECT_DOUBLE_EQ(model->columnSpacerWidth(), 8 + 2 * (1280.0 - 16) / 3);
}

// Several views can show the same column, so appearances are counted per tab. The host hears of
// the first one and of the moment when the count is back at zero.
TEST(TaskListScreenModelTest, AColumnIsReportedVisibleOnceAndHiddenWhenItsLastViewGoes) {
    struct Case {
        const char* name;
        // "+" appears, "-" disappears, in order, all for list A.
        std::string steps;
        std::vector<std::string> reported;
        bool entryLeft;
    };
    // In "++-" the count runs 1, 2, 1 and the column stays visible. A lone "-" reports hidden but
    // leaves no entry, so the count can't go below zero and the next "+" is again a first
    // appearance.
    const Case cases[] = {
        {"appear, appear, disappear", "++-", {"list:A visible"}, true},
        {"... and the second goes", "++--", {"list:A visible", "list:A hidden"}, false},
        {"a disappearance without an appearance", "-", {"list:A hidden"}, false},
        {"then it appears again", "-+", {"list:A hidden", "list:A visible"}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        ScreenHost host;
        auto model = host.model(host.inputs(kListsBSelected));

        for (const char step : each.steps) {
            if (step == '+') {
                model->columnAppeared(QStringLiteral("list:A"));
            } else {
                model->columnDisappeared(QStringLiteral("list:A"));
            }
        }

        EXPECT_EQ(host.visibility, each.reported);
        // The entry is removed at zero instead of being kept with a count of 0, so the map holds
        // just the tabs that are on screen.
        EXPECT_EQ(model->viewState().columnAppearanceCounts.contains(TaskListTab::list("A")),
                  each.entryLeft);
    }

    ScreenHost host;
    auto model = host.model(host.inputs(kListsBSelected));
    model->columnAppeared(QStringLiteral("today"));
    model->columnAppeared(QStringLiteral("list:B"));
    // A key that names no tab is dropped without a report, so the expected list has three items
    // for four calls.
    model->columnAppeared(QStringLiteral("no tab"));
    model->columnDisappeared(QStringLiteral("today"));
    EXPECT_EQ(host.visibility,
              (std::vector<std::string>{"today visible", "list:B visible", "today hidden"}))
        << "each tab counts on its own";
}

// Titles are looked up by tab key. Where two lists share an id, the first title wins, and Today
// has no entry because it isn't one of the host's lists.
TEST(TaskListScreenModelTest, ColumnTitlesAndTheBackgroundFollowTheInputs) {
    ScreenHost host;
    auto model =
        host.model(host.inputs({{"A", "Home", false}, {"B", "Work", true}, {"A", "Again", false}}));
    const QVariantMap labels = model->listLabels();
    EXPECT_EQ(labels.value(QStringLiteral("list:A")).toString(), "Home") << "the first entry";
    EXPECT_EQ(labels.value(QStringLiteral("list:B")).toString(), "Work");
    EXPECT_EQ(labels.value(QStringLiteral("list:C")).toString(), "") << "a list not among them";
    EXPECT_FALSE(labels.contains(QStringLiteral("today")));
    EXPECT_FALSE(model->hasBackgroundImage());

    QSignalSpy background(model.get(), &TaskListScreenModel::backgroundImageChanged);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    TaskListScreenInputs withImage = host.inputs(kListsBSelected);
    withImage.backgroundImage = image;
    model->setInputs(withImage);
    EXPECT_TRUE(model->hasBackgroundImage());
    // Copies of a QImage share their data and cache key, so equal keys show that the model holds
    // this very picture and not a converted one.
    EXPECT_EQ(model->backgroundImage().cacheKey(), image.cacheKey());
    model->setInputs(withImage);
    EXPECT_EQ(background.count(), 1) << "the same picture again changes nothing";

    // These inputs carry no picture, which has to clear the old one and signal once more.
    model->setInputs(host.inputs(kListsBSelected));
    EXPECT_FALSE(model->hasBackgroundImage());
    EXPECT_EQ(background.count(), 2);
}

// After the user scrolls the columns, the tab at the leading edge becomes the shown one, just as
// if it had been selected in the strip.
TEST(TaskListScreenModelTest, AColumnScrollThatSettlesSelectsTheLeadingColumnsTab) {
    ScreenHost host;
    auto model = host.model(host.inputs(kListsBSelected));
    model->appeared();

    model->columnScrollSettled(QStringLiteral("list:A"));
    EXPECT_EQ(host.selectedLists, std::vector<std::string>{"A"});
    EXPECT_EQ(model->viewState().leadingColumnTab, TaskListTab::list("A"));

    const QString request = model->columnScrollRequest();
    // Settling on the tab that is already shown reports nothing to the host, yet it renews the
    // scroll request.
    model->columnScrollSettled(QStringLiteral("list:A"));
    EXPECT_NE(model->columnScrollRequest(), request) << "the shown tab's column comes back";
    // An empty key means that no column leads: the stored tab is cleared, and the selection stays
    // as it was.
    model->columnScrollSettled(QString());
    EXPECT_EQ(model->viewState().leadingColumnTab, std::nullopt);
    EXPECT_EQ(host.selectedLists, std::vector<std::string>{"A"}) << "nothing more reported";
    EXPECT_EQ(host.todaySelections, 0);
}

// Asks for a scroll within one turn of the event loop are merged into one signal, and its tab is
// read when it is sent. Selecting A and then Today therefore scrolls once, to Today.
TEST(TaskListScreenModelTest, ColumnScrollsRunATurnLaterOnceWithTheTabShownThen) {
    ScreenHost host;
    auto model = host.model(host.inputs(kListsBSelected));
    model->setWidth(960);
    model->appeared();
    // Lets the scrolls from the width and the appearance go out before the spy exists, so they
    // aren't counted in the first case.
    runtime::runUntilIdle();
    QSignalSpy due(model.get(), &TaskListScreenModel::columnScrollDue);

    struct Case {
        const char* name;
        std::function<void()> change;
        const char* scrolledTo;
    };
    // The cases share one model and depend on their order: Today stays shown until the host's
    // current tab changes from B to A, and A stays from there on.
    const Case cases[] = {
        {"another tab, then Today, in one turn",
         [&] {
             model->selectTab(TaskListTab::list("A"));
             model->selectTab(TaskListTab::today());
         },
         "today"},
        {"the shown tab again", [&] { model->selectTab(TaskListTab::today()); }, "today"},
        {"a wider layout", [&] { model->setWidth(1400); }, "today"},
        {"the host's tab",
         [&] {
             model->setInputs(host.inputs({{"A", "Home", true}}));
         },
         "list:A"},
        {"mirrored", [&] { model->setRightToLeft(true); }, "list:A"},
        {"the strip's own ask", [&] { model->scheduleColumnScroll(); }, "list:A"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        due.clear();

        each.change();
        EXPECT_EQ(due.count(), 0) << "after this turn";
        runtime::runUntilIdle();

        ASSERT_EQ(due.count(), 1);
        EXPECT_EQ(due.front().front().toString(), QString::fromLatin1(each.scrolledTo));
    }

    due.clear();
    model->selectTab(TaskListTab::list("A"));
    // The selection asked for a scroll while columns were showing, but by the time the turn comes
    // the layout is a single page. The check therefore has to be made when the scroll runs, not
    // when it is asked for.
    model->setWidth(600);
    runtime::runUntilIdle();
    EXPECT_EQ(due.count(), 0) << "one page shows";
}

// The route is kept and the host's callback is looked up when the navigation runs. Inputs replaced
// in between thus send it to the new callback, and the old one hears nothing.
TEST(TaskListScreenModelTest, ADeferredNavigationRunsAfterTheEventWithTheCallbackOfThen) {
    ScreenHost host;
    auto model = host.model(host.inputs(kListsBSelected));
    ScreenHost later;

    model->navigateAfterEvent(app_logic::WorkspaceSettingsRoute{});
    EXPECT_TRUE(host.routes.empty()) << "never inside the event";
    model->setInputs(later.inputs(kListsBSelected));
    ASSERT_TRUE(runtime::runUntil([&] { return !later.routes.empty(); }));

    EXPECT_EQ(later.routes, std::vector<app_logic::Route>{app_logic::WorkspaceSettingsRoute{}});
    EXPECT_TRUE(host.routes.empty());

    model->navigateAfterEvent(app_logic::WorkspaceNewRoute{});
    // Destroying the model while a navigation is pending has to drop it; the count below stays at
    // the one route from before.
    model.reset();
    runtime::runUntilIdle();
    EXPECT_EQ(later.routes.size(), 1U) << "nothing once the screen is gone";
}

}  // namespace
}  // namespace quorla::ui
