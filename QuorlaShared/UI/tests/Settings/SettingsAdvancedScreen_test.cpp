// The advanced settings: the footer of each visibility by table, the picker over the real display
// settings store with its callbacks recorded, and the screen offscreen chosen by real clicks.
#include "UI/Settings/SettingsAdvancedModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QQuickItem>

#include <gtest/gtest.h>

#include "AppLogic/TaskList/TaskListCompletedLogic.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/DisplaySettingsFixture.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui {
namespace settings_advanced_screen_test {

using domain::CompletedTaskVisibility;
using l10n::AppLocale;

// The footer is a static function of visibility and locale, so this test needs neither a store nor
// a model.
TEST(SettingsAdvancedFooterTest, EachVisibilityHasItsFooterInTheLocalesPluralForm) {
    struct Case {
        CompletedTaskVisibility visibility;
        const char* english;
        // The Arabic word for the days: a few (3 to 10), many (11 to 99), or none.
        const char* arabicDays;
    };
    // The English sentence is compared in full. In Arabic only the word for the days is looked up,
    // and a nullptr marks the rows whose sentence is not searched. Days 3 and 7 expect one word,
    // days 14 and 30 the other.
    const std::vector<Case> cases{
        {CompletedTaskVisibility::immediately,
         "Completed tasks move to “Earlier completed” right away.", nullptr},
        {CompletedTaskVisibility::day1,
         "Tasks completed more than a day ago move to “Earlier completed”.", nullptr},
        {CompletedTaskVisibility::day3,
         "Tasks completed more than 3 days ago move to “Earlier completed”.", "أيام"},
        {CompletedTaskVisibility::day7,
         "Tasks completed more than 7 days ago move to “Earlier completed”.", "أيام"},
        {CompletedTaskVisibility::day14,
         "Tasks completed more than 14 days ago move to “Earlier completed”.", "يومًا"},
        {CompletedTaskVisibility::day30,
         "Tasks completed more than 30 days ago move to “Earlier completed”.", "يومًا"},
        {CompletedTaskVisibility::never, "Completed tasks stay listed below the incomplete ones.",
         nullptr},
    };
    // Filled in table order, so index 2 is day3 and index 4 is day14 in the check after the loop.
    // A row inserted further up shifts both indexes.
    std::vector<std::string> arabic;
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(domain::toRawValue(row.visibility)));
        EXPECT_EQ(SettingsAdvancedModel::footer(row.visibility, AppLocale::en), row.english);
        const std::string footer = SettingsAdvancedModel::footer(row.visibility, AppLocale::ar);
        // The guard is needed because std::string::find must not be given a null pointer.
        if (row.arabicDays != nullptr) {
            EXPECT_NE(footer.find(row.arabicDays), std::string::npos) << footer;
        }
        arabic.push_back(footer);
    }
    EXPECT_NE(arabic.at(2), arabic.at(4)) << "3 and 14 take different forms";
}

// The model works on a raw pointer to the store, so the store is declared first: it is built
// before the model and destroyed after it. The display settings fixture is a base class and
// therefore exists before makeStore() runs.
class SettingsAdvancedModelTest : public ::testing::Test,
                                  protected testing::DisplaySettingsFixture {
protected:
    // From here on the store's change callbacks leave their texts in `calls`, which the test
    // clears and compares.
    void SetUp() override { recordCallbacks(*store); }

    std::unique_ptr<DisplaySettingsStore> store = makeStore();
    SettingsAdvancedModel model{store.get()};
};

TEST_F(SettingsAdvancedModelTest, EachChoiceIsStoredOnceAndTheTaskListReadsItsCutoff) {
    // The starting value of a store nobody has written to.
    EXPECT_EQ(model.selectionName(), QStringLiteral("After 3 days"));
    const QVariantList options = model.options();
    ASSERT_EQ(options.size(), 7);
    // The options follow the order of domain::allCases, and each carries the raw value as its
    // "value", the same text select() takes back. Index 6 is therefore the last case, "Never
    // hide".
    for (qsizetype index = 0; index < options.size(); ++index) {
        const auto visibility =
            domain::allCases<CompletedTaskVisibility>()[static_cast<std::size_t>(index)];
        EXPECT_EQ(options.at(index).toMap().value(QStringLiteral("value")).toString().toStdString(),
                  domain::toRawValue(visibility));
    }
    EXPECT_EQ(options.at(6).toMap().value(QStringLiteral("text")), QStringLiteral("Never hide"));

    for (const CompletedTaskVisibility each : domain::allCases<CompletedTaskVisibility>()) {
        SCOPED_TRACE(std::string(domain::toRawValue(each)));
        // Cleared on each round, so the comparison below sees this choice alone: exactly one entry
        // such as "completed never". A second callback for the same choice would make the vectors
        // differ.
        calls.clear();
        model.select(QString::fromUtf8(domain::toRawValue(each).data()));
        EXPECT_EQ(calls,
                  std::vector<std::string>{"completed " + std::string(domain::toRawValue(each))});
        EXPECT_EQ(store->completedTaskVisibility(), each);
    }
    calls.clear();
    // Shaped like a raw value but naming no case, so the choice is dropped without a callback.
    model.select(QStringLiteral("day2"));
    EXPECT_TRUE(calls.empty());

    model.select(QStringLiteral("immediately"));
    // The current time goes in as milliseconds and the cutoff comes out in seconds: 1700000000000
    // ms becomes Instant{1700000000, 0}. For "immediately" the cutoff is the current time itself.
    EXPECT_EQ(app_logic::TaskListCompletedLogic::cutoff(store->completedTaskVisibility(),
                                                        1700000000000.0),
              (domain::Instant{1700000000, 0}));
    model.select(QStringLiteral("never"));
    // "never" has no cutoff at all, which is expressed as nullopt and not as some very early
    // instant.
    EXPECT_EQ(app_logic::TaskListCompletedLogic::cutoff(store->completedTaskVisibility(),
                                                        1700000000000.0),
              std::nullopt);
}

// The screen 520 × 600 over the scope's store.
class SettingsAdvancedScreenTest : public ::testing::Test {
protected:
    // The look is set before the view is shown, so the screen starts in English and the texts the
    // test expects do not depend on the machine's language.
    void SetUp() override {
        scope.setLook({"en", AppLocale::en, design_tokens::ThemeColorScheme::light});
        model = std::make_unique<SettingsAdvancedModel>(&scope.store());
        scope.showView(QStringLiteral("SettingsAdvancedScreen"),
                       {{QStringLiteral("model"), QVariant::fromValue(model.get())}}, 520, 600);
        ASSERT_NE(scope.view(), nullptr);
        scope.view()->setHeight(600);
    }

    // A frame is rendered first so that the lookup works on the items as they stand after the
    // latest change. footer() and picked() dereference the result directly, so they need the
    // screen to be showing.
    [[nodiscard]] QQuickItem* find(const QString& identifier) const {
        scope.window().renderFrame();
        return scope.window().findByIdentifier(identifier);
    }
    [[nodiscard]] QString footer() const {
        return find(QStringLiteral("app-shell-settings-completed-task-visibility-footer"))
            ->property("text")
            .toString();
    }
    [[nodiscard]] QString picked() const {
        return find(kPicker)->property("currentText").toString();
    }
    // Opens the picker and clicks the option `identifier` in its list.
    void choose(const QString& identifier) {
        // The list has to be open before an option can be clicked, so this goes step by step:
        // click the picker, wait until its popup reports itself opened, wait for the option, then
        // click it. A failed ASSERT leaves only this method; the calling test carries on to its
        // own checks.
        scope.window().renderFrame();
        testing::clickIdentified(scope.window(), kPicker);
        runtime::runUntilIdle();
        QObject* popup = find(kPicker)->property("popup").value<QObject*>();
        ASSERT_TRUE(runtime::runUntil([popup] { return popup->property("opened").toBool(); }));
        QQuickItem* option = nullptr;
        // The option may not exist yet when the popup has opened, so each attempt renders a frame
        // and searches again until the item is there and visible.
        ASSERT_TRUE(runtime::runUntil([&] {
            scope.window().renderFrame();
            option = scope.window().findByIdentifier(identifier);
            return option != nullptr && option->isVisible();
        }));
        testing::clickItem(scope.window().window(), *option);
        // Lets the click's effects run through the event loop before the test reads the store or
        // the texts.
        runtime::runUntilIdle();
    }

    // Also the stem of the other identifiers: "-footer" names the footer, and a raw value such as
    // "-never" names an option in the list.
    const QString kPicker = QStringLiteral("app-shell-settings-completed-task-visibility");
    // Declared before the scope and so destroyed after it, which keeps the model alive while the
    // window and its bindings are taken down.
    std::unique_ptr<SettingsAdvancedModel> model;
    testing::DisplayScopeWindow scope;
};

// Drives the store from both sides, first by a click in the picker and then by a synced
// configuration, and expects picker and footer to follow each time.
TEST_F(SettingsAdvancedScreenTest, TheFooterFollowsTheChoiceAndASyncedValueMovesBoth) {
    EXPECT_EQ(picked(), QStringLiteral("After 3 days"));
    EXPECT_EQ(footer(),
              QStringLiteral("Tasks completed more than 3 days ago move to “Earlier completed”."));
    scope.snapshotEachLook(QStringLiteral("advanced-after-3-days"), {},
                           testing::kSnapshotLooksWithGerman);

    // Counts how often the store reports a change. Set up only now, so it covers the click and the
    // synced value and nothing earlier.
    int reported = 0;
    scope.store().onCompletedTaskVisibilityChange = [&reported](CompletedTaskVisibility) {
        ++reported;
    };
    choose(QStringLiteral("app-shell-settings-completed-task-visibility-never"));
    EXPECT_EQ(scope.store().completedTaskVisibility(), CompletedTaskVisibility::never);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(picked(), QStringLiteral("Never hide"));
    EXPECT_EQ(footer(), QStringLiteral("Completed tasks stay listed below the incomplete ones."));
    scope.window().snapshot(QStringLiteral("advanced-never-hide"));

    firestore::UserConfig synced;
    synced.userId = {"u"};
    synced.completedTaskVisibility = CompletedTaskVisibility::day14;
    // A value arriving this way changes the store and the screen but must not call
    // onCompletedTaskVisibilityChange. The count therefore stays at the 1 left by the click;
    // otherwise a received value would be reported as if the user had chosen it.
    scope.store().receiveSyncedConfig(synced);
    runtime::runUntilIdle();
    EXPECT_EQ(picked(), QStringLiteral("After 14 days"));
    EXPECT_EQ(footer(),
              QStringLiteral("Tasks completed more than 14 days ago move to “Earlier completed”."));
    EXPECT_EQ(reported, 1) << "a synced value is not sent back";
    // The callback holds a reference to the local `reported`, while the store belongs to the
    // fixture and outlives this function. Clearing it keeps a later change from writing to a
    // variable that is gone.
    scope.store().onCompletedTaskVisibilityChange = nullptr;
}

}  // namespace settings_advanced_screen_test
}  // namespace quorla::ui
