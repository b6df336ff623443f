/*
 * Checks how a failure to view an attachment is reduced to the one notice the user gets, or to
 * none. Failures come nested: a cause from the cache, download, grant or integrity check sits
 * inside a resolve failure, which sits inside the view failure, while viewer failures and
 * cancellation sit in the view failure directly. One table feeds them all to the same resolve
 * call.
 */
#include "AppLogic/Attachments/TaskAttachmentViewNoticeLogic.h"

#include <optional>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace task_attachment_view_notice_logic_test {

using Notice = TaskAttachmentViewNoticeKind;
using Resolve = TaskAttachmentCacheResolveFailure;
using View = TaskAttachmentViewFailure;

// Adds both outer layers, so a table row names just the innermost cause. It takes whatever type
// the resolve failure can be built from.
template <class Cause>
View resolving(Cause cause) {
    return {Resolve{cause}};
}

TEST(TaskAttachmentViewNoticeLogicTest, ReducesEveryFailureToItsNotice) {
    struct Case {
        const char* name;
        View failure;
        std::optional<Notice> notice;
    };
    using Download = TaskAttachmentDownloadFailure;
    using GrantAPI = WorkspaceAttachmentGrantAPIFailure;
    // Similar causes can part ways. A cancelled download and a cancelled view give no notice, as
    // nothing went wrong for the user. An HTTP error counts as an offline miss like a lost
    // network, while an expired grant is temporary and mismatched metadata is corrupt.
    const Case cases[] = {
        {"viewer could not open", {TaskAttachmentViewerFailure::openFailed}, Notice::openFailed},
        {"no viewer", {TaskAttachmentViewerFailure::unavailable}, Notice::viewerUnavailable},
        {"unsupported type",
         {TaskAttachmentViewerFailure::unsupportedMime},
         Notice::viewerUnavailable},
        {"cache full", resolving(AttachmentCacheFailure::insufficientEvictableSpace),
         Notice::storageFull},
        {"other cache failure", resolving(AttachmentCacheFailure::pinTimeout), Notice::openFailed},
        {"download cancelled", resolving(Download::cancelled), std::nullopt},
        {"download configuration", resolving(Download::configuration), Notice::temporaryFailure},
        {"disk full", resolving(Download::diskFull), Notice::storageFull},
        {"HTTP", resolving(Download::http), Notice::offlineMiss},
        {"network", resolving(Download::network), Notice::offlineMiss},
        {"download unexpected", resolving(Download::unexpected), Notice::temporaryFailure},
        {"grant configuration", resolving(GrantAPI::configuration), Notice::temporaryFailure},
        {"grant unexpected", resolving(GrantAPI::unexpected), Notice::temporaryFailure},
        {"grant network", resolving(GrantAPI::network), Notice::offlineMiss},
        {"grant unavailable", resolving(GrantAPI::unavailable), Notice::offlineMiss},
        {"size mismatch", resolving(AttachmentIntegrityFailure::sizeMismatch), Notice::corrupt},
        {"read failed", resolving(AttachmentIntegrityFailure::readFailed), Notice::corrupt},
        {"grant expired", resolving(Resolve::GrantExpired{}), Notice::temporaryFailure},
        {"metadata mismatch", resolving(Resolve::ServerMetadataMismatch{}), Notice::corrupt},
        {"cancelled", {View::Cancelled{}}, std::nullopt},
        {"scope changed", {View::ScopeMismatch{}}, Notice::temporaryFailure},
    };
    for (const auto& each : cases) {
        // The rows share one assertion, so the trace is what tells which row failed.
        SCOPED_TRACE(each.name);
        EXPECT_EQ(TaskAttachmentViewNoticeLogic::resolve(each.failure), each.notice);
    }
    // Pins the spelling of the raw values, which the enumerator names alone would not protect.
    EXPECT_EQ(domain::toRawValue(Notice::offlineMiss), "OFFLINE_MISS");
    EXPECT_EQ(domain::toRawValue(TaskAttachmentViewerFailure::unsupportedMime), "UNSUPPORTED_MIME");
    EXPECT_EQ(domain::toRawValue(TaskAttachmentDownloadFailure::diskFull), "DISK_FULL");
}

}  // namespace task_attachment_view_notice_logic_test
}  // namespace quorla::app_logic
