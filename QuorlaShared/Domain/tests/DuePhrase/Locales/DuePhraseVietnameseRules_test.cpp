/*
 * Checks Vietnamese due phrases, where the same words often name either a clock time or a length
 * of time. The tables of titles and expected readings go to expectParses, with Wednesday
 * 2025-01-15 as today. Much of the checking is about context: the words before and after a number
 * decide whether it is a time, a duration or a count.
 */
#include "Domain/DuePhrase/Locales/DuePhraseVietnameseRules.h"

#include <gtest/gtest.h>

#include "DuePhraseParseCases.h"

namespace quorla::domain {
namespace {

constexpr auto vi = DuePhraseLocale::vi;

// A leading vào joins the span. Của on either side ties "ngày mai" to another noun, and the title
// then gives no day.
TEST(DuePhraseVietnameseRulesTest, ReadsDayWordsButNotRecurringOrPastOnes) {
    const DuePhraseParseCase cases[] = {
        {vi, "họp hôm nay", {dueAt("2025-01-15", 4, 11)}},
        {vi, "họp vào hôm nay", {dueAt("2025-01-15", 4, 15)}},
        {vi, "họp ngày mai", {dueAt("2025-01-16", 4, 12)}},
        {vi, "họp ngày kia", {dueAt("2025-01-17", 4, 12)}},
        {vi, "họp ngày mốt", {dueAt("2025-01-17", 4, 12)}},
        {vi, "họp của ngày mai", {}},
        {vi, "ngày mai của tuần trước", {}},
    };
    expectParses(cases);
}

// "Thứ hai" is Monday but also "second", so lần in front makes it an ordinal and nothing is read.
// The digit form "thứ 2" is the same Monday, the 20th, and "tuần sau" does not move it further.
TEST(DuePhraseVietnameseRulesTest, ReadsWeekdaysButNotOrdinalsOrRecurringOnes) {
    const DuePhraseParseCase cases[] = {
        {vi, "họp thứ hai", {dueAt("2025-01-20", 4, 11)}},
        {vi, "họp thứ 2", {dueAt("2025-01-20", 4, 9)}},
        {vi, "họp vào thứ hai tuần sau", {dueAt("2025-01-20", 4, 24)}},
        {vi, "họp chủ nhật", {dueAt("2025-01-19", 4, 12)}},
        {vi, "họp lần thứ hai", {}},
        {vi, "họp mỗi thứ hai", {}},
        {vi, "họp thứ hai tuần trước", {}},
    };
    expectParses(cases);
}

// A bare 3 giờ may be three hours, so it needs support: lúc before it, a part of day, minutes, or
// an hour like 15 that fits the 24-hour clock. Trong and sau turn even 15 giờ back into a
// duration.
TEST(DuePhraseVietnameseRulesTest, ReadsGioOnlyWithEvidenceOfAClockTime) {
    // Khắc is a quarter, so ba khắc is 3 × 15 = 45 minutes. Kém subtracts: 3 giờ kém 15 is 02:45,
    // and 0 giờ kém 15 wraps to 23:45, which is still ahead on the 15th. In "3 giờ 5 người" the 5
    // counts people, not minutes.
    const DuePhraseParseCase cases[] = {
        {vi, "họp 3 giờ", {}},
        {vi, "họp lúc 3 giờ", {dueAt("2025-01-16", 4, 13, "03:00")}},
        {vi, "họp 15 giờ", {dueAt("2025-01-15", 4, 10, "15:00")}},
        {vi, "họp 3 giờ chiều", {dueAt("2025-01-15", 4, 15, "15:00")}},
        {vi, "họp 3 giờ rưỡi", {dueAt("2025-01-16", 4, 14, "03:30")}},
        {vi, "họp 3 giờ một khắc", {dueAt("2025-01-16", 4, 18, "03:15")}},
        {vi, "họp 3 giờ ba khắc", {dueAt("2025-01-16", 4, 17, "03:45")}},
        {vi, "họp 3 giờ kém 15", {dueAt("2025-01-16", 4, 16, "02:45")}},
        {vi, "họp 0 giờ kém 15", {dueAt("2025-01-15", 4, 16, "23:45")}},
        {vi, "họp 3 giờ 15 phút", {dueAt("2025-01-16", 4, 17, "03:15")}},
        {vi, "họp 3 giờ 15 chiều", {dueAt("2025-01-15", 4, 18, "15:15")}},
        {vi, "họp trong 3 giờ", {}},
        {vi, "họp sau 15 giờ", {}},
        {vi, "chờ 2:30 nữa", {}},
        {vi, "họp 3 giờ 5 người", {}},
    };
    expectParses(cases);
}

// The short h form follows the same caution: 3h needs lúc, while 15h stands alone. After ngủ, to
// sleep, 8h30 is taken as a duration, but 15h30 is read even after chờ, to wait.
TEST(DuePhraseVietnameseRulesTest, ReadsHourFormsAndTimesOfDay) {
    // Đêm and trưa depend on the hour: 11 giờ đêm is 23:00 and 2 giờ đêm is 02:00, while 11 giờ
    // trưa stays 11:00.
    const DuePhraseParseCase cases[] = {
        {vi, "họp 15:30", {dueAt("2025-01-15", 4, 9, "15:30")}},
        {vi, "họp 15h30", {dueAt("2025-01-15", 4, 9, "15:30")}},
        {vi, "họp 15h", {dueAt("2025-01-15", 4, 7, "15:00")}},
        {vi, "họp 3h", {}},
        {vi, "ngủ 8h30", {}},
        {vi, "chờ 15h30", {dueAt("2025-01-15", 4, 9, "15:30")}},
        {vi, "họp lúc 3h", {dueAt("2025-01-16", 4, 10, "03:00")}},
        {vi, "họp 8 tối", {dueAt("2025-01-15", 4, 9, "20:00")}},
        {vi, "họp 11 giờ đêm", {dueAt("2025-01-15", 4, 14, "23:00")}},
        {vi, "họp 2 giờ đêm", {dueAt("2025-01-16", 4, 13, "02:00")}},
        {vi, "họp 11 giờ trưa", {dueAt("2025-01-15", 4, 15, "11:00")}},
        {vi, "họp 3pm", {dueAt("2025-01-15", 4, 7, "15:00")}},
        // Blocked, so the trưa inside gives no noon either.
        {vi, "họp 8 giờ trưa", {}},
    };
    expectParses(cases);
}

// Trưa alone is 12:00, but after ăn or bữa it is lunch. Following a recurring day or hôm qua,
// yesterday, neither trưa nor a full clock time is read.
TEST(DuePhraseVietnameseRulesTest, ReadsNoonButNotMealsOrRecurringDays) {
    const DuePhraseParseCase cases[] = {
        {vi, "họp trưa", {dueAt("2025-01-15", 4, 8, "12:00")}},
        {vi, "ăn trưa", {}},
        {vi, "bữa trưa", {}},
        {vi, "họp mỗi thứ hai trưa", {}},
        {vi, "họp mỗi thứ hai lúc 9 giờ", {}},
        {vi, "họp hôm qua lúc 9 giờ", {}},
        {vi,
         "họp ngày mai lúc 9 giờ",
         {
             dueAt("2025-01-16", 4, 22, "09:00"),
             dueAt("2025-01-16", 4, 12),
             dueAt("2025-01-16", 13, 22, "09:00"),
         }},
    };
    expectParses(cases);
}

}  // namespace
}  // namespace quorla::domain
