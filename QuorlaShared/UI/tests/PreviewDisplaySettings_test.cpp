/*
 * Checks a settings store that keeps text and raw bytes under typed keys, where reading a value as
 * the other kind gives nothing.
 */
#include "UI/DisplaySettings/PreviewDisplaySettings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "UI/DisplaySettings/DisplaySettingsKeys.h"

namespace quorla::ui {
namespace {

TEST(PreviewDisplaySettingsTest, KeepsTextAndBytesApartAndRemovesOnNone) {
    PreviewDisplaySettings settings;
    const std::vector<std::byte> bytes = {std::byte{'{'}, std::byte{'}'}};

    settings.set(std::string("dark"), DisplaySettingsKeys::themeMode);
    settings.set(bytes, DisplaySettingsKeys::accent);

    EXPECT_EQ(settings.string(DisplaySettingsKeys::themeMode), "dark");
    EXPECT_EQ(settings.data(DisplaySettingsKeys::themeMode), std::nullopt);
    EXPECT_EQ(settings.data(DisplaySettingsKeys::accent), bytes);
    EXPECT_EQ(settings.string(DisplaySettingsKeys::accent), std::nullopt);
    EXPECT_EQ(settings.string(DisplaySettingsKeys::locale), std::nullopt);

    settings.set(std::string("light"), DisplaySettingsKeys::themeMode);
    EXPECT_EQ(settings.string(DisplaySettingsKeys::themeMode), "light");

    // An empty optional removes the stored entry, and for font, which was not set before, it has
    // to do nothing.
    settings.set(std::nullopt, DisplaySettingsKeys::themeMode);
    settings.set(std::nullopt, DisplaySettingsKeys::font);
    EXPECT_EQ(settings.string(DisplaySettingsKeys::themeMode), std::nullopt);
    // The one entry left is accent: themeMode was removed, and neither reading locale nor clearing
    // font may leave an empty entry behind.
    EXPECT_EQ(settings.values.size(), 1U);
}

}  // namespace
}  // namespace quorla::ui
