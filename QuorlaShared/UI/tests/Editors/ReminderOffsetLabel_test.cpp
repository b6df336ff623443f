/*
 * Pins how a reminder offset in seconds becomes words: first the unit, count and number text
 * chosen for it, then the label the catalog builds from those, in English and Japanese.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Editors/ReminderOffsetLabel.h"

namespace quorla::ui {
namespace {

TEST(ReminderOffsetLabelTest, WordsAnOffsetInItsLargestWholeUnit) {
    using enum ReminderOffsetAccessor;
    struct Row {
        std::int64_t seconds;
        ReminderOffsetWording wording;
    };
    // Days and hours are taken when they divide the offset evenly, and minutes take the rest, with
    // a fraction if need be: 5400 is 90 minutes, not 1.5 hours, and 90 is "1.5" with the count cut
    // to 1. Zero divides evenly by a day, so it is 0 days. The largest value is written as the
    // double nearest to the quotient, which ends in 928 where exact division gives 930.
    const std::vector<Row> rows = {
        {60, {oneMinute, 1, "1"}},
        {3600, {oneHour, 1, "1"}},
        {86400, {oneDay, 1, "1"}},
        {120, {minutes, 2, "2"}},
        {600, {minutes, 10, "10"}},
        {5400, {minutes, 90, "90"}},
        {7200, {hours, 2, "2"}},
        {172800, {days, 2, "2"}},
        {90, {minutes, 1, "1.5"}},
        {1, {minutes, 0, "0.016666666666666666"}},
        {-90, {minutes, -1, "-1.5"}},
        {0, {days, 0, "0"}},
        {4294967295, {minutes, 71582788, "71582788.25"}},
        {std::numeric_limits<std::int64_t>::max(),
         {minutes, 153722867280912928, "153722867280912928"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);

        EXPECT_EQ(reminderOffsetWording(row.seconds), row.wording);
    }
}

TEST(ReminderOffsetLabelTest, TakesTheCatalogTextOfTheWording) {
    namespace texts = l10n::AppShell::TaskDetail;
    const l10n::AppLocale en = l10n::AppLocale::en;

    EXPECT_EQ(reminderOffsetLabel(60, en), texts::reminderOneMinuteBeforeDue(en));
    EXPECT_EQ(reminderOffsetLabel(3600, en), texts::reminderOneHourBeforeDue(en));
    EXPECT_EQ(reminderOffsetLabel(86400, en), texts::reminderOneDayBeforeDue(en));
    // The count 1 picks the singular form while the text keeps the fraction.
    EXPECT_EQ(reminderOffsetLabel(90, en), "1.5 minute before due");
    EXPECT_EQ(reminderOffsetLabel(5400, en), "90 minutes before due");
    EXPECT_EQ(reminderOffsetLabel(7200, en), "2 hours before due");
    EXPECT_EQ(reminderOffsetLabel(172800, en), "2 days before due");
    EXPECT_EQ(reminderOffsetLabel(172800, l10n::AppLocale::ja),
              texts::reminderDaysBeforeDue(l10n::AppLocale::ja, 2, "2"));
}

}  // namespace
}  // namespace quorla::ui
