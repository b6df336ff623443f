/*
 * Turns upload limits into allow-or-reject decisions for one file's size and for a task's number
 * of attachments. The size limit comes from either an upload policy or a workspace's limits. The
 * overloads taking one of those sources first reduce it to a plain byte count, then hand over to
 * the overload that compares two integers, so both sources share one comparison. A rejection
 * carries the limit that was applied. Nothing here keeps state.
 */
#include "AppLogic/Attachments/TaskAttachmentFileSizeLogic.h"

#include "AppLogic/Attachments/AttachmentManagementLogic.h"
#include "Domain/Task/AttachmentLogic.h"

namespace quorla::app_logic {

std::int64_t TaskAttachmentFileSizeLogic::fileSizeLimit(
    const domain::AttachmentUploadPolicy& policy, domain::AttachmentMimeType mimeType) {
    return AttachmentManagementLogic::clampedInteger(mimeType == domain::AttachmentMimeType::pdf
                                                         ? policy.pdfBytesPerFile
                                                         : policy.imageBytesPerFile);
}

TaskAttachmentFileSizeDecision TaskAttachmentFileSizeLogic::decision(std::int64_t byteSize,
                                                                     domain::AttachmentMimeType,
                                                                     std::int64_t currentLimit) {
    // The limit itself still fits: with a limit of 100, a file of 100 bytes is allowed and one of
    // 101 gives AtMaximum{100}.
    if (byteSize <= currentLimit) {
        return {TaskAttachmentFileSizeDecision::Allowed{}};
    }
    return {TaskAttachmentFileSizeDecision::AtMaximum{currentLimit}};
}

TaskAttachmentFileSizeDecision TaskAttachmentFileSizeLogic::decision(
    std::int64_t byteSize, domain::AttachmentMimeType mimeType,
    const domain::AttachmentUploadPolicy& policy) {
    return decision(byteSize, mimeType, fileSizeLimit(policy, mimeType));
}

std::int64_t TaskAttachmentFileSizeLogic::fileSizeLimit(const domain::WorkspaceLimits& limits,
                                                        domain::AttachmentMimeType mimeType) {
    namespace Key = domain::WorkspaceLimitKey;
    // The fallback turns a missing finite value into a number, so the comparison needs no separate
    // case for unlimited.
    return limits
        .finite(mimeType == domain::AttachmentMimeType::pdf
                    ? Key::attachmentPdfFileSizeLimitBytes
                    : Key::attachmentImageFileSizeLimitBytes)
        .value_or(domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES);
}

TaskAttachmentFileSizeDecision TaskAttachmentFileSizeLogic::decision(
    std::int64_t byteSize, domain::AttachmentMimeType mimeType,
    const domain::WorkspaceLimits& limits) {
    return decision(byteSize, mimeType, fileSizeLimit(limits, mimeType));
}

std::int64_t TaskAttachmentLimitLogic::countLimit(const domain::AttachmentUploadPolicy& policy) {
    const auto count = policy.taskAttachmentCount;
    // Written as a negated test so that a NaN, which fails every comparison, would also end at 0
    // instead of reaching the conversion below.
    if (!(count > 0)) {
        return 0;
    }
    if (count > 9) {
        return static_cast<std::int64_t>(domain::AttachmentLogic::TASK_ATTACHMENT_LIMIT);
    }
    return AttachmentManagementLogic::clampedInteger(count);
}

TaskAttachmentCountDecision TaskAttachmentLimitLogic::decision(std::int64_t attachmentCount,
                                                               std::int64_t limit) {
    // Strict, unlike the size check, because the count is what the task holds before the addition.
    // With a limit of 3, a task holding 2 may take another and one holding 3 may not; a limit of 0
    // rejects even an empty task.
    if (attachmentCount < limit) {
        return {TaskAttachmentCountDecision::Allowed{}};
    }
    return rejected(limit);
}

TaskAttachmentCountDecision TaskAttachmentLimitLogic::rejected(std::int64_t limit) {
    return {TaskAttachmentCountDecision::AtMaximum{limit}};
}

}  // namespace quorla::app_logic
