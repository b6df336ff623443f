/*
 * Pins down the rules of a colour value whose three components lie between 0 and 1. The checked
 * factory returns nothing for a bad component, equal colours hash alike, and JSON decoding throws
 * for a component that is out of range or missing.
 */
#include "AppLogic/Theme/AccentRGB.h"
#include "Domain/Core/Json.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

TEST(AccentRGBTest, CreateRefusesComponentsOutsideTheUnitRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // NaN is listed because both c < 0 and c > 1 are false for it, so a check written that way
    // would let it through.
    for (const double bad : {1.0000001, -0.1, nan, infinity, -infinity}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(AccentRGB::create(bad, 0, 0), std::nullopt);
        EXPECT_EQ(AccentRGB::create(0, bad, 0), std::nullopt);
        EXPECT_EQ(AccentRGB::create(0, 0, bad), std::nullopt);
    }
    // Negative zero is in range, since -0.0 compares equal to 0.
    EXPECT_EQ(AccentRGB::create(-0.0, 1, 0.5), (AccentRGB{0, 1, 0.5}));
}

TEST(AccentRGBTest, HashAgreesWithEquality) {
    const std::hash<AccentRGB> hash;

    EXPECT_EQ(hash(AccentRGB{-0.0, 0.5, 1}), hash(AccentRGB{0, 0.5, 1}));
    // Swapped components must hash differently here, which a plain sum of component hashes would
    // not achieve.
    EXPECT_NE(hash(AccentRGB{0.5, 0, 1}), hash(AccentRGB{0, 0.5, 1}));
}

TEST(AccentRGBTest, CodesTheThreeComponentsAndRefusesInvalidOnes) {
    const AccentRGB colour{0.25, 0.5, 1};
    const nlohmann::json json = colour;
    EXPECT_EQ(json, nlohmann::json::parse(R"({"red":0.25,"green":0.5,"blue":1.0})"));
    EXPECT_EQ(json.get<AccentRGB>(), colour);

    // EXPECT_THROW does not look at the message, hence the try block.
    try {
        static_cast<void>(
            nlohmann::json::parse(R"({"red":2,"green":0,"blue":0})").get<AccentRGB>());
        ADD_FAILURE() << "decoded an invalid colour";
    } catch (const nlohmann::json::other_error& error) {
        EXPECT_NE(std::string(error.what()).find("Invalid sRGB components"), std::string::npos);
    }
    EXPECT_THROW(
        static_cast<void>(nlohmann::json::parse(R"({"red":0,"green":0})").get<AccentRGB>()),
        nlohmann::json::out_of_range);
}

}  // namespace
}  // namespace quorla::app_logic
