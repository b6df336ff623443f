#include "UI/Components/KeyedRowSteps.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::ui {
namespace {

using Keys = std::vector<std::string>;

// Every ordering of every subset of `universe`, the empty list included.
std::vector<Keys> arrangements(const Keys& universe) {
    std::vector<Keys> all;
    for (unsigned mask = 0; mask < (1U << universe.size()); ++mask) {
        Keys subset;
        for (std::size_t at = 0; at < universe.size(); ++at) {
            if ((mask & (1U << at)) != 0) {
                subset.push_back(universe[at]);
            }
        }
        do {
            all.push_back(subset);
        } while (std::ranges::next_permutation(subset).found);
    }
    return all;
}

// The length of the longest run of `shown`'s kept keys that is already in `next`'s order.
std::size_t inOrderAlready(const Keys& shown, const Keys& next) {
    std::vector<std::size_t> order;
    for (const std::string& key : shown) {
        if (const auto at = std::ranges::find(next, key); at != next.end()) {
            order.push_back(static_cast<std::size_t>(at - next.begin()));
        }
    }
    // Quadratic, unlike the code under test.
    std::vector<std::size_t> longest(order.size(), 1);
    std::size_t best = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        for (std::size_t before = 0; before < at; ++before) {
            if (order[before] < order[at]) {
                longest[at] = std::max(longest[at], longest[before] + 1);
            }
        }
        best = std::max(best, longest[at]);
    }
    return best;
}

// Applies `steps` to `rows` as a list model does, checking each step is one a model may signal.
void apply(const std::vector<KeyedRowStep>& steps, Keys& rows, const Keys& next) {
    for (const KeyedRowStep& step : steps) {
        const auto first = static_cast<std::ptrdiff_t>(step.first);
        const auto count = static_cast<std::ptrdiff_t>(step.count);
        switch (step.kind) {
            case KeyedRowStep::Kind::remove:
                ASSERT_GT(step.count, 0U);
                ASSERT_LE(step.first + step.count, rows.size());
                rows.erase(rows.begin() + first, rows.begin() + first + count);
                break;
            case KeyedRowStep::Kind::move: {
                // beginMoveRows refuses a move onto the row itself or just after it.
                ASSERT_LT(step.first, rows.size());
                ASSERT_LE(step.destination, rows.size());
                ASSERT_NE(step.destination, step.first);
                ASSERT_NE(step.destination, step.first + 1);
                const std::string moving = rows[step.first];
                rows.erase(rows.begin() + first);
                const std::size_t landing =
                    step.first < step.destination ? step.destination - 1 : step.destination;
                rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(landing), moving);
                break;
            }
            case KeyedRowStep::Kind::insert:
                ASSERT_GT(step.count, 0U);
                ASSERT_LE(step.first, rows.size());
                ASSERT_LE(step.from + step.count, next.size());
                rows.insert(rows.begin() + first,
                            next.begin() + static_cast<std::ptrdiff_t>(step.from),
                            next.begin() + static_cast<std::ptrdiff_t>(step.from) + count);
                break;
        }
    }
}

// Over every pair of lists drawn from five keys: the steps make the new list, remove each missing
// row and insert each new one exactly once, and move only the kept rows outside the longest run
// already in order, each once.
TEST(KeyedRowStepsTest, TurnEveryListIntoEveryOtherWithTheFewestMoves) {
    const auto lists = arrangements({"a", "b", "c", "d", "e"});
    for (const Keys& shown : lists) {
        for (const Keys& next : lists) {
            const auto steps = keyedRowSteps(shown, next);
            ASSERT_TRUE(steps.has_value());
            Keys rows = shown;
            apply(*steps, rows, next);
            ASSERT_EQ(rows, next) << ::testing::PrintToString(shown) << " to "
                                  << ::testing::PrintToString(next);
            std::size_t removed = 0;
            std::size_t inserted = 0;
            std::size_t moved = 0;
            for (const KeyedRowStep& step : *steps) {
                switch (step.kind) {
                    case KeyedRowStep::Kind::remove:
                        removed += step.count;
                        break;
                    case KeyedRowStep::Kind::insert:
                        inserted += step.count;
                        break;
                    case KeyedRowStep::Kind::move:
                        moved += step.count;
                        break;
                }
            }
            const auto kept =
                static_cast<std::size_t>(std::ranges::count_if(shown, [&](const std::string& key) {
                    return std::ranges::find(next, key) != next.end();
                }));
            ASSERT_EQ(removed, shown.size() - kept);
            ASSERT_EQ(inserted, next.size() - kept);
            ASSERT_EQ(moved, kept - inOrderAlready(shown, next))
                << ::testing::PrintToString(shown) << " to " << ::testing::PrintToString(next);
            // A bound of as many moves gives the same steps; one fewer gives none.
            ASSERT_EQ(keyedRowSteps(shown, next, moved), steps);
            if (moved > 0) {
                ASSERT_EQ(keyedRowSteps(shown, next, moved - 1), std::nullopt);
            }
        }
    }
}

TEST(KeyedRowStepsTest, GiveNoStepsForTheSameListAndNoneForARepeatedKey) {
    EXPECT_EQ(keyedRowSteps({"a", "b"}, {"a", "b"}), std::vector<KeyedRowStep>{});
    EXPECT_EQ(keyedRowSteps({"a", "a"}, {"a"}), std::nullopt);
    EXPECT_EQ(keyedRowSteps({"a"}, {"b", "a", "b"}), std::nullopt);
}

}  // namespace
}  // namespace quorla::ui
