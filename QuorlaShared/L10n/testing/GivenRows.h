// The rows of other locales that a catalog's texts were given with, and the check that the
// compiled tables hold each of them word for word.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "L10n/Runtime/CatalogLookup.h"

namespace quorla::l10n::testing {

struct GivenRow {
    AppLocale locale;
    std::string key;
    // Set for a form of a counted key.
    std::optional<L10nPluralCategory> category;
    std::string text;
};

inline void expectGivenRows(const SimpleLocaleMap& simple, const PluralLocaleMap* plural,
                            const std::vector<GivenRow>& rows) {
    for (const GivenRow& row : rows) {
        SCOPED_TRACE(std::string(domain::toRawValue(row.locale)) + " " + row.key);
        if (row.category) {
            ASSERT_NE(plural, nullptr);
            const PluralTable& table = *plural->tables.at(row.locale);
            ASSERT_TRUE(table.contains(row.key));
            EXPECT_EQ(table.at(row.key).texts.at(*row.category), row.text);
        } else {
            const SimpleTable& table = *simple.tables.at(row.locale);
            ASSERT_TRUE(table.contains(row.key));
            EXPECT_EQ(table.at(row.key), row.text);
        }
    }
}

}  // namespace quorla::l10n::testing
