/*
 * Drives the reminder row of a schedule editor the way its host and user would: offsets go in,
 * chips are tapped or a custom amount is added, and the written lists, chip fields and error flags
 * are read back. Offsets are seconds before the due time, so 600 is the "10 minutes" chip. A
 * fixture holds a row with offsets and maximum set and records the lists it writes. A second
 * helper puts one signal spy on each property group, and the last tests use it to check which
 * groups a change announces.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QString>
#include <QVariantMap>

#include "UI/Editors/TaskScheduleReminderRowModel.h"
#include "UI/Theme/AppTheme.h"

namespace quorla::ui {
namespace {

using Offsets = std::vector<std::int64_t>;
using app_logic::TaskReminderUnit;

// A row over a host's list, which takes every write back as the host's binding would.
struct ReminderRowFixture {
    // Offsets and maximum are set before the signal is connected, so `writes` holds only the lists
    // that later calls on the row emit. The handler captures `this`, so the fixture has to stay
    // where it was built.
    explicit ReminderRowFixture(Offsets offsets, std::int64_t maximum = 3) {
        row.setOffsets(offsets);
        row.setMaximum(maximum);
        QObject::connect(&row, &TaskScheduleReminderRowModel::offsetsWritten,
                         [this](const Offsets& written) { writes.push_back(written); });
    }

    // Reads one field from every chip in display order. A key that a chip lacks comes back as an
    // empty string, so a misspelt field shows up as a mismatch and not as a crash.
    [[nodiscard]] std::vector<std::string> chipField(const QString& field) const {
        std::vector<std::string> values;
        for (const QVariant& chip : row.chips()) {
            values.push_back(chip.toMap().value(field).toString().toStdString());
        }
        return values;
    }

    // Flag version of chipField(). A missing key reads as false here.
    [[nodiscard]] std::vector<bool> chipFlags(const QString& field) const {
        std::vector<bool> values;
        for (const QVariant& chip : row.chips()) {
            values.push_back(chip.toMap().value(field).toBool());
        }
        return values;
    }

    // Opens the entry only when it is closed, since toggleOther() on an open entry would shut it.
    // Amount and unit must both be in place before add(), which judges whatever the entry holds at
    // that moment.
    void addCustom(const QString& amount, TaskReminderUnit unit) {
        if (!row.customPresented()) {
            row.toggleOther();
        }
        row.setAmount(amount);
        row.setUnit(unit);
        row.add();
    }

    TaskScheduleReminderRowModel row;
    std::vector<Offsets> writes;
};

TEST(TaskScheduleReminderRowModelTest, AnEmptyListOffersEveryPresetAndTheOtherChip) {
    ReminderRowFixture fixture({});

    // Each identifier ends in the chip's offset in seconds: 1800 / 60 gives the 30 minutes of the
    // second label, and 86400 is one day. No locale was set, so the labels are in the row's
    // initial English.
    EXPECT_EQ(fixture.chipField(QStringLiteral("identifier")),
              (std::vector<std::string>{
                  "app-shell-task-detail-reminder-600", "app-shell-task-detail-reminder-1800",
                  "app-shell-task-detail-reminder-3600", "app-shell-task-detail-reminder-86400"}));
    EXPECT_EQ(fixture.chipField(QStringLiteral("label")),
              (std::vector<std::string>{"10 minutes before due", "30 minutes before due",
                                        "1 hour before due", "1 day before due"}));
    EXPECT_EQ(fixture.chipFlags(QStringLiteral("enabled")), std::vector<bool>(4, true));
    EXPECT_EQ(fixture.chipFlags(QStringLiteral("selected")), std::vector<bool>(4, false));
    EXPECT_TRUE(fixture.row.otherEnabled());
    EXPECT_FALSE(fixture.row.customPresented());
    EXPECT_FALSE(fixture.row.listErrorShown());
    EXPECT_FALSE(fixture.row.customErrorShown());
}

TEST(TaskScheduleReminderRowModelTest, AtTheLimitOnlyChosenChipsTakeTaps) {
    struct Row {
        std::string name;
        Offsets offsets;
        std::int64_t maximum;
        std::vector<bool> enabled;
        bool other;
    };
    // A chosen chip stays enabled at the limit so that it can be taken out again, while the
    // unchosen presets and the Other chip lock. The second row passes a maximum of 10 and still
    // expects the lock at three offsets, so a larger maximum from the host does not lift that
    // ceiling. With a maximum of zero nothing is chosen and so nothing is enabled.
    const std::vector<Row> rows = {
        {"three of three", {600, 1800, 3600}, 3, {true, true, true, false}, false},
        {"three under a larger maximum", {600, 1800, 3600}, 10, {true, true, true, false}, false},
        {"two of three", {600, 1800}, 3, {true, true, true, true}, true},
        {"one of one", {3600}, 1, {false, false, true, false}, false},
        {"maximum zero", {}, 0, {false, false, false, false}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        ReminderRowFixture fixture(row.offsets, row.maximum);

        EXPECT_EQ(fixture.chipFlags(QStringLiteral("enabled")), row.enabled);
        EXPECT_EQ(fixture.row.otherEnabled(), row.other);
    }
}

TEST(TaskScheduleReminderRowModelTest, RemovingAtTheLimitReenablesTheRestAndAFullListRefusesMore) {
    ReminderRowFixture fixture({600, 1800, 3600});

    // toggle() takes an offset in seconds. 86400 is not in the list and the list already holds
    // three, so the call is dropped without a write.
    fixture.row.toggle(86400);
    EXPECT_TRUE(fixture.writes.empty());

    // toggleChip() takes a chip index instead. Index 1 is the 1800 preset, so {600, 1800, 3600}
    // becomes {600, 3600}, which is below the limit and unlocks the chips again.
    fixture.row.toggleChip(1);

    EXPECT_EQ(fixture.writes, (std::vector<Offsets>{{600, 3600}}));
    EXPECT_EQ(fixture.chipFlags(QStringLiteral("enabled")), std::vector<bool>(4, true));
    EXPECT_TRUE(fixture.row.otherEnabled());
}

TEST(TaskScheduleReminderRowModelTest, TogglesKeepTheUsersOrder) {
    // The list starts in the opposite order to the chips, so a row that sorted its offsets would
    // fail here.
    ReminderRowFixture fixture({1800, 600});

    // A new offset goes to the end, giving {1800, 600, 3600}. Taking out 1800 then leaves the
    // others in their places.
    fixture.row.toggle(3600);
    fixture.row.toggle(1800);

    EXPECT_EQ(fixture.writes, (std::vector<Offsets>{{1800, 600, 3600}, {600, 3600}}));
}

TEST(TaskScheduleReminderRowModelTest, ACustomAmountIsAddedAtTheEndAndClosesTheEntry) {
    ReminderRowFixture fixture({600});
    fixture.row.setLocale(l10n::AppLocale::en);

    // 2 hours are 2 * 3600 = 7200 seconds. No preset has that offset, so it gets a chip of its own
    // behind the four presets, which is why back() finds it.
    fixture.addCustom(QStringLiteral("2"), TaskReminderUnit::hours);

    EXPECT_EQ(fixture.row.offsets(), (Offsets{600, 7200}));
    EXPECT_EQ(fixture.chipField(QStringLiteral("identifier")).back(),
              "app-shell-task-detail-reminder-7200");
    EXPECT_EQ(fixture.chipField(QStringLiteral("label")).back(), "2 hours before due");
    // After a successful add the entry closes and its amount is emptied, but the unit stays at
    // hours for the next entry.
    EXPECT_FALSE(fixture.row.customPresented());
    EXPECT_EQ(fixture.row.customAmount(), QString());
    EXPECT_EQ(fixture.row.customUnit(), TaskReminderUnit::hours);
    EXPECT_FALSE(fixture.row.customErrorShown());
}

TEST(TaskScheduleReminderRowModelTest, ACustomAmountEqualToAPresetSelectsThePreset) {
    ReminderRowFixture fixture({});

    // 60 minutes and the "1 hour" preset are both 3600 seconds. Offsets are matched by seconds and
    // not by how they were entered, so the third preset turns selected and no fifth chip appears.
    fixture.addCustom(QStringLiteral("60"), TaskReminderUnit::minutes);

    EXPECT_EQ(fixture.row.offsets(), (Offsets{3600}));
    EXPECT_EQ(fixture.chipFlags(QStringLiteral("selected")),
              (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(fixture.row.chips().size(), 4);
}

TEST(TaskScheduleReminderRowModelTest, ACustomAmountAlreadyChosenClosesAsASuccess) {
    ReminderRowFixture fixture({600});

    // 10 minutes is 600, which is already in the list. Adding it again would make a duplicate, so
    // nothing is written, yet the entry closes without an error because the user has what they
    // asked for.
    fixture.addCustom(QStringLiteral("10"), TaskReminderUnit::minutes);

    EXPECT_TRUE(fixture.writes.empty());
    EXPECT_EQ(fixture.row.offsets(), (Offsets{600}));
    EXPECT_FALSE(fixture.row.customPresented());
    EXPECT_FALSE(fixture.row.customErrorShown());
}

TEST(TaskScheduleReminderRowModelTest, JudgesTheAmountOnlyWhenAdding) {
    struct Row {
        QString amount;
        TaskReminderUnit unit;
        bool accepted;
    };
    // Spaces around the number are ignored and a full-width digit (U+FF15 is 5) counts as a digit.
    // The upper edge is in seconds, between 49710 days (4294944000) and 49711 days (4295030400);
    // the hour rows narrow it to between 4294965600 and 4294969200, so accepted values fit in 32
    // unsigned bits. Zero, negative, fractional, empty and non-numeric amounts are refused.
    const std::vector<Row> rows = {
        {QStringLiteral(" 5 "), TaskReminderUnit::minutes, true},
        {QStringLiteral("\uFF15"), TaskReminderUnit::minutes, true},
        {QStringLiteral("49710"), TaskReminderUnit::days, true},
        {QStringLiteral("49711"), TaskReminderUnit::days, false},
        {QStringLiteral("1193046"), TaskReminderUnit::hours, true},
        {QStringLiteral("1193047"), TaskReminderUnit::hours, false},
        {QStringLiteral("0"), TaskReminderUnit::minutes, false},
        {QString(), TaskReminderUnit::minutes, false},
        {QStringLiteral("-1"), TaskReminderUnit::minutes, false},
        {QStringLiteral("1.5"), TaskReminderUnit::hours, false},
        {QStringLiteral("x"), TaskReminderUnit::minutes, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.amount.toStdString());
        ReminderRowFixture fixture({});

        fixture.addCustom(row.amount, row.unit);

        // A refusal leaves the entry open with the text exactly as typed, so the user can correct
        // it. Acceptance writes once, closes the entry and empties it.
        EXPECT_EQ(fixture.row.customErrorShown(), !row.accepted);
        EXPECT_EQ(fixture.writes.size(), row.accepted ? 1U : 0U);
        EXPECT_EQ(fixture.row.customPresented(), !row.accepted);
        EXPECT_EQ(fixture.row.customAmount(), row.accepted ? QString() : row.amount);
    }
}

TEST(TaskScheduleReminderRowModelTest, TypingChangingTheUnitOrReopeningClearsTheEntryError) {
    ReminderRowFixture fixture({});
    fixture.addCustom(QStringLiteral("x"), TaskReminderUnit::minutes);
    ASSERT_TRUE(fixture.row.customErrorShown());

    // "x1" is no valid amount either: the edit itself clears the error, and the new text is not
    // judged until the next add().
    fixture.row.setAmount(QStringLiteral("x1"));
    EXPECT_FALSE(fixture.row.customErrorShown());

    // Adding "x1" is refused and raises the error again, which gives the unit change something to
    // clear. Index 2 stands for days.
    fixture.row.add();
    fixture.row.setUnitIndex(2);
    EXPECT_FALSE(fixture.row.customErrorShown());
    EXPECT_EQ(fixture.row.customUnit(), TaskReminderUnit::days);

    fixture.row.add();
    // The first toggle closes the entry and the second reopens it. Only the error is dropped on
    // the way; the draft amount and unit survive, unlike after a successful add.
    fixture.row.toggleOther();
    fixture.row.toggleOther();
    EXPECT_TRUE(fixture.row.customPresented());
    EXPECT_FALSE(fixture.row.customErrorShown());
    EXPECT_EQ(fixture.row.customAmount(), QStringLiteral("x1"));
    EXPECT_EQ(fixture.row.customUnit(), TaskReminderUnit::days);
}

TEST(TaskScheduleReminderRowModelTest, ShowsCustomChipsOnceInOrderAndFlagsABadList) {
    struct Row {
        std::string name;
        Offsets offsets;
        std::vector<std::string> customIdentifiers;
        bool listError;
    };
    // An offset that equals a preset is shown by that preset, so {7200, 600, 120} yields custom
    // chips for 7200 and 120 only. A list with a duplicate, a zero or more than three entries is
    // still displayed, with the error flag set; the duplicate 120 gets a single chip.
    const std::vector<Row> rows = {
        {"custom in the order added", {7200, 600, 120}, {"7200", "120"}, false},
        {"a custom offset twice", {120, 120}, {"120"}, true},
        {"zero", {0}, {"0"}, true},
        {"four entries", {600, 1800, 3600, 86400}, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        ReminderRowFixture fixture(row.offsets);

        std::vector<std::string> identifiers = fixture.chipField(QStringLiteral("identifier"));
        // The four presets come first whatever the list holds, so cutting them off leaves the
        // custom chips.
        identifiers.erase(identifiers.begin(), identifiers.begin() + 4);
        std::vector<std::string> expected;
        for (const std::string& offset : row.customIdentifiers) {
            expected.push_back("app-shell-task-detail-reminder-" + offset);
        }
        EXPECT_EQ(identifiers, expected);
        EXPECT_EQ(fixture.row.listErrorShown(), row.listError);
    }
}

TEST(TaskScheduleReminderRowModelTest, TheAmountFieldTakesAnyTextUnchanged) {
    TaskScheduleReminderRowModel row;

    // The field sets no length limit and asks for a number pad, but pasted text can still hold
    // anything.
    const uikit_text::TextInputConfiguration configuration =
        row.amountConfiguration().configuration();

    EXPECT_EQ(configuration.accessibilityIdentifier, "app-shell-task-detail-reminder-amount");
    EXPECT_EQ(configuration.placeholder, "Amount");
    EXPECT_EQ(configuration.accessibilityLabel, "Amount");
    EXPECT_EQ(configuration.maxLength, std::nullopt);
    EXPECT_EQ(configuration.autocorrectionType, uikit_text::TextInputAutocorrection::no);
    EXPECT_EQ(configuration.autocapitalizationType, uikit_text::TextInputAutocapitalization::none);
    EXPECT_EQ(configuration.keyboardType, uikit_text::TextInputKeyboard::numberPad);
    EXPECT_TRUE(configuration.resignsFirstResponderOnSubmit);
    // Spaces, a full-width digit and a letter all pass through unchanged, because judging the
    // amount is left to add(). Altering the text here would also break the rule that a refused
    // amount stays as typed.
    EXPECT_EQ(configuration.normalizeText(" ５x "), " ５x ");
}

// One spy per group of properties.
struct RowSignals {
    // Spies count from their construction, so a test has to finish its setup on the row before
    // making this.
    explicit RowSignals(TaskScheduleReminderRowModel& row)
        : chips(&row, &TaskScheduleReminderRowModel::chipsChanged),
          entry(&row, &TaskScheduleReminderRowModel::entryChanged),
          texts(&row, &TaskScheduleReminderRowModel::localeChanged),
          theme(&row, &TaskScheduleReminderRowModel::themeChanged),
          amountConfiguration(&row, &TaskScheduleReminderRowModel::amountConfigurationChanged) {}

    // The order is chips, entry, texts, theme, amount configuration. The expected vectors in the
    // tests below rely on it.
    [[nodiscard]] std::vector<int> counts() const {
        return {static_cast<int>(chips.count()), static_cast<int>(entry.count()),
                static_cast<int>(texts.count()), static_cast<int>(theme.count()),
                static_cast<int>(amountConfiguration.count())};
    }

    QSignalSpy chips;
    QSignalSpy entry;
    QSignalSpy texts;
    QSignalSpy theme;
    QSignalSpy amountConfiguration;
};

TEST(TaskScheduleReminderRowModelTest, NotifiesOnlyRealChanges) {
    ReminderRowFixture fixture({600});
    // Set before the spies exist, so that the same "5" further down is a repeat and not a change.
    fixture.row.setAmount(QStringLiteral("5"));
    const RowSignals spies(fixture.row);

    // Every call in this block hands back the value the row already holds. The maximum is the
    // fixture's default 3, and minutes and English are the row's initial unit and locale.
    fixture.row.setOffsets({600});
    fixture.row.setMaximum(3);
    fixture.row.setAmount(QStringLiteral("5"));
    fixture.row.setUnit(TaskReminderUnit::minutes);
    fixture.row.setLocale(l10n::AppLocale::en);
    fixture.row.setTheme(fixture.row.theme());
    EXPECT_EQ(spies.counts(), (std::vector<int>{0, 0, 0, 0, 0}));

    // Shows that the spies do react: one real change announces the entry group and nothing else.
    fixture.row.setAmount(QStringLiteral("6"));
    EXPECT_EQ(spies.counts(), (std::vector<int>{0, 1, 0, 0, 0}));
}

// The editor binds the row's theme to the environment's: a new theme must not rebuild the chips
// or reread the entry, only the amount field's colours.
TEST(TaskScheduleReminderRowModelTest, EachChangeNotifiesOnlyTheGroupsItChanges) {
    struct Case {
        const char* name;
        std::function<void(TaskScheduleReminderRowModel&)> change;
        std::vector<int> counts;
    };
    const ThemeValue dark(makeAppTheme(
        design_tokens::ThemeMode::dark, design_tokens::SurfacePalette::neutral, std::nullopt,
        DynamicTypeSize::large, AccentPreference::defaultValue(), std::nullopt));
    // Counts are in the order of RowSignals::counts(). A locale change touches chips, texts and
    // the amount field because all three carry words, while a theme change leaves the chips alone.
    // Offsets, limit and chip taps announce the entry group along with the chips. Maximum 1 fills
    // the list {600}, and chip 1 adds 1800 to it.
    const std::vector<Case> cases = {
        {"theme", [&](auto& row) { row.setTheme(dark); }, {0, 0, 0, 1, 1}},
        {"locale", [](auto& row) { row.setLocale(l10n::AppLocale::de); }, {1, 0, 1, 0, 1}},
        {"offsets",
         [](auto& row) {
             row.setOffsets({600, 1800});
         },
         {1, 1, 0, 0, 0}},
        {"limit", [](auto& row) { row.setMaximum(1); }, {1, 1, 0, 0, 0}},
        {"chip", [](auto& row) { row.toggleChip(1); }, {1, 1, 0, 0, 0}},
        {"entry", [](auto& row) { row.toggleOther(); }, {0, 1, 0, 0, 0}},
        {"unit", [](auto& row) { row.setUnitIndex(2); }, {0, 1, 0, 0, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case gets a fresh row holding {600} under a maximum of 3, so no change or count
        // carries over from the case before.
        ReminderRowFixture fixture({600});
        const RowSignals spies(fixture.row);

        each.change(fixture.row);

        EXPECT_EQ(spies.counts(), each.counts);
    }
}

}  // namespace
}  // namespace quorla::ui
