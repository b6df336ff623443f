#include "Domain/DuePhrase/Locales/DuePhraseJapaneseRules.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseJapaneseRules {
namespace {

using namespace DuePhraseReaders;

constexpr char16_t kProlongedSoundMark = u'\u30FC';

bool isKana(char16_t unit) {
    return (unit >= u'\u3041' && unit <= u'\u309F') || unit == kProlongedSoundMark;
}

// The particles that may follow a day word begin with these.
constexpr std::array<char16_t, 6> kParticleStarts{u'ご', u'で', u'に', u'の', u'は', u'ま'};

// A kana day word also occurs inside longer words (きょうだい, ひきょう): it counts only when no
// kana touches it on the left and at most a particle follows it on the right.
DuePhraseReader kanaGuardedOffsetReader(std::int64_t days) {
    return guardedOffsetReader(
        [](const DuePhraseRuleContext& context) {
            if (!context.before.empty() && isKana(context.before.back())) {
                return false;
            }
            if (context.after.empty()) {
                return true;
            }
            const char16_t next = context.after.front();
            return !isKana(next) ||
                   std::ranges::find(kParticleStarts, next) != kParticleStarts.end();
        },
        days);
}

}  // namespace

DuePhraseGrammar table() {
    const WordValues weekdayNames{{"月", 1}, {"火", 2}, {"水", 3}, {"木", 4},
                                  {"金", 5}, {"土", 6}, {"日", 7}};
    const MeridiemWords meridiems{
        {"午前", DuePhraseMeridiem::am},      {"朝", DuePhraseMeridiem::am},
        {"午後", DuePhraseMeridiem::pm},      {"昼", DuePhraseMeridiem::noon},
        {"夕方", DuePhraseMeridiem::evening}, {"夜", DuePhraseMeridiem::night},
        {"晩", DuePhraseMeridiem::night}};

    std::vector<DuePhraseRule> rules{
        {"今日", offsetReader(0)},
        {"きょう", kanaGuardedOffsetReader(0)},
        // 明日香 is a given name.
        {"明日(?!香)", offsetReader(1)},
        {"あした|あす", kanaGuardedOffsetReader(1)},
        {"明後日", offsetReader(2)},
        {"あさって", kanaGuardedOffsetReader(2)},
        // 日曜大工 is do-it-yourself; after 週 or 毎 a weekday recurs.
        {"(?<weekday>[月火水木金土日])曜日?(?!大工)",
         weekdayReader(weekdayNames, {}, beforeDoesNotMatch("[週毎]$"), {})},
        // The weekday written in parentheses after a date.
        {R"(\((?<weekday>[月火水木金土日])\))", weekdayReader(weekdayNames, {}, acceptAll(), {})},
        // 時間 is a duration.
        {R"((?:(?<meridiem>午前|午後|夕方|朝|昼|夜|晩)\s*)?(?<hour>\d{1,2})時(?!間))"
         R"((?:(?<half>半)|(?<minute>\d{1,2})分)?)",
         timeReader(acceptAll(), noNumber, meridiems)},
        {R"((?:(?<meridiem>午前|午後|夕方|朝|昼|夜|晩)\s*)?(?<hour>\d{1,2}):(?<minute>\d{2}))",
         timeReader(acceptAll(), noNumber, meridiems)},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = "(?:までに|まで|中に|中|頃に|頃|ごろに|ごろ|に|の)?[、,]?",
                            .wordBoundary = false,
                            .excludedCalendarWeekday = std::nullopt};
}

}  // namespace quorla::domain::DuePhraseJapaneseRules
