/*
 * Checks the figures and texts that attachment management shows, and the size and count limits
 * that decide whether a file may be added. Three formatters are covered side by side and must not
 * be mixed up: formatBytes counts in 1024s, formatFileBytes in 1000s, and AttachmentByteSize
 * rounds kilobytes up and keeps one decimal for megabytes. Most tests are tables whose rows sit on
 * both sides of a rounding step or limit. Policy values arrive as doubles, so fractions, NaN and
 * huge numbers are tested too.
 */
#include "AppLogic/Attachments/AttachmentManagementLogic.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Attachments/AttachmentByteSize.h"
#include "AppLogic/Attachments/TaskAttachmentFileSizeLogic.h"

namespace quorla::app_logic {
namespace attachment_management_logic_test {

namespace Management = AttachmentManagementLogic;
using domain::AttachmentMimeType;

// Sets only the identifier and the size, the two values the ordering depends on.
domain::TaskAttachment attachment(const char* id, double byteSize) {
    domain::TaskAttachment each;
    each.id = domain::AttachmentId{id};
    each.byteSize = byteSize;
    return each;
}

domain::Task task(const char* id, const char* title,
                  std::vector<domain::TaskAttachment> attachments) {
    domain::Task each;
    each.id = domain::TaskId{id};
    each.title = domain::TaskTitle{title};
    each.attachments = std::move(attachments);
    return each;
}

std::vector<std::string> idsOf(const std::vector<AttachmentManagementItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) {
        ids.push_back(item.id());
    }
    return ids;
}

TEST(AttachmentManagementLogicTest, ListsLargerFilesFirstThenByIdentifier) {
    const auto small = attachment("small", 1048576);
    const auto large = attachment("large", 5242880);

    // The task without attachments adds no item, and the others are merged into one list, each
    // item keeping its task's identifier and title.
    const auto items = Management::items(
        {task("t1", "First", {small}), task("t2", "Empty", {}), task("t3", "Third", {large})});

    EXPECT_EQ(items,
              (std::vector<AttachmentManagementItem>{{large, domain::TaskId{"t3"}, "Third"},
                                                     {small, domain::TaskId{"t1"}, "First"}}));
    // Equal sizes leave the identifier to decide, by UTF-16 code units and not by locale: "B"
    // (0x42) comes before "a" (0x61). U+1F600 starts with the surrogate 0xD83D and so sorts before
    // U+FF21, whereas comparing UTF-8 bytes would put it last.
    const auto sameSize = Management::sorted({{attachment("b", 1), {}, ""},
                                              {attachment("B", 1), {}, ""},
                                              {attachment("a", 1), {}, ""},
                                              {attachment("\U0001F600", 1), {}, ""},
                                              {attachment("\uFF21", 1), {}, ""}});
    EXPECT_EQ(idsOf(sameSize), (std::vector<std::string>{"B", "a", "b", "\U0001F600", "\uFF21"}));
}

TEST(AttachmentManagementLogicTest, MeasuresUsageAgainstTheStorageLimit) {
    struct Case {
        std::int64_t used;
        std::int64_t limit;
        double progress;
        bool exceeds;
    };
    // Progress stays between 0 and 1, and a limit of 0 must not lead to a division: nothing used
    // gives 0, anything used gives 1. Usage equal to the limit is full but does not exceed it.
    const Case cases[] = {
        {0, 0, 0, false},     {10, 0, 1, true},       {150, 100, 1, true},
        {100, 100, 1, false}, {25, 100, 0.25, false}, {-5, 100, 0, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.used) + " of " + std::to_string(each.limit));
        const AttachmentStorageUsage usage{each.used, each.limit};
        EXPECT_EQ(usage.progress(), each.progress);
        EXPECT_EQ(usage.exceedsLimit(), each.exceeds);
    }
    const auto policy = [](double storage) {
        return domain::AttachmentUploadPolicy{.storageBytesPerWorkspace = storage};
    };
    // The fraction is cut off, so 1000.9 gives 1000. NaN becomes 0 and values out of range stop at
    // the nearest 64-bit limit, because converting them directly would be undefined behaviour.
    EXPECT_EQ(Management::usage(7, policy(1000.9)), (AttachmentStorageUsage{7, 1000}));
    EXPECT_EQ(Management::usage(7, policy(std::nan(""))).limitBytes, 0);
    EXPECT_EQ(Management::usage(7, policy(1e300)).limitBytes,
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Management::usage(7, policy(-1e300)).limitBytes,
              std::numeric_limits<std::int64_t>::min());
}

TEST(AttachmentManagementLogicTest, FormatsByteCountsInUnitsOf1024) {
    struct Case {
        std::int64_t bytes;
        const char* locale;
        std::string text;
    };
    // Kilobytes are whole and megabytes have at most one decimal, with a trailing zero dropped.
    // 1048575 bytes round to 1,024 KB and so move up to 1 MB. 1101005 is the first count above
    // 1.05 MB and gives 1.1. PB is the last unit, so 2^63 - 1 bytes become 2^63 / 2^50 = 8,192 PB.
    const Case cases[] = {
        {0, "en", "Zero KB"},
        {-4, "en", "Zero KB"},
        {0, "de", "Null KB"},
        {1, "en", "1 byte"},
        {1023, "en", "1,023 bytes"},
        {1024, "en", "1 KB"},
        {1536, "en", "2 KB"},
        {1572864, "en", "1.5 MB"},
        {1572864, "de", "1,5 MB"},
        {1048575, "en", "1 MB"},
        {1048576, "en", "1 MB"},
        {1101005, "en", "1.1 MB"},
        {1073741823, "en", "1 GB"},
        {1288490189, "en", "1.2 GB"},
        {1099511627776, "en", "1 TB"},
        {1125899906842624 * 3 / 2, "en", "1.5 PB"},
        {std::numeric_limits<std::int64_t>::max(), "en", "8,192 PB"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.bytes) + " " + each.locale);
        EXPECT_EQ(Management::formatBytes(each.bytes, each.locale), each.text);
    }
    EXPECT_EQ(Management::formatUsage({1572864, 1073741824}, "en"), "1.5 MB / 1 GB");
}

TEST(AttachmentManagementLogicTest, FormatsFileSizesInUnitsOf1000WithTheSameWords) {
    struct Case {
        std::int64_t bytes;
        const char* locale;
        std::string text;
    };
    // The step up follows the rounded value: 999499 stays at 999 KB, but 999500 rounds to 1,000 KB
    // and becomes 1 MB. Gigabytes and larger units show up to two decimals, as in 1.25 GB.
    const Case cases[] = {
        {0, "en", "Zero KB"},
        {1, "en", "1 byte"},
        {999, "en", "999 bytes"},
        {1000, "en", "1 KB"},
        {1023, "en", "1 KB"},
        {1500, "en", "2 KB"},
        {999499, "en", "999 KB"},
        {999500, "en", "1 MB"},
        {1500000, "en", "1.5 MB"},
        {1500000, "de", "1,5 MB"},
        {1250000000, "en", "1.25 GB"},
        {std::numeric_limits<std::int64_t>::max(), "en", "9,223.37 PB"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.bytes) + " " + each.locale);
        EXPECT_EQ(Management::formatFileBytes(each.bytes, each.locale), each.text);
    }
}

TEST(TaskAttachmentFileSizeLogicTest, MeasuresEachFileAgainstTheLimitOfItsType) {
    namespace FileSize = TaskAttachmentFileSizeLogic;
    using Decision = TaskAttachmentFileSizeDecision;
    // The two file limits differ, so reading the wrong one would show. A size equal to the limit
    // is allowed, and a refusal carries the limit that applied.
    const domain::AttachmentUploadPolicy policy{.imageBytesPerFile = 100,
                                                .pdfBytesPerFile = 200,
                                                .storageBytesPerWorkspace = 0,
                                                .taskAttachmentCount = 10};

    EXPECT_EQ(FileSize::fileSizeLimit(policy, AttachmentMimeType::pdf), 200);
    EXPECT_EQ(FileSize::fileSizeLimit(policy, AttachmentMimeType::heic), 100);
    EXPECT_EQ(FileSize::fileSizeLimit(policy, AttachmentMimeType::gif), 100);
    EXPECT_EQ(FileSize::decision(200, AttachmentMimeType::pdf, policy),
              Decision{Decision::Allowed{}});
    EXPECT_EQ(FileSize::decision(101, AttachmentMimeType::gif, policy),
              Decision{Decision::AtMaximum{100}});
    // Here the limit is passed directly; the explicit std::int64_t selects that overload.
    EXPECT_EQ(FileSize::decision(50, AttachmentMimeType::pdf, std::int64_t{40}),
              Decision{Decision::AtMaximum{40}});
}

TEST(TaskAttachmentFileSizeLogicTest, ReadsTheWorkspacesLimitOfTheTypeOrTheLargestFile) {
    namespace FileSize = TaskAttachmentFileSizeLogic;
    using Decision = TaskAttachmentFileSizeDecision;
    using domain::WorkspaceLimitValue;
    const domain::WorkspaceLimits finite{
        {{"attachmentImageFileSizeLimitBytes", WorkspaceLimitValue::finite(5000)},
         {"attachmentPdfFileSizeLimitBytes", WorkspaceLimitValue::finite(1000)}}};
    const domain::WorkspaceLimits unlimitedImages{
        {{"attachmentImageFileSizeLimitBytes", WorkspaceLimitValue::unlimited()}}};

    EXPECT_EQ(FileSize::decision(1000, AttachmentMimeType::pdf, finite),
              Decision{Decision::Allowed{}});
    EXPECT_EQ(FileSize::decision(1001, AttachmentMimeType::pdf, finite),
              Decision{Decision::AtMaximum{1000}});
    // The same 1001 bytes that were refused as a PDF pass as an image, whose limit is 5000.
    EXPECT_EQ(FileSize::decision(1001, AttachmentMimeType::png, finite),
              Decision{Decision::Allowed{}});
    EXPECT_EQ(FileSize::decision(5001, AttachmentMimeType::webp, finite),
              Decision{Decision::AtMaximum{5000}});
    // An unlimited value still ends at 20971520 bytes, which is 20 MiB. The PDF entry is absent
    // from these limits and falls back to the same maximum.
    EXPECT_EQ(FileSize::fileSizeLimit(unlimitedImages, AttachmentMimeType::jpeg), 20971520);
    EXPECT_EQ(FileSize::decision(20971521, AttachmentMimeType::pdf, unlimitedImages),
              Decision{Decision::AtMaximum{20971520}});
}

TEST(TaskAttachmentLimitLogicTest, AllowsAttachmentsBelowTheTasksLimit) {
    namespace Limit = TaskAttachmentLimitLogic;
    using Decision = TaskAttachmentCountDecision;
    const auto countOf = [](double count) {
        return Limit::countLimit(domain::AttachmentUploadPolicy{.taskAttachmentCount = count});
    };
    // The policy can lower the limit but not raise it above 10. A fraction is not cut off, so 9.5
    // gives 10, unlike the storage limit above. Negative values and NaN allow no attachments.
    EXPECT_EQ(countOf(25), 10);
    EXPECT_EQ(countOf(9.5), 10);
    EXPECT_EQ(countOf(9), 9);
    EXPECT_EQ(countOf(0), 0);
    EXPECT_EQ(countOf(-3), 0);
    EXPECT_EQ(countOf(std::nan("")), 0);
    // The first argument is the number already attached: 9 of 10 leaves room for one more, 10 of
    // 10 does not, and a limit of 0 refuses even the first.
    EXPECT_EQ(Limit::decision(9, 10), Decision{Decision::Allowed{}});
    EXPECT_EQ(Limit::decision(10, 10), Decision{Decision::AtMaximum{10}});
    EXPECT_EQ(Limit::decision(0, 0), Decision{Decision::AtMaximum{0}});
    EXPECT_EQ(Limit::rejected(3), Decision{Decision::AtMaximum{3}});
}

TEST(AttachmentByteSizeTest, LabelsKilobytesAndTenthsOfMegabytes) {
    using Size = AttachmentByteSize;
    struct Case {
        std::int64_t bytes;
        const char* locale;
        Size size;
        std::string label;
    };
    // Kilobytes round up, so 1025 bytes are 2 KB. 1047552 = 1023 * 1024 is the last size shown in
    // KB; one more byte would make 1,024 KB and turns into megabytes. Those are held in tenths and
    // rounded to the nearest: 52428 bytes above 1 MB are just under 0.05 and stay at 10, 52429
    // give 11.
    const Case cases[] = {
        {-1, "en", {Size::Kilobytes{0}}, "0 KB"},
        {0, "en", {Size::Kilobytes{0}}, "0 KB"},
        {1, "en", {Size::Kilobytes{1}}, "1 KB"},
        {1024, "en", {Size::Kilobytes{1}}, "1 KB"},
        {1025, "en", {Size::Kilobytes{2}}, "2 KB"},
        {1047552, "en", {Size::Kilobytes{1023}}, "1,023 KB"},
        {1047553, "en", {Size::Megabytes{10}}, "1.0 MB"},
        {1048575, "en", {Size::Megabytes{10}}, "1.0 MB"},
        {1048576, "en", {Size::Megabytes{10}}, "1.0 MB"},
        {1048576 + 52428, "en", {Size::Megabytes{10}}, "1.0 MB"},
        {1048576 + 52429, "en", {Size::Megabytes{11}}, "1.1 MB"},
        {1101005, "en", {Size::Megabytes{11}}, "1.1 MB"},
        {1572864, "de", {Size::Megabytes{15}}, "1,5 MB"},
        {1572864, "en-XA", {Size::Megabytes{15}}, "1.5 MB"},
        {10485759, "en", {Size::Megabytes{100}}, "10.0 MB"},
        {1047552, "de", {Size::Kilobytes{1023}}, "1.023 KB"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.bytes) + " " + each.locale);
        // The size is compared apart from its label, so a failure shows whether the rounding or
        // the locale's formatting went wrong.
        EXPECT_EQ(Size::of(each.bytes), each.size);
        EXPECT_EQ(Size::label(each.bytes, each.locale), each.label);
    }
}

}  // namespace attachment_management_logic_test
}  // namespace quorla::app_logic
