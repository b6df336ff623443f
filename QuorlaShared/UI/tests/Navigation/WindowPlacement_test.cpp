// Where a window was left and how large, over a real INI file in a temporary folder and a fake
// clock.
#include "UI/Navigation/WindowPlacement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::ui {
namespace {

// Each test has its own folder, file and clock. store writes the file directly, placement builds
// the object under test for the window "main", and the static readers of WindowPlacement show what
// the file holds.
class WindowPlacementTest : public ::testing::Test {
protected:
    // Writes `values` ("group/key" to value) into the file as another start left them.
    void store(const std::vector<std::pair<const char*, QVariant>>& values) const {
        // QSettings writes its values out at the latest when it is destroyed, so the file is
        // complete once store returns. Keys that are not in the list keep their old values, which
        // lets a test change x alone.
        QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
        for (const auto& [key, value] : values) {
            settings.setValue(QString::fromLatin1(key), value);
        }
    }
    [[nodiscard]] std::unique_ptr<WindowPlacement> placement(std::vector<QRect> screens = {}) {
        return std::make_unique<WindowPlacement>(file, "main", clock, std::move(screens));
    }

    QTemporaryDir folder;
    // Built from folder, which therefore has to be declared first.
    std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "window.ini";
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(1000);
};

TEST_F(WindowPlacementTest, ReadsWhatAnEarlierStartStoredAndPlacesAnewWhatDoesNotRead) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> stored;
        std::optional<QPoint> position;
        std::optional<QSize> size;
    };
    // Position and size are read apart from each other, and each needs both of its numbers. In
    // "half a position", x 5 has no y and width 700 has no height, so neither is read. A negative
    // coordinate such as y -20 is valid, but a width of 0 is no size.
    const std::vector<Case> cases{
        {"nothing stored", {}, std::nullopt, std::nullopt},
        {"all four",
         {{"main/x", 30}, {"main/y", -20}, {"main/width", 700}, {"main/height", 500}},
         QPoint(30, -20),
         QSize(700, 500)},
        {"a position alone", {{"main/x", 5}, {"main/y", 6}}, QPoint(5, 6), std::nullopt},
        {"another window's", {{"other/x", 5}, {"other/y", 6}}, std::nullopt, std::nullopt},
        {"half a position", {{"main/x", 5}, {"main/width", 700}}, std::nullopt, std::nullopt},
        {"a text",
         {{"main/x", "left"}, {"main/y", 6}, {"main/width", 700}, {"main/height", "tall"}},
         std::nullopt,
         std::nullopt},
        {"no area",
         {{"main/x", 1}, {"main/y", 2}, {"main/width", 0}, {"main/height", 500}},
         QPoint(1, 2),
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one file and store adds to it. Without the removal, "a position alone"
        // would still find the 700 by 500 of the row before.
        std::filesystem::remove(file);
        store(row.stored);

        const std::unique_ptr<WindowPlacement> placed = placement();

        EXPECT_EQ(WindowPlacement::storedPosition(file, "main"), row.position);
        EXPECT_EQ(WindowPlacement::storedSize(file, "main"), row.size);
        EXPECT_EQ(placed->hasPosition(), row.position.has_value());
        EXPECT_EQ(placed->hasSize(), row.size.has_value());
        // What was not stored reads as 0, so only hasPosition and hasSize tell a missing value
        // from a real 0.
        EXPECT_EQ(QPoint(placed->x(), placed->y()), row.position.value_or(QPoint()));
        EXPECT_EQ(QSize(placed->width(), placed->height()), row.size.value_or(QSize(0, 0)));
    }
}

TEST_F(WindowPlacementTest, APositionOnNoScreenIsPlacedAnewOneOnAScreenIsKept) {
    // The window covers x 1900 to 2299. That is past the first screen, which ends at 1279, and
    // inside the second, which runs from 1280 to 3199.
    store({{"main/x", 1900}, {"main/y", 100}, {"main/width", 400}, {"main/height", 300}});
    const std::vector<QRect> one{QRect(0, 0, 1280, 900)};
    const std::vector<QRect> two{QRect(0, 0, 1280, 900), QRect(1280, 0, 1920, 1080)};

    EXPECT_FALSE(placement(one)->hasPosition()) << "the second screen is gone";
    // Losing the position does not lose the size.
    EXPECT_TRUE(placement(one)->hasSize());
    EXPECT_TRUE(placement(two)->hasPosition());
    EXPECT_TRUE(placement({})->hasPosition()) << "a platform that reports no screen";
    // Only x changes, so the window now covers x 1100 to 1499 and shares the columns 1100 to 1279
    // with the first screen. An overlap is enough to keep the position.
    store({{"main/x", 1100}});
    EXPECT_TRUE(placement(one)->hasPosition()) << "partly on the screen";
}

TEST_F(WindowPlacementTest, AChangeIsWrittenOnceTheWindowStaysPutAndWhatIsLeftWhenItEnds) {
    store({{"main/x", 40}, {"main/y", 60}, {"main/width", 960}, {"main/height", 760}});
    std::unique_ptr<WindowPlacement> placed = placement();

    // A drag and a resize report many changes.
    placed->keep(90, 110);
    placed->keepSize(800, 600);
    clock->advanceBy(300);
    placed->keep(100, 120);
    placed->keepSize(820, 640);
    // The wait starts again with the latest change: by now more than the full quiet time has
    // passed since the first one, yet nothing may be written until 1 more millisecond has gone by.
    clock->advanceBy(WindowPlacement::kQuietMilliseconds - 1);
    // The event loop runs before the file is read, so a write that was due would have had its
    // chance to happen.
    runtime::runUntilIdle();
    EXPECT_EQ(WindowPlacement::storedPosition(file, "main"), QPoint(40, 60)) << "still moving";
    EXPECT_EQ(WindowPlacement::storedSize(file, "main"), QSize(960, 760));
    clock->advanceBy(1);
    runtime::runUntilIdle();
    EXPECT_EQ(WindowPlacement::storedPosition(file, "main"), QPoint(100, 120));
    EXPECT_EQ(WindowPlacement::storedSize(file, "main"), QSize(820, 640));

    placed->keepSize(0, 640);
    placed->keepSize(500, 400);
    // The clock has not moved since the last keepSize, so the quiet time cannot have written 500
    // by 400; ending the placement has to do it.
    placed.reset();

    EXPECT_EQ(WindowPlacement::storedSize(file, "main"), QSize(500, 400)) << "kept when it ends";
    EXPECT_EQ(WindowPlacement::storedPosition(file, "main"), QPoint(100, 120));
}

}  // namespace
}  // namespace quorla::ui
