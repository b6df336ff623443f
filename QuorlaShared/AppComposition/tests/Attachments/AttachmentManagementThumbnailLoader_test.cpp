// The thumbnail loader over a real attachment cache folder holding real JPEG files.
#include <optional>
#include <string>
#include <vector>

#include <QSize>

#include <gtest/gtest.h>

#include "AppComposition/Attachments/AttachmentManagementThumbnailLoader.h"
#include "AppComposition/testing/Attachments/AttachmentManagementStoreHarness.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace attachment_management_thumbnail_loader_test {

using testing::AttachmentManagementStoreHarness;
using testing::managedAttachment;
using testing::managedJPEG;

constexpr char kLoaderId[] = "thumb________________w";
// As sizeof includes the terminating null, this holds the id to 22 characters.
static_assert(sizeof(kLoaderId) == 23);

// One row of the table below: what is put into the cache, how the record asked for differs from
// it, and what the loader must answer.
struct ThumbnailLoaderCase {
    const char* name;
    // The record's type and how its size differs from the cached file's.
    const char* mimeType;
    // Added to the record after the file has been cached, so the file keeps its true size and only
    // the record is off.
    double sizeOffset;
    // The file cached at the record's final leaf: a JPEG of this size, or other bytes.
    QSize imageSize;
    bool cached;
    // When false, 700 bytes of "x" are cached in place of a JPEG and imageSize is not used.
    bool imageBytes;
    // Empty when the loader must answer nothing; otherwise the exact size of the thumbnail.
    std::optional<QSize> expected;
};

TEST(AttachmentManagementThumbnailLoaderTest, AnswersOnlyCachedImagesOfTheRecordsSize) {
    // The longer side is limited to 132: 300 x 600 shrinks by 0.22 to 66 x 132, while 40 x 30
    // already fits and is not enlarged. The refused rows each change one thing, so a failure
    // points to the check concerned.
    const std::vector<ThumbnailLoaderCase> cases = {
        {"tall JPEG", "image/jpeg", 0, {300, 600}, true, true, QSize(66, 132)},
        {"small image keeps its size", "image/png", 0, {40, 30}, true, true, QSize(40, 30)},
        {"PDF", "application/pdf", 0, {300, 600}, true, true, std::nullopt},
        {"type in other letter case", "IMAGE/JPEG", 0, {300, 600}, true, true, std::nullopt},
        {"not cached", "image/jpeg", 0, {300, 600}, false, true, std::nullopt},
        {"file of another size", "image/jpeg", 1, {300, 600}, true, true, std::nullopt},
        {"size not whole", "image/jpeg", 0.5, {300, 600}, true, true, std::nullopt},
        {"bytes that are no image", "image/webp", 0, {300, 600}, true, false, std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A new harness for each case, because all cases use the same id and a file left by one
        // could otherwise answer for the next.
        AttachmentManagementStoreHarness harness({});
        const std::string bytes =
            each.imageBytes ? managedJPEG(each.imageSize, Qt::darkCyan) : std::string(700, 'x');
        const auto attachment =
            managedAttachment(kLoaderId, static_cast<double>(bytes.size()), each.mimeType);
        if (each.cached) {
            // An unknown type's file lies at the JPEG leaf: the loader must refuse before it
            // looks.
            harness.cache(attachment, bytes);
        }
        auto record = attachment;
        record.byteSize += each.sizeOffset;

        const auto image = runtime::runToCompletion(harness.loader.load(harness.scope(), record));

        // An assertion, not an expectation: it leaves the test on a mismatch, so the expected size
        // is read below only when there is one.
        ASSERT_EQ(image.has_value(), each.expected.has_value());
        if (image) {
            EXPECT_EQ(image->size(), *each.expected);
        }
    }
}

TEST(AttachmentManagementThumbnailLoaderTest, AnotherScopesFileIsNotFound) {
    AttachmentManagementStoreHarness harness({});
    const std::string bytes = managedJPEG({80, 80}, Qt::darkCyan);
    const auto attachment =
        managedAttachment(kLoaderId, static_cast<double>(bytes.size()), "image/jpeg");
    harness.cache(attachment, bytes);
    const auto otherScope =
        app_logic::AttachmentCacheScope::of(domain::UserId{"u2"}, domain::WorkspaceId{"w1"});

    EXPECT_EQ(runtime::runToCompletion(harness.loader.load(otherScope, attachment)), std::nullopt);
    // The same record is found under the harness's own scope. This shows that the file was really
    // there and that the scope alone made the first load come back empty.
    EXPECT_NE(runtime::runToCompletion(harness.loader.load(harness.scope(), attachment)),
              std::nullopt);
}

}  // namespace attachment_management_thumbnail_loader_test
}  // namespace quorla::app_composition
