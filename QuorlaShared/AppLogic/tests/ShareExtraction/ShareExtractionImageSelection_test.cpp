/*
 * Checks how many shared images are kept, which ones, and when the selection reports that some
 * were left out.
 */
#include "AppLogic/ShareExtraction/ShareExtractionImageSelection.h"

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace {

// Each image is named after its index, so comparing with a shorter list proves that the first
// images were kept in order, not just the right number of them.
std::vector<std::string> numberedImages(int count) {
    std::vector<std::string> images;
    for (int i = 0; i < count; ++i) {
        images.push_back("image" + std::to_string(i));
    }
    return images;
}

TEST(ShareExtractionImageSelectionTest, KeepsTheFirstImagesWithinTheLimit) {
    struct SelectionCase {
        int given;
        std::int64_t sourceCount;
        std::int64_t remaining;
        int kept;
        bool reduced;
    };
    // With 12 images and 100 remaining, 10 are kept, so a cap of ten applies besides the remaining
    // allowance. Three images from a source of 4 are all kept yet count as reduced, because the
    // source held more than was given. A remaining value of -5 acts like 0.
    const SelectionCase cases[] = {
        {12, 12, 100, 10, true}, {3, 3, 5, 3, false}, {3, 4, 5, 3, true},  {3, 3, 2, 2, true},
        {1, 1, 0, 0, true},      {1, 1, -5, 0, true}, {0, 0, 5, 0, false}, {10, 10, 10, 10, false},
    };
    for (const SelectionCase& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.given << " images, source " << each.sourceCount
                                          << ", remaining " << each.remaining);

        const ShareExtractionImageSelection selection(numberedImages(each.given), each.sourceCount,
                                                      each.remaining);

        EXPECT_EQ(selection.images, numberedImages(each.kept));
        EXPECT_EQ(selection.wasReduced, each.reduced);
    }
}

}  // namespace
}  // namespace quorla::app_logic
