// Tables of counted-text cases: a locale, a count, an optional count text and the text expected.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::l10n::testing {

inline std::string localeName(AppLocale locale) {
    return std::string(domain::toRawValue(locale));
}

struct CountCase {
    AppLocale locale;
    std::int64_t count;
    std::optional<std::string_view> countText;
    std::string expected;
};

// Calls `accessor(locale, count, countText)` for each case.
template <class Accessor>
void expectCountCases(const std::vector<CountCase>& cases, Accessor accessor) {
    for (const CountCase& each : cases) {
        SCOPED_TRACE(localeName(each.locale) + " " + std::to_string(each.count));
        EXPECT_EQ(accessor(each.locale, each.count, each.countText), each.expected);
    }
}

}  // namespace quorla::l10n::testing
