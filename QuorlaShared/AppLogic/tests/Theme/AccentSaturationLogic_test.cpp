/*
 * Checks which colours count as having too little chroma, from plain greys to fully saturated
 * ones.
 */
#include "AppLogic/Theme/AccentSaturationLogic.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

TEST(AccentSaturationLogicTest, GreysAreLowChromaAndPureColoursAreNot) {
    // The rows with blue at 0.56 and 0.6 bracket the cutoff: 0.06 above the other components is
    // still low, 0.1 is not. Black matters because dividing by its largest component would be 0/0.
    const std::vector<std::pair<AccentRGB, bool>> cases = {
        {AccentRGB{0.5, 0.5, 0.5}, true},  {AccentRGB{1, 1, 1}, true},
        {AccentRGB{0, 0, 0}, true},        {AccentRGB{1, 0, 0}, false},
        {AccentRGB{1, 1, 0}, false},       {AccentRGB{0.5, 0.5, 0.6}, false},
        {AccentRGB{0.5, 0.5, 0.56}, true},
    };
    for (const auto& [colour, low] : cases) {
        SCOPED_TRACE(std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
                     std::to_string(colour.blue));
        EXPECT_EQ(AccentSaturationLogic::isLowChroma(colour), low);
    }
}

}  // namespace
}  // namespace quorla::app_logic
