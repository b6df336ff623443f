/*
 * Turns shared files into upload-ready ones or returns the first failure as a value. The cheap
 * count checks come before any image work. Each file is then prepared and judged by its prepared
 * type, name and size, not the given ones, and the sum of the prepared sizes is finally held
 * against the workspace's storage. Nothing is kept between calls and the inputs are left
 * unchanged.
 */
#include "AppComposition/Share/ShareTaskFilePreparation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

#include "AppLogic/Attachments/AttachmentUploadLogic.h"
#include "AppLogic/Attachments/TaskAttachmentFileSizeLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Files/AttachmentFileImportError.h"
#include "Files/AttachmentImageCompressor.h"

namespace quorla::app_composition {
namespace {

using ShareFailure = ShareTaskWriteFailure;
using PreparedSharedFile = std::expected<PreparedShareTaskFile, ShareFailure>;

constexpr auto kShareTaskAttachmentCap =
    static_cast<std::int64_t>(domain::AttachmentLogic::TASK_ATTACHMENT_LIMIT);
// The selection rule wants a reference to the file; the shared bytes are in memory.
constexpr std::string_view kSharedFileReference = "memory";

// A limit of 3 gives 3, 25 gives the cap of 10, and -2 gives 0, which refuses any file.
std::int64_t applicableShareCountLimit(const domain::WorkspaceLimits& limits) {
    const auto limit = limits.finite(domain::WorkspaceLimitKey::taskAttachmentCountPerTask);
    if (!limit || *limit > kShareTaskAttachmentCap) {
        return kShareTaskAttachmentCap;
    }
    return std::max<std::int64_t>(*limit, 0);
}

PreparedSharedFile prepareSharedFile(const app_logic::ShareTaskFile& file,
                                     const app_logic::WorkspaceEntitlementSnapshot& workspace) {
    // The bytes are copied because the caller's file is const.
    files::AttachmentImportedFile prepared{.bytes = file.data,
                                           .byteSize = static_cast<std::int64_t>(file.data.size()),
                                           .fileName = file.fileName,
                                           .mimeType = file.mimeType};
    try {
        // The record is moved into the call, so after a throw its content can't be relied on; both
        // handlers return without reading it.
        prepared = files::AttachmentImageCompressor::prepare(
            std::move(prepared), workspace.workspace.compressAttachmentImages);
    } catch (const files::AttachmentFileImportError& error) {
        if (error == files::AttachmentFileImportError::unsupportedMime) {
            return std::unexpected(ShareFailure(ShareFailure::UnsupportedFile{}));
        }
        return std::unexpected(ShareFailure(ShareFailure::InvalidFile{}));
    } catch (...) {
        // Turns anything else thrown during preparation into an ordinary failure value.
        return std::unexpected(ShareFailure(ShareFailure::InvalidFile{}));
    }
    // The text is parsed after preparation, so it describes the bytes to be sent. An unknown text
    // returns here, which makes the later dereferences valid.
    const auto mimeType = domain::fromRawValue<domain::AttachmentMimeType>(prepared.mimeType);
    if (!mimeType ||
        !app_logic::AttachmentUploadLogic::validSelection(kSharedFileReference, prepared.byteSize,
                                                          prepared.fileName, prepared.mimeType)) {
        return std::unexpected(ShareFailure(ShareFailure::InvalidFile{}));
    }
    const auto decision = app_logic::TaskAttachmentFileSizeLogic::decision(
        prepared.byteSize, *mimeType, workspace.limits);
    // AtMaximum is the one decision that refuses; the failure reports the prepared size, which may
    // differ from the shared file's.
    if (const auto* over =
            std::get_if<app_logic::TaskAttachmentFileSizeDecision::AtMaximum>(&decision.value)) {
        return std::unexpected(ShareFailure(ShareFailure::FileSizeLimitExceeded{
            .byteSize = prepared.byteSize, .limit = over->limit}));
    }
    return PreparedShareTaskFile{.bytes = std::move(prepared.bytes),
                                 .fileName = std::move(prepared.fileName),
                                 .mimeType = *mimeType};
}

}  // namespace

std::expected<std::vector<PreparedShareTaskFile>, ShareTaskWriteFailure> prepareShareTaskFiles(
    const std::vector<app_logic::ShareTaskFile>& files,
    const app_logic::WorkspaceEntitlementSnapshot& workspace) {
    // Returning first means that an empty share succeeds even in a workspace already over its
    // storage limit.
    if (files.empty()) {
        return {};
    }
    const auto count = static_cast<std::int64_t>(files.size());
    // The fixed cap is tested first and decides the reported number: with a workspace limit of 3,
    // 12 files report 10 while 4 files report 3.
    if (count > kShareTaskAttachmentCap) {
        return std::unexpected(ShareFailure(
            ShareFailure::AttachmentCountLimitExceeded{.limit = kShareTaskAttachmentCap}));
    }
    if (const auto limit = applicableShareCountLimit(workspace.limits); count > limit) {
        return std::unexpected(
            ShareFailure(ShareFailure::AttachmentCountLimitExceeded{.limit = limit}));
    }

    std::vector<PreparedShareTaskFile> prepared;
    // At most 10 files of at most 2^53 - 1 bytes each: the sum cannot overflow.
    std::int64_t totalBytes = 0;
    // The first failure ends the loop, so later files are not prepared and the finished ones are
    // discarded.
    for (const auto& file : files) {
        auto each = prepareSharedFile(file, workspace);
        if (!each) {
            return std::unexpected(std::move(each.error()));
        }
        // The size must be read before the next line moves the bytes away.
        totalBytes += static_cast<std::int64_t>(each->bytes.size());
        prepared.push_back(std::move(*each));
    }

    // Checked last because the total is known only once each file is prepared.
    const auto storage =
        workspace.limits.finite(domain::WorkspaceLimitKey::workspaceAttachmentStorageLimitBytes);
    // With a limit of 100 and 30 new bytes, 70 remain: 70 used bytes pass and 71 fail. Subtracting
    // from the limit avoids adding to the used count, a sum that could overflow.
    std::int64_t remaining = 0;
    // A difference below the smallest Int64 is below any used count as well.
    if (storage && (__builtin_sub_overflow(*storage, totalBytes, &remaining) ||
                    remaining < workspace.attachmentBytesUsed)) {
        return std::unexpected(ShareFailure(ShareFailure::WorkspaceStorageLimitExceeded{
            .usedBytes = workspace.attachmentBytesUsed, .limitBytes = *storage}));
    }
    return prepared;
}

}  // namespace quorla::app_composition
