/*
 * Drives a review-banner store against real preference files in a temporary folder and checks when
 * the banner may show, how long a suppression lasts and what reaches the disk. The tests seed the
 * file by key or record through the store, then often open the same file again, so that a value
 * held in memory alone would be caught. Times are passed in as milliseconds, so nothing waits on a
 * real clock. Signal spies count change signals where a call that changes nothing has to stay
 * silent.
 */
#include "AppComposition/StartUp/ReviewBannerStore.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

using shared_preferences::PreferencesFile;

// Milliseconds: 30 × 86,400,000 and 365 × 86,400,000. A double holds these whole numbers and their
// sums with a present-day time exactly, which is why the sums below can be compared for equality.
constexpr double reviewBannerThirtyDays = 2592000000;
constexpr double reviewBannerOneYear = 31536000000;

// A preferences file in a temporary folder; each `open()` is another process's view of it.
class ReviewBannerStoreTest : public ::testing::Test {
protected:
    // The same name leads to the same path, so two calls share their data through the file; a
    // different name gives an independent file.
    [[nodiscard]] std::shared_ptr<PreferencesFile> open(const char* name = "group.ini") const {
        return std::make_shared<PreferencesFile>(
            std::filesystem::path(folder_.path().toStdString()) / name);
    }

    // Removed with the fixture, and each test gets a new fixture, so no count or suppression leaks
    // from one test into the next.
    QTemporaryDir folder_;
};

TEST_F(ReviewBannerStoreTest, AFreshInstallationShowsNothing) {
    const ReviewBannerStore store(open());

    EXPECT_EQ(store.completionCount(), 0);
    EXPECT_EQ(store.suppressedUntilMilliseconds(), std::nullopt);
    EXPECT_FALSE(store.hasRequestedSystemReview());
    // No suppression is stored here, so it is the zero count that hides the banner, even at a late
    // time.
    EXPECT_FALSE(store.shouldShow(1.0e12));
}

TEST_F(ReviewBannerStoreTest, ShowsFromTheTenthCompletionAndKeepsTheCountStored) {
    const auto preferences = open();
    ReviewBannerStore store(preferences);
    QSignalSpy countChanges(&store, &ReviewBannerStore::completionCountChanged);
    // Stops one short of the threshold of ten; the single call after the loop crosses it.
    for (int completion = 0; completion < 9; ++completion) {
        store.recordTaskCompletion();
    }
    EXPECT_FALSE(store.shouldShow(0));
    store.recordTaskCompletion();

    EXPECT_EQ(store.completionCount(), 10);
    EXPECT_TRUE(store.shouldShow(0));
    EXPECT_EQ(countChanges.count(), 10);
    // Read through a second file object, then through a second store, to show that the count was
    // written and is picked up at construction.
    EXPECT_EQ(open()->integer("reviewBanner.completionCount"), 10);
    EXPECT_EQ(ReviewBannerStore(open()).completionCount(), 10);
}

TEST_F(ReviewBannerStoreTest, NineCompletionsShowNothingWhateverTheSuppression) {
    const auto preferences = open();
    preferences->set(QVariant(9), "reviewBanner.completionCount");
    // At time 10 these stand for no suppression (0), one that has passed (5) and one still ahead
    // (1e15); the count of nine hides the banner in all three.
    for (const double suppressedUntil : {0.0, 5.0, 1.0e15}) {
        preferences->set(QVariant(suppressedUntil), "reviewBanner.suppressedUntilMilliseconds");
        EXPECT_FALSE(ReviewBannerStore(preferences).shouldShow(10.0)) << suppressedUntil;
    }
}

TEST_F(ReviewBannerStoreTest, SuppressionEndsOnItsMillisecond) {
    constexpr double now = 1.7e12;
    struct Case {
        bool rated;
        double bound;
    };
    for (const Case& c : {Case{false, reviewBannerThirtyDays}, Case{true, reviewBannerOneYear}}) {
        // Each case has its own file, because the suppression written by the first would otherwise
        // be present at the start of the second.
        const auto preferences = open(c.rated ? "rated.ini" : "put-off.ini");
        preferences->set(QVariant(10), "reviewBanner.completionCount");
        ReviewBannerStore store(preferences);
        QSignalSpy suppressionChanges(&store,
                                      &ReviewBannerStore::suppressedUntilMillisecondsChanged);

        store.suppress(c.rated, now);

        EXPECT_EQ(suppressionChanges.count(), 1);
        // The bound itself is already free. For a put-off banner, 1.7e12 + 2,592,000,000 gives
        // 1,702,592,000,000: hidden one millisecond earlier, shown at that very value.
        EXPECT_FALSE(store.shouldShow(now + c.bound - 1)) << c.rated;
        EXPECT_TRUE(store.shouldShow(now + c.bound)) << c.rated;
        EXPECT_EQ(open(c.rated ? "rated.ini" : "put-off.ini")
                      ->doubleValue("reviewBanner.suppressedUntilMilliseconds"),
                  now + c.bound);
    }
}

TEST_F(ReviewBannerStoreTest, AStoredSuppressionOfZeroReadsAsNone) {
    const auto preferences = open();
    // Twelve is past the threshold, so a suppression would be the one thing left to hide the
    // banner at time 0.
    preferences->set(QVariant(12), "reviewBanner.completionCount");
    preferences->set(QVariant(0.0), "reviewBanner.suppressedUntilMilliseconds");

    const ReviewBannerStore store(preferences);

    EXPECT_EQ(store.suppressedUntilMilliseconds(), std::nullopt);
    EXPECT_TRUE(store.shouldShow(0));
}

TEST_F(ReviewBannerStoreTest, TheWidgetsCompletionsAppearAfterRefresh) {
    // Both stores are built while the file holds no count, and each has its own file object, as
    // two processes would.
    ReviewBannerStore application(open());
    ReviewBannerStore widget(open());
    application.recordTaskCompletion();
    widget.recordTaskCompletion();
    widget.recordTaskCompletion();
    // Recording adds to the stored count, not to the one read at construction: the application
    // wrote 1, so the widget's two completions give 3. The application still sees its own 1 until
    // it refreshes.
    EXPECT_EQ(widget.completionCount(), 3);
    EXPECT_EQ(application.completionCount(), 1);
    QSignalSpy countChanges(&application, &ReviewBannerStore::completionCountChanged);

    application.refresh();
    // The second refresh finds the same count, so it must not signal again.
    application.refresh();

    EXPECT_EQ(application.completionCount(), 3);
    EXPECT_EQ(countChanges.count(), 1);
    application.recordTaskCompletion();
    EXPECT_EQ(application.completionCount(), 4);
}

TEST_F(ReviewBannerStoreTest, ConnectReplacesAllThreeCounters) {
    const auto group = open();
    group->set(QVariant(14), "reviewBanner.completionCount");
    group->set(QVariant(123.0), "reviewBanner.suppressedUntilMilliseconds");
    group->set(QVariant(1), "reviewBanner.hasRequestedSystemReview");
    // Starts on a different, empty file, so the values checked below can have come from the group
    // file alone.
    ReviewBannerStore store(open("application.ini"));
    QSignalSpy requestChanges(&store, &ReviewBannerStore::hasRequestedSystemReviewChanged);

    store.connect(group);

    EXPECT_EQ(store.completionCount(), 14);
    EXPECT_EQ(store.suppressedUntilMilliseconds(), std::optional<double>(123.0));
    EXPECT_TRUE(store.hasRequestedSystemReview());
    EXPECT_EQ(requestChanges.count(), 1);
}

TEST_F(ReviewBannerStoreTest, TheSystemReviewRequestIsStoredAsOne) {
    const auto preferences = open();
    ReviewBannerStore store(preferences);
    QSignalSpy requestChanges(&store, &ReviewBannerStore::hasRequestedSystemReviewChanged);

    store.recordSystemReviewRequest();
    // Repeating the request leaves the flag as it was, hence one signal for two calls.
    store.recordSystemReviewRequest();

    EXPECT_TRUE(store.hasRequestedSystemReview());
    EXPECT_EQ(requestChanges.count(), 1);
    EXPECT_EQ(open()->integer("reviewBanner.hasRequestedSystemReview"), 1);
}

TEST_F(ReviewBannerStoreTest, TheCountStopsAtItsLargestValue) {
    const auto preferences = open();
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // One more completion would overflow a signed 64-bit integer, which is undefined behaviour in
    // C++. The count must stay at the maximum, in memory and in the file, and not wrap to a
    // negative number that would hide the banner.
    preferences->set(QVariant::fromValue<qint64>(largest), "reviewBanner.completionCount");
    ReviewBannerStore store(preferences);

    store.recordTaskCompletion();

    EXPECT_EQ(store.completionCount(), largest);
    EXPECT_EQ(open()->integer("reviewBanner.completionCount"), largest);
}

}  // namespace
}  // namespace quorla::app_composition
