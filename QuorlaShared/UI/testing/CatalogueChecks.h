// Checking a catalogue table: every member holds the text the table gives it.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "UI/testing/IdentifierCatalogues.h"

namespace quorla::ui::testing {

inline void expectCatalogueHoldsItsTexts(std::span<const CatalogueEntry> entries) {
    for (const CatalogueEntry& entry : entries) {
        SCOPED_TRACE(std::string(entry.member));
        EXPECT_EQ(entry.constant, entry.expected);
    }
}

}  // namespace quorla::ui::testing
