/*
 * Works out a workspace's attachment bytes and limits and keeps them in its stored document. The
 * three publishing functions share one writer and differ in the callback that supplies the bytes:
 * counted from the tasks, kept as stored, or moved by a change. That writer compares first and
 * puts the document only when something differs. Counts read through the same StoreWriter, so a
 * count has to come after the task writes it should include.
 */
#include "LocalServer/Rules/WorkspaceFigures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <variant>

#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Task/AttachmentLogic.h"
#include "FirestoreContract/Documents/WorkspaceAIExtractionUsageField.h"
#include "FirestoreContract/Documents/WorkspaceDocument.h"
#include "FirestoreContract/Documents/WorkspaceLimitsField.h"
#include "FirestoreContract/FirestoreDocumentPath.h"
#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Rules/WorkspaceDocuments.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Store/StoreTime.h"

namespace quorla::local_server {

// Only the storage limit comes from the settings; the others are constants. When that setting
// changes, the limits no longer equal the stored ones, and the next publishing call writes the
// document again.
domain::WorkspaceLimits serverWorkspaceLimits(const LocalServerSettings& settings) {
    using domain::WorkspaceLimitValue;
    namespace Key = domain::WorkspaceLimitKey;
    constexpr auto kPerFile = domain::AttachmentLogic::TASK_ATTACHMENT_ABSOLUTE_MAX_BYTES;
    domain::WorkspaceLimits limits;
    limits.values = {
        {std::string(Key::attachmentImageFileSizeLimitBytes),
         WorkspaceLimitValue::finite(kPerFile)},
        {std::string(Key::attachmentPdfFileSizeLimitBytes), WorkspaceLimitValue::finite(kPerFile)},
        {std::string(Key::taskAttachmentCountPerTask),
         WorkspaceLimitValue::finite(
             static_cast<std::int64_t>(domain::AttachmentLogic::TASK_ATTACHMENT_LIMIT))},
        {std::string(Key::workspaceAttachmentStorageLimitBytes),
         WorkspaceLimitValue::finite(settings.workspaceAttachmentStorageBytes)},
        {std::string(Key::workspaceListCountLimit),
         WorkspaceLimitValue::finite(domain::ListLogic::WORKSPACE_LIST_LIMIT)},
        {std::string(Key::aiTextMonthlyCount),
         WorkspaceLimitValue::finite(kServerAITextMonthlyCount)},
        {std::string(Key::aiImageMonthlyCount),
         WorkspaceLimitValue::finite(kServerAIImageMonthlyCount)},
    };
    return limits;
}

// Goes list by list, so an active task is left out when its list is deleted or does not read.
// Every live task's body is loaded, which makes this the costly way to get the sum.
std::int64_t attachmentBytesOfWorkspace(const StoreReader& reader,
                                        const domain::WorkspaceId& workspaceId) {
    // A double holds whole numbers exactly up to 2^53, so whole byte sizes add up without rounding
    // below that; the cast at the end would drop a fraction.
    double bytes = 0;
    for (const auto& list : readLiveLists(reader, workspaceId)) {
        for (const auto& task : readListTasks(reader, workspaceId, list.entity.id)) {
            for (const auto& attachment : task.entity.attachments) {
                bytes += attachment.byteSize;
            }
        }
    }
    return static_cast<std::int64_t>(bytes);
}

// A caller that needs to know what a deletion frees must ask before the tombstone is written,
// since afterwards the answer is 0.
std::int64_t attachmentBytesOfTask(const StoreReader& reader,
                                   const domain::WorkspaceId& workspaceId,
                                   const domain::TaskId& taskId) {
    const auto stored = readTask(reader, workspaceId, taskId);
    // Null for an absent, deleted or unreadable task alike, so a result of 0 does not tell these
    // from a task without attachments.
    const auto* live = std::get_if<firestore::ParsedPlacedFirestoreEntity<domain::Task>>(&stored);
    double bytes = 0;
    if (live != nullptr) {
        for (const auto& attachment : live->entity.attachments) {
            bytes += attachment.byteSize;
        }
    }
    return static_cast<std::int64_t>(bytes);
}

// Does not look at the list's own document: active tasks still indexed under a deleted list count
// here, while attachmentBytesOfWorkspace passes them over.
std::int64_t attachmentBytesOfList(const StoreReader& reader,
                                   const domain::WorkspaceId& workspaceId,
                                   const domain::ListId& listId) {
    double bytes = 0;
    for (const auto& task : readListTasks(reader, workspaceId, listId)) {
        for (const auto& attachment : task.entity.attachments) {
            bytes += attachment.byteSize;
        }
    }
    return static_cast<std::int64_t>(bytes);
}

namespace {

// Writes the figures with the bytes `bytesOf` gives from the stored sum and whether the document
// publishes figures at all, as `publishWorkspaceFigures` says.
void writeWorkspaceFigures(
    StoreWriter& writer, const domain::WorkspaceId& workspaceId,
    const std::function<std::int64_t(std::int64_t stored, bool published)>& bytesOf,
    const LocalServerSettings& settings) {
    const auto path = firestore::workspaceDocumentPath(workspaceId);
    // An identifier that makes no path is treated like a missing document, and the function ends
    // without writing.
    const auto stored = path ? writer.document(*path) : std::nullopt;
    if (!stored) {
        return;
    }
    const auto parsed = firestore::parseWorkspaceDocument(workspaceId.value, stored->body);
    if (!parsed) {
        return;
    }
    // A server that published no limits kept no sum either.
    const bool published = stored->body.find(firestore::kWorkspaceLimitsKey) != nullptr;
    // Runs before the comparison, so a callback that counts does its full work even when nothing
    // ends up written.
    const std::int64_t bytes = bytesOf(parsed->entity.attachmentBytesUsed, published);
    const domain::WorkspaceLimits limits = serverWorkspaceLimits(settings);
    const bool hasUsage = parsed->entity.aiExtractionUsage.has_value();
    // Without this return every call would put the document again with a new "updatedAt". With 500
    // bytes stored, 500 computed, equal limits and a readable usage, nothing is written.
    if (parsed->entity.attachmentBytesUsed == bytes && parsed->entity.limits == limits &&
        hasUsage) {
        return;
    }
    // One stamp serves both the usage's month and "updatedAt", so the two cannot fall on different
    // sides of a month's end.
    const std::int64_t stamp = writer.stamp();
    // Starts from a copy of the stored body, so fields not set below stay as they were, even ones
    // the parser ignores.
    firestore::FirestoreMap body = stored->body;
    body.set("attachmentBytesUsed", firestore::FirestoreValue{bytes});
    body.set(std::string(firestore::kWorkspaceLimitsKey),
             firestore::FirestoreValue{firestore::workspaceLimitsFieldValue(limits)});
    if (!hasUsage) {
        // The stamp is in microseconds and monthKey is given milliseconds: 5,000,000 becomes
        // 5,000.
        const domain::WorkspaceAIExtractionUsage nothingUsed{
            .month = app_logic::AIExtractionUsageLogic::monthKey(static_cast<double>(stamp) / 1000)
                         .value_or(""),
            .textMonthlyCount = 0,
            .imageMonthlyCount = 0};
        body.set(std::string(firestore::kWorkspaceAIExtractionUsageKey),
                 firestore::FirestoreValue{
                     firestore::workspaceAIExtractionUsageFieldValue(nothingUsed)});
    }
    body.set("updatedAt", firestore::FirestoreValue{timestampOfMicroseconds(stamp)});
    writer.put(*path, body);
}

}  // namespace

// Ignores the stored sum and the published flag, so a sum that has drifted from the tasks is
// replaced by the counted one.
void publishWorkspaceFigures(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                             const LocalServerSettings& settings) {
    writeWorkspaceFigures(
        writer, workspaceId,
        [&](std::int64_t, bool) { return attachmentBytesOfWorkspace(writer, workspaceId); },
        settings);
}

void refreshWorkspaceFigures(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                             const LocalServerSettings& settings) {
    writeWorkspaceFigures(
        writer, workspaceId,
        [&](std::int64_t stored, bool published) {
            // The flag is needed because the stored number alone cannot show whether a sum was
            // ever kept: a 0 may be a true total or just a missing one.
            return published ? stored : attachmentBytesOfWorkspace(writer, workspaceId);
        },
        settings);
}

// Counts nothing and ignores the published flag, so it relies on a sum already being kept. Each
// change must be passed once; a repeated call moves the sum again.
void publishWorkspaceByteChange(StoreWriter& writer, const domain::WorkspaceId& workspaceId,
                                std::int64_t byteChange, const LocalServerSettings& settings) {
    writeWorkspaceFigures(
        writer, workspaceId,
        [byteChange](std::int64_t stored, bool) {
            // A stored 100 with a change of 40 gives 140; with a change of -150 it gives 0, not
            // -50.
            return std::max<std::int64_t>(0, stored + byteChange);
        },
        settings);
}

}  // namespace quorla::local_server
