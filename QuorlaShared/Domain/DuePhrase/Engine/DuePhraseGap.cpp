#include "Domain/DuePhrase/Engine/DuePhraseGap.h"

#include <cstddef>

#include "Domain/Text/NameText.h"

namespace quorla::domain::DuePhraseGap {
namespace {

// Every unit tested is in the Basic Multilingual Plane, so a surrogate half never passes, as the
// scalar it belongs to would not.
bool isLeadingGapUnit(char16_t unit) {
    return isTrimmableWhitespace(unit) || unit == u',' || unit == u'、' || unit == u'，' ||
           unit == u'،';
}

}  // namespace

bool isTight(std::u16string_view gap) {
    std::size_t index = 0;
    while (index < gap.size() && isLeadingGapUnit(gap[index])) {
        ++index;
    }
    if (index < gap.size() && gap[index] == u'の') {
        ++index;
    }
    while (index < gap.size() && isTrimmableWhitespace(gap[index])) {
        ++index;
    }
    return index == gap.size();
}

}  // namespace quorla::domain::DuePhraseGap
