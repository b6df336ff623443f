/*
 * Checks how SheetHeaderLogic::rowItems turns a list of header layers into one row: the layers of
 * the greatest depth supply the items, which are then sorted stably by order. The first test
 * compares ids alone, through sheetHeaderIDs, and the second compares whole items.
 */
#include "UI/Navigation/SheetHeaderLogic.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::ui {
namespace {

std::vector<std::string> sheetHeaderIDs(const std::vector<SheetHeaderItem>& items) {
    std::vector<std::string> found;
    for (const SheetHeaderItem& item : items) {
        found.push_back(item.id);
    }
    return found;
}

TEST(SheetHeaderLogicTest, ShowsTheDeepestLayersItemsSortedStablyByOrder) {
    struct Row {
        const char* name;
        std::vector<SheetHeaderLayer> layers;
        std::vector<std::string> shown;
    };
    // A layer is a depth with its items, and an item is an id, an order and a handle. In the equal
    // orders row both layers have depth 0, so their items join as b 0, a 0, c -1; sorting moves c
    // to the front and leaves b before a.
    const std::vector<Row> rows = {
        {"no layers", {}, {}},
        {"orders 1 and 0", {{0, {{"close", 1, 0}, {"more", 0, 1}}}}, {"more", "close"}},
        {"equal orders keep list order",
         {{0, {{"b", 0, 0}}}, {0, {{"a", 0, 1}, {"c", -1, 2}}}},
         {"c", "b", "a"}},
        {"depths 0 and 2 with an empty 1",
         {{0, {{"root", 0, 0}}}, {1, {}}, {2, {{"deep", 0, 1}}}},
         {"deep"}},
        {"an empty pushed layer empties the row", {{0, {{"close", 1, 0}}}, {1, {}}}, {}},
        {"a deeper layer earlier in the list still wins",
         {{2, {{"deep", 5, 0}}}, {0, {{"root", 0, 1}}}},
         {"deep"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sheetHeaderIDs(SheetHeaderLogic::rowItems(row.layers)), row.shown);
    }
}

TEST(SheetHeaderLogicTest, CarriesEachItemsHandleThrough) {
    const std::vector<SheetHeaderLayer> layers = {{0, {{"x", 2, 7}, {"y", 1, 9}}}};
    const std::vector<SheetHeaderItem> expected = {{"y", 1, 9}, {"x", 2, 7}};
    EXPECT_EQ(SheetHeaderLogic::rowItems(layers), expected);
}

}  // namespace
}  // namespace quorla::ui
