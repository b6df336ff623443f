/*
 * Builds the ListenResponse messages a listener is sent, each call filling one fresh message and
 * keeping no state, so order and delivery are left to the caller.
 */
#include "LocalServer/Documents/ListenResponses.h"

#include "LocalServer/Documents/DocumentValues.h"

namespace quorla::local_server {

namespace firestore_v1 = google::firestore::v1;

firestore_v1::ListenResponse targetChange(firestore_v1::TargetChange::TargetChangeType type,
                                          std::int32_t targetId) {
    firestore_v1::ListenResponse response;
    auto* change = response.mutable_target_change();
    change->set_target_change_type(type);
    change->add_target_ids(targetId);
    return response;
}

firestore_v1::ListenResponse consistentPoint(std::int64_t readTimeMicroseconds, std::string token) {
    firestore_v1::ListenResponse response;
    auto* change = response.mutable_target_change();
    // No target id is added: in the Listen protocol an empty list makes the change apply to every
    // target of the stream.
    change->set_target_change_type(firestore_v1::TargetChange::NO_CHANGE);
    change->set_resume_token(std::move(token));
    writeProtoTimestamp(readTimeMicroseconds, *change->mutable_read_time());
    return response;
}

firestore_v1::ListenResponse documentChange(firestore_v1::Document document,
                                            std::int32_t targetId) {
    firestore_v1::ListenResponse response;
    auto* change = response.mutable_document_change();
    *change->mutable_document() = std::move(document);
    change->add_target_ids(targetId);
    return response;
}

firestore_v1::ListenResponse documentGone(const std::string& name, bool deleted,
                                          std::int32_t targetId) {
    firestore_v1::ListenResponse response;
    // The response holds one kind at a time, so the mutable_ call chosen here decides what the
    // client sees: document_delete for a deleted document, document_remove for one that merely
    // stopped matching. Both name the target as removed, not as a current one.
    if (deleted) {
        auto* gone = response.mutable_document_delete();
        gone->set_document(name);
        gone->add_removed_target_ids(targetId);
    } else {
        auto* gone = response.mutable_document_remove();
        gone->set_document(name);
        gone->add_removed_target_ids(targetId);
    }
    return response;
}

}  // namespace quorla::local_server
