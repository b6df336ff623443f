/*
 * Checks the widget's content model without a view: which locale its dates use, which texts and
 * digits it gives, when it signals a change, and what it shows for a value that is no snapshot.
 * The model tests set size, snapshot, height and locales through setters and then read the derived
 * rows and texts, so they also show that a later setter updates what an earlier one produced.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

#include <string>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/TaskWidgetContentView/TaskWidgetContentModel.h"
#include "UI/TaskWidgetContentView/TaskWidgetDueLocale.h"
#include "UI/tests/TaskWidgetContentView/WidgetSnapshotReading.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;

TEST(TaskWidgetDueLocaleTest, TakesTheDisplayLanguageWithTheDesktopsRegion) {
    struct Case {
        AppLocale locale;
        const char* platform;
        const char* expected;
    };
    // Language and script come from the display language, the region from the platform name,
    // written with an underscore or a hyphen: zhHant with "en_US" gives zh-Hant-US. Without a
    // platform region the display language keeps its own, so ptBR with "fr" stays pt-BR, while the
    // pseudo-locale falls back to plain en.
    const std::vector<Case> cases = {
        {AppLocale::en, "en_GB", "en-GB"},          {AppLocale::en, "de-AT", "en-AT"},
        {AppLocale::enXA, "de_DE", "en-DE"},        {AppLocale::enXA, "C", "en"},
        {AppLocale::ptBR, "en_GB", "pt-GB"},        {AppLocale::ptBR, "fr", "pt-BR"},
        {AppLocale::zhHant, "en_US", "zh-Hant-US"}, {AppLocale::ja, "", "ja"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(domain::toRawValue(row.locale)) + " / " + row.platform);

        EXPECT_EQ(taskWidgetDueLocale(row.locale, row.platform), row.expected);
    }
}

TEST(TaskWidgetContentModelTest, DueTextsOfThePseudoLocaleFollowEnglishWithTheDesktopsRegion) {
    const app_logic::WidgetTaskSnapshot snapshot = testing::readWidgetSnapshot(
        {testing::dueInUTC(testing::widgetTaskOfL1("t1"), 1'707'904'800)}, testing::listL1());
    TaskWidgetContentModel model;
    model.setSize(app_logic::TaskWidgetSize::small);
    model.setDate(testing::kWidgetDate);
    model.setTimeZone(QStringLiteral("UTC"));
    model.setAvailableHeight(200);
    model.setSnapshot(snapshot);

    // The locales are set after the snapshot, so the due text has to be made anew. The due is 14
    // February 2024, 10:00 UTC, and the British region puts the day before the month.
    model.setAppLocale(AppLocale::enXA);
    model.setPlatformLocaleName(QStringLiteral("en_GB"));

    ASSERT_EQ(model.rows().size(), 1);
    EXPECT_EQ(model.rows().front().toMap().value(QStringLiteral("dueText")).toString(),
              QStringLiteral("Wed, 14/02"));
}

TEST(TaskWidgetContentModelTest, CountsFollowTheDesktopsLocaleAndTextsTheDisplayLanguage) {
    std::vector<domain::Task> tasks;
    for (const char* id : {"t1", "t2", "t3"}) {
        tasks.push_back(testing::widgetTaskOfL1(id));
    }
    TaskWidgetContentModel model;
    model.setSize(app_logic::TaskWidgetSize::circular);
    model.setSnapshot(testing::readWidgetSnapshot(tasks, testing::listL1()));

    model.setAppLocale(AppLocale::de);
    model.setPlatformLocaleName(QStringLiteral("ar_EG"));

    // This is the Arabic-Indic digit three: the digits follow ar_EG, while the spoken name stays
    // German.
    EXPECT_EQ(model.countText(), QStringLiteral("\u0663"));
    EXPECT_EQ(model.countAccessibleName(),
              QString::fromStdString(l10n::AppShell::Widget::remainingCount(AppLocale::de, 3)));
}

TEST(TaskWidgetContentModelTest, NotifiesOnlyWhenWhatItShowsChanges) {
    TaskWidgetContentModel model;
    model.setSize(app_logic::TaskWidgetSize::medium);
    model.setSnapshot(testing::readWidgetSnapshot(
        {testing::widgetTaskOfL1("t1"), testing::widgetTaskOfL1("t2")}, testing::listL1()));
    // The spies are made after this setup, so its signals are not counted. With a header of 13 and
    // 27 for each grid row, 39 leaves 26 and no row fits; 67 fits the one row that two tasks need.
    model.setAvailableHeight(39);
    QSignalSpy content(&model, &TaskWidgetContentModel::contentChanged);
    QSignalSpy layout(&model, &TaskWidgetContentModel::layoutChanged);

    model.setAvailableHeight(38);
    EXPECT_EQ(content.count(), 0) << "still no row fits";
    model.setAvailableHeight(67);
    EXPECT_EQ(content.count(), 1);
    EXPECT_EQ(model.rows().size(), 2);
    EXPECT_EQ(layout.count(), 0);
    // An unknown size name is ignored and the earlier size stays.
    model.setSize(QStringLiteral("nonsense"));
    EXPECT_EQ(model.size(), QStringLiteral("medium"));
    model.setDueLineHeight(20);
    EXPECT_EQ(layout.count(), 1);
    // 13 for the title, 1 between the lines and 20 for the due.
    EXPECT_EQ(model.rowHeight(), 34);
}

TEST(TaskWidgetContentModelTest, AValueThatIsNoSnapshotShowsThePlaceholderState) {
    TaskWidgetContentModel model;

    model.setSnapshot(QVariant(QStringLiteral("not a snapshot")));

    EXPECT_EQ(model.contentKind(), QStringLiteral("state"));
    EXPECT_EQ(model.stateMessage(), QStringLiteral("Open the app to see your tasks"));
    EXPECT_EQ(model.stateLink(), QStringLiteral("quorla:///?view=today"));
}

}  // namespace
}  // namespace quorla::ui
