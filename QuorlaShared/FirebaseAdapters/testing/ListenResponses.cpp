/*
 * Builds single responses of a Firestore Listen stream, each filling one kind of the response: a
 * document change, delete or remove, a target change, or a filter. Two helpers fill in the parts
 * that document changes and target changes have in common. Names come from one function, so a
 * deletion or removal refers to the same document as an earlier change with the same id. No state
 * is kept between calls; the test alone decides the order of the stream.
 */
#include "FirebaseAdapters/testing/ListenResponses.h"

#include "google/firestore/v1/firestore.pb.h"

namespace quorla::firebase_adapters::testing::listen_responses {
namespace {

namespace v1 = google::firestore::v1;

constexpr std::int32_t kTarget = 1;

std::string nameOf(const std::string& id) {
    return "projects/p/databases/(default)/documents/items/" + id;
}

Response documentFor(std::int32_t target, const std::string& id, std::int64_t updatedAtSeconds,
                     std::int64_t version, const std::string& padding) {
    Response response;
    auto* change = response.mutable_document_change();
    // The target id is what ties the change to a listen target; a reader following target 1 can
    // tell a change for target 2 by it.
    change->add_target_ids(target);
    auto* document = change->mutable_document();
    document->set_name(nameOf(id));
    auto& fields = *document->mutable_fields();
    fields["updatedAt"].mutable_timestamp_value()->set_seconds(updatedAtSeconds);
    // Without padding the field is left out rather than set to an empty string, so the document
    // holds just "updatedAt".
    if (!padding.empty()) {
        fields["padding"].set_string_value(padding);
    }
    // The create time is fixed at second 1, so version 1 looks newly created and version 3 looks
    // updated two seconds later.
    document->mutable_create_time()->set_seconds(1);
    document->mutable_update_time()->set_seconds(version);
    return response;
}

Response targetChange(v1::TargetChange::TargetChangeType type) {
    Response response;
    auto* change = response.mutable_target_change();
    change->set_target_change_type(type);
    // Names the target explicitly, because in this protocol a target change without ids applies to
    // all targets.
    change->add_target_ids(kTarget);
    return response;
}

}  // namespace

Response document(const std::string& id, std::int64_t updatedAtSeconds, std::int64_t version,
                  const std::string& padding) {
    return documentFor(kTarget, id, updatedAtSeconds, version, padding);
}

Response documentForOtherTarget(const std::string& id, std::int64_t updatedAtSeconds) {
    return documentFor(kTarget + 1, id, updatedAtSeconds, 1, {});
}

Response deleted(const std::string& id) {
    Response response;
    response.mutable_document_delete()->set_document(nameOf(id));
    response.mutable_document_delete()->add_removed_target_ids(kTarget);
    return response;
}

// Unlike a deletion, a removal says that the document has left the target's results, not that it
// no longer exists.
Response removed(const std::string& id) {
    Response response;
    response.mutable_document_remove()->set_document(nameOf(id));
    response.mutable_document_remove()->add_removed_target_ids(kTarget);
    return response;
}

Response current() {
    return targetChange(v1::TargetChange::CURRENT);
}

Response reset() {
    return targetChange(v1::TargetChange::RESET);
}

Response removeTarget(std::optional<int> code) {
    auto response = targetChange(v1::TargetChange::REMOVE);
    if (code) {
        // Asking for the mutable cause creates it, so a code of 0 still gives a response with a
        // cause, while no code gives one without.
        response.mutable_target_change()->mutable_cause()->set_code(*code);
    }
    return response;
}

Response filter(std::int32_t count) {
    Response response;
    response.mutable_filter()->set_target_id(kTarget);
    response.mutable_filter()->set_count(count);
    return response;
}

Response noChange(const std::string& resumeToken) {
    Response response;
    auto* change = response.mutable_target_change();
    // No target id is added here, which is what makes the change apply to all targets.
    change->set_target_change_type(v1::TargetChange::NO_CHANGE);
    change->set_resume_token(resumeToken);
    change->mutable_read_time()->set_seconds(100);
    return response;
}

// Starts from the consistent point and spoils one property of it: either target 1 is named, with
// token and read time kept, or the read time is cleared, with the token kept and no target named.
Response noChange(NoChangeShape shape) {
    auto response = noChange();
    if (shape == NoChangeShape::forOurTarget) {
        response.mutable_target_change()->add_target_ids(kTarget);
    } else {
        response.mutable_target_change()->clear_read_time();
    }
    return response;
}

}  // namespace quorla::firebase_adapters::testing::listen_responses
