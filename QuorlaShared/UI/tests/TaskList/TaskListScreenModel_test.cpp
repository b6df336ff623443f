#include "UI/TaskList/TaskListScreenModel.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QQmlEngine>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListScreenTabLogic.h"

namespace quorla::ui {
namespace {

// The screen's host: lists as given, every report counted.
struct ScreenHost {
    std::vector<std::string> selectedLists;
    int todaySelections = 0;
    std::vector<bool> columnLayouts;

    TaskListScreenInputs inputs(std::vector<TaskListChoice> lists, bool todaySelected = false) {
        TaskListScreenInputs made;
        made.lists = std::move(lists);
        made.todaySelected = todaySelected;
        made.onSelectList = [this](const std::string& id) { selectedLists.push_back(id); };
        made.onSelectToday = [this] { ++todaySelections; };
        made.onColumnLayoutChange = [this](bool usesColumns) {
            columnLayouts.push_back(usesColumns);
        };
        return made;
    }
    std::unique_ptr<TaskListScreenModel> model(TaskListScreenInputs made) {
        return std::make_unique<TaskListScreenModel>(std::move(made),
                                                     std::make_shared<runtime::FakeClock>());
    }
};

const std::vector<TaskListChoice> kListsBSelected{{"A", "Home", false}, {"B", "Work", true}};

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
    EXPECT_EQ(TaskListScreenTabLogic::tabs(kListsBSelected),
              (std::vector{TaskListTab::today(), TaskListTab::list("A"), TaskListTab::list("B")}));
}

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
    const Step steps[] = {
        {"list A", TaskListTab::list("A"), {"A"}, TaskListTab::list("A")},
        {"A again", TaskListTab::list("A"), {"A"}, TaskListTab::list("A")},
        {"a removed list", TaskListTab::list("Z"), {"A"}, TaskListTab::list("A")},
        {"today", TaskListTab::today(), {"A"}, TaskListTab::today()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const QString request = model->columnScrollRequest();

        model->selectTab(QString::fromStdString(step.tab.key()));

        EXPECT_NE(model->columnScrollRequest(), request) << "renewed every time";
        EXPECT_EQ(host.selectedLists, step.reported);
        EXPECT_EQ(model->shownTab(), step.shown);
    }
    EXPECT_EQ(host.todaySelections, 1);
    EXPECT_EQ(tabs.count(), 2) << "only the two real changes";
}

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

        EXPECT_FALSE(model->moveTab(mirrored ? -1 : +1));
        EXPECT_TRUE(host.selectedLists.empty());
        EXPECT_TRUE(model->moveTab(mirrored ? +1 : -1));
        EXPECT_EQ(host.selectedLists, std::vector<std::string>{"A"});
        EXPECT_EQ(model->shownTab(), TaskListTab::list("A"));
    }
}

TEST(TaskListScreenModelTest, TheColumnLayoutIsReportedAtTheStartAndOnEveryChange) {
    ScreenHost host;
    auto model = host.model(host.inputs({}));
    model->setWidth(647);
    EXPECT_TRUE(host.columnLayouts.empty()) << "nothing before the view appears";

    model->appeared();
    EXPECT_EQ(host.columnLayouts, std::vector<bool>{false});
    model->setWidth(648);
    model->setWidth(900);
    model->setWidth(647);
    model->setWidth(600);
    EXPECT_EQ(host.columnLayouts, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(model->visibleColumnCount(), 1);
}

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

        model->setAdvertisementHeight(each.height);

        EXPECT_EQ(model->advertisementVisible(), each.visible);
        EXPECT_EQ(model->listTopFade(), each.fade);
        model->setAdvertisementHeight(each.height > 0 ? each.height + 10 : 0);
        EXPECT_EQ(model->advertisementVisible(), each.visible) << "only crossing 0 counts";
    }
}

TEST(TaskListScreenModelTest, TasksAndBannersChangeNothingThatIsDrawn) {
    QQmlEngine engine;
    QQmlComponent banner(&engine);
    ScreenHost host;
    auto model = host.model(host.inputs(kListsBSelected));
    model->appeared();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject& meta = TaskListScreenModel::staticMetaObject;
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        if (meta.method(index).methodType() == QMetaMethod::Signal) {
            spies.push_back(std::make_unique<QSignalSpy>(model.get(), meta.method(index)));
        }
    }
    QSignalSpy composer(model->composer(), &TaskListComposerModel::inputsChanged);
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
        return model->balloonOffered(hasPlacement);
    };
    const auto nothing = [](TaskListScreenInputs&) {};
    EXPECT_TRUE(offered(nothing, true, true));
    EXPECT_FALSE(offered([](auto& inputs) { inputs.announcementBalloon.reset(); }, true, true));
    EXPECT_FALSE(offered(nothing, false, true)) << "frames not measured";
    EXPECT_FALSE(offered(nothing, true, false)) << "no placement";
    EXPECT_FALSE(offered(
        [](auto& inputs) {
            inputs.reopenAll.emplace();
            inputs.reopenAll->confirmationCount = 2;
        },
        true, true))
        << "a reopen-all confirmation pending";
    EXPECT_TRUE(offered([](auto& inputs) { inputs.reopenAll.emplace(); }, true, true))
        << "a reopen-all without a pending confirmation";
}

}  // namespace
}  // namespace quorla::ui
