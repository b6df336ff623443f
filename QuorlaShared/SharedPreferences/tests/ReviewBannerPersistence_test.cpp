/*
 * Runs one shared set of checks against two implementations of the counter interface: a plain
 * preferences file and the group's store. Each test opens two objects on the same file, one to
 * write and one to read, so values have to pass between objects. The helper sees them only through
 * the base class, which keeps the expectations identical for both.
 */
#include "SharedPreferences/ReviewBannerPersistence.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::shared_preferences {
namespace {

// The review banner's counters behave alike in either conformer, across a reopening.
void expectCountersRoundTrip(ReviewBannerPersistence& writer,
                             const ReviewBannerPersistence& reader) {
    // The three writes use a whole number, a truth value and a real number, the kinds that the two
    // getters have to convert.
    writer.set(QVariant(qlonglong{3}), "reviewBanner.completionCount");
    writer.set(QVariant(true), "reviewBanner.hasRequestedSystemReview");
    // Too large for 32 bits and compared exactly below, so a loss of the last digits would be
    // noticed.
    writer.set(QVariant(1700000000123.0), "reviewBanner.suppressedUntilMilliseconds");

    EXPECT_EQ(reader.integer("reviewBanner.completionCount"), 3);
    // There is no getter for truth values; true is read as the integer 1.
    EXPECT_EQ(reader.integer("reviewBanner.hasRequestedSystemReview"), 1);
    EXPECT_EQ(reader.doubleValue("reviewBanner.suppressedUntilMilliseconds"), 1700000000123.0);

    // Removal has to bring back the default of 0, as if the key had never been set.
    writer.set(std::nullopt, "reviewBanner.suppressedUntilMilliseconds");

    EXPECT_EQ(reader.doubleValue("reviewBanner.suppressedUntilMilliseconds"), 0.0);
}

TEST(ReviewBannerPersistence, TheApplicationsOwnFileKeepsTheCounters) {
    const QTemporaryDir folder;
    const auto file = std::filesystem::path(folder.path().toStdString()) / "Quorla.ini";
    // Both objects are built before anything is written, so the reader starts with no file
    // present.
    PreferencesFile writer(file);
    const PreferencesFile reader(file);

    expectCountersRoundTrip(writer, reader);
}

TEST(ReviewBannerPersistence, TheGroupStoreKeepsTheCounters) {
    const QTemporaryDir folder;
    const runtime::BundleInfo bundle{
        .values = {{std::string(runtime::kAppGroupInfoKey), std::string("group.review")}}};
    const std::filesystem::path root(folder.path().toStdString());
    AppGroupPreferencesStore writer(bundle, root);
    // Built from the same bundle and root as the writer, which leads it to the same file.
    const AppGroupPreferencesStore reader(bundle, root);

    expectCountersRoundTrip(writer, reader);
}

}  // namespace
}  // namespace quorla::shared_preferences
