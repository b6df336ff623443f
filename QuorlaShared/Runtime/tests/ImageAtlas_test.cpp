/*
 * Checks that limitImageAtlas puts 512 into whichever atlas variable is unset and leaves a given
 * value alone, width and height apart. The fixture saves and restores the real environment around
 * the test.
 */
#include "Runtime/ImageAtlas.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/testing/EnvironmentVariables.h"

namespace quorla::runtime {
namespace {

constexpr const char* kWidth = "QSG_ATLAS_WIDTH";
constexpr const char* kHeight = "QSG_ATLAS_HEIGHT";

// The process's own values come back after each test.
class ImageAtlasTest : public ::testing::Test {
protected:
    void TearDown() override {
        setEnvironmentVariable(kWidth, width_);
        setEnvironmentVariable(kHeight, height_);
    }

private:
    // Read while the fixture is built, before the test body changes anything. An unset variable is
    // kept as nullopt.
    std::optional<std::string> width_ = environmentVariable(kWidth);
    std::optional<std::string> height_ = environmentVariable(kHeight);
};

TEST_F(ImageAtlasTest, AsksForItsSideWhereTheEnvironmentGivesNoneAndKeepsWhatItGives) {
    struct Case {
        const char* name;
        std::optional<std::string> width;
        std::optional<std::string> height;
        std::string expectedWidth;
        std::string expectedHeight;
    };
    const Case cases[] = {
        {"neither given", std::nullopt, std::nullopt, "512", "512"},
        {"a width given", "2048", std::nullopt, "2048", "512"},
        {"a height given", std::nullopt, "256", "512", "256"},
        {"both given", "128", "1024", "128", "1024"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Both are written for each case because the call below leaves its own values behind: the
        // 512 from the first case would otherwise pass for a given height in the second.
        setEnvironmentVariable(kWidth, each.width);
        setEnvironmentVariable(kHeight, each.height);

        limitImageAtlas();

        EXPECT_EQ(environmentVariable(kWidth), each.expectedWidth);
        EXPECT_EQ(environmentVariable(kHeight), each.expectedHeight);
    }
}

}  // namespace
}  // namespace quorla::runtime
