/*
 * Maps a nested attachment failure to the single notice to show, or to none. The function at the
 * end visits the outer variant with NoticeOf; when that holds a cache failure, the same visitor is
 * applied again to the inner variant. Several causes share a notice, so the original cause cannot
 * be recovered from the result. The mapping depends on the failure alone and keeps no state.
 */
#include "AppLogic/Attachments/TaskAttachmentViewNoticeLogic.h"

namespace quorla::app_logic::TaskAttachmentViewNoticeLogic {

namespace {

using Notice = TaskAttachmentViewNoticeKind;
using Resolve = TaskAttachmentCacheResolveFailure;
using View = TaskAttachmentViewFailure;

// One overload per case; a case added to a failure without its notice does not compile.
struct NoticeOf {
    std::optional<Notice> operator()(TaskAttachmentViewerFailure failure) const {
        // `unavailable` and `unsupportedMime` share the second branch, as would any enumerator
        // added later.
        return failure == TaskAttachmentViewerFailure::openFailed ? Notice::openFailed
                                                                  : Notice::viewerUnavailable;
    }
    std::optional<Notice> operator()(const Resolve& failure) const {
        // The visitor passes itself on to unwrap the inner cause: a failure holding `diskFull`
        // reaches the download overload and comes out as storageFull.
        return std::visit(*this, failure.value);
    }
    std::optional<Notice> operator()(View::Cancelled) const { return std::nullopt; }
    std::optional<Notice> operator()(View::ScopeMismatch) const { return Notice::temporaryFailure; }

    std::optional<Notice> operator()(AttachmentCacheFailure failure) const {
        // Only a lack of evictable space is told apart; the other cache failures read as a file
        // that would not open.
        return failure == AttachmentCacheFailure::insufficientEvictableSpace ? Notice::storageFull
                                                                             : Notice::openFailed;
    }
    std::optional<Notice> operator()(TaskAttachmentDownloadFailure failure) const {
        // There is no default label, so a compiler that warns about unhandled enumerators can
        // point to a new one here.
        switch (failure) {
            case TaskAttachmentDownloadFailure::cancelled:
                return std::nullopt;
            case TaskAttachmentDownloadFailure::diskFull:
                return Notice::storageFull;
            // An HTTP failure gives the same notice as a lost connection.
            case TaskAttachmentDownloadFailure::http:
            case TaskAttachmentDownloadFailure::network:
                return Notice::offlineMiss;
            case TaskAttachmentDownloadFailure::configuration:
            case TaskAttachmentDownloadFailure::unexpected:
                return Notice::temporaryFailure;
        }
        // Reached only by a value outside the listed enumerators; it keeps the function from
        // ending without a return.
        return Notice::temporaryFailure;
    }
    std::optional<Notice> operator()(WorkspaceAttachmentGrantAPIFailure failure) const {
        return failure == WorkspaceAttachmentGrantAPIFailure::network ||
                       failure == WorkspaceAttachmentGrantAPIFailure::unavailable
                   ? Notice::offlineMiss
                   : Notice::temporaryFailure;
    }
    // The parameter is unnamed because the kind of integrity failure makes no difference to the
    // notice.
    std::optional<Notice> operator()(AttachmentIntegrityFailure) const { return Notice::corrupt; }
    std::optional<Notice> operator()(Resolve::GrantExpired) const {
        return Notice::temporaryFailure;
    }
    std::optional<Notice> operator()(Resolve::ServerMetadataMismatch) const {
        return Notice::corrupt;
    }
};

}  // namespace

std::optional<TaskAttachmentViewNoticeKind> resolve(const TaskAttachmentViewFailure& failure) {
    return std::visit(NoticeOf{}, failure.value);
}

}  // namespace quorla::app_logic::TaskAttachmentViewNoticeLogic
