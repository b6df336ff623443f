/*
 * Turns the responses of a Listen stream into query snapshots. Changes go to a working view; a
 * consistent point copies it, with the latest resume token, to the consistent view, and raising
 * compares that with the last raised view to list the changes. beginStream must run before a new
 * stream's first response, so that the working view matches the token sent. The views share
 * documents by pointer, and hold and release must follow each change of a view to keep the byte
 * count true.
 */
#include "FirebaseAdapters/DocumentClient/CloudWatchView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "google/firestore/v1/firestore.pb.h"

namespace quorla::firebase_adapters {
namespace {

namespace v1 = google::firestore::v1;
using app_logic::RPCStatusCode;
using DocumentPointer = std::shared_ptr<const v1::Document>;

bool namesTarget(const google::protobuf::RepeatedField<std::int32_t>& targetIds) {
    return std::ranges::find(targetIds, CloudWatchView::kTargetId) != targetIds.end();
}

// A change for every target, or one naming ours.
bool concernsTarget(const google::protobuf::RepeatedField<std::int32_t>& targetIds) {
    return targetIds.empty() || namesTarget(targetIds);
}

// The order of a query's results: "updatedAt" (documents without a timestamp there first), then
// the name.
struct OrderKey {
    bool timed = false;
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    // Points into the document the key was taken from, so a key is usable only while that document
    // lives; raise keeps the two together.
    const std::string* name = nullptr;

    friend bool operator<(const OrderKey& left, const OrderKey& right) {
        return std::tie(left.timed, left.seconds, left.nanos, *left.name) <
               std::tie(right.timed, right.seconds, right.nanos, *right.name);
    }
};

OrderKey orderKey(const v1::Document& document) {
    const auto found = document.fields().find("updatedAt");
    const bool timed = found != document.fields().end() && found->second.has_timestamp_value();
    const auto& time =
        timed ? found->second.timestamp_value() : google::protobuf::Timestamp::default_instance();
    return {
        .timed = timed, .seconds = time.seconds(), .nanos = time.nanos(), .name = &document.name()};
}

// Compares times and not fields: a write moves the update time, and a document deleted and made
// again has a new creation time.
bool sameVersion(const v1::Document& left, const v1::Document& right) {
    return left.update_time().seconds() == right.update_time().seconds() &&
           left.update_time().nanos() == right.update_time().nanos() &&
           left.create_time().seconds() == right.create_time().seconds() &&
           left.create_time().nanos() == right.create_time().nanos();
}

FirestoreSyncDocumentSnapshot snapshotOf(DocumentPointer document, bool fromCache) {
    return {.exists = true, .fromCache = fromCache, .document = std::move(document)};
}

}  // namespace

CloudWatchView::CloudWatchView(std::size_t maxBytes) : maxBytes_(maxBytes) {}

CloudWatchView::~CloudWatchView() = default;

const std::string& CloudWatchView::beginStream() {
    clear();
    // Without a token the server sends the whole result again, so the working view must start
    // empty: documents of the consistent view that are gone by now would otherwise stay in it.
    if (!consistentToken_.empty()) {
        copyView(consistent_, working_);
    }
    current_ = false;
    // Drops a token that came after the last consistent point, whose changes were just thrown away
    // with the working view.
    pendingToken_ = consistentToken_;
    return consistentToken_;
}

CloudWatchView::Step CloudWatchView::apply(const v1::ListenResponse& response) {
    Step step;
    switch (response.response_type_case()) {
        case v1::ListenResponse::kDocumentChange: {
            const auto& change = response.document_change();
            if (namesTarget(change.target_ids())) {
                put(std::make_shared<const v1::Document>(change.document()));
            } else if (namesTarget(change.removed_target_ids())) {
                erase(change.document().name());
            }
            break;
        }
        case v1::ListenResponse::kDocumentDelete:
            if (concernsTarget(response.document_delete().removed_target_ids())) {
                erase(response.document_delete().document());
            }
            break;
        case v1::ListenResponse::kDocumentRemove:
            if (concernsTarget(response.document_remove().removed_target_ids())) {
                erase(response.document_remove().document());
            }
            break;
        case v1::ListenResponse::kFilter:
            // A count of 3 against 4 documents held, for example, is a mismatch. Clearing the
            // token makes the next beginStream start from nothing, while the consistent documents
            // stay for raiseFromCache.
            if (response.filter().target_id() == kTargetId &&
                static_cast<std::size_t>(response.filter().count()) != working_.size()) {
                consistentToken_.clear();
                step.restart = true;
            }
            break;
        case v1::ListenResponse::kTargetChange: {
            const auto& change = response.target_change();
            if (!concernsTarget(change.target_ids())) {
                break;
            }
            // Stored before the change type is looked at, so that a consistent point in this same
            // response keeps its own token; an empty token leaves the earlier one.
            if (!change.resume_token().empty()) {
                pendingToken_ = change.resume_token();
            }
            switch (change.target_change_type()) {
                case v1::TargetChange::NO_CHANGE:
                    if (change.target_ids().empty() && change.has_read_time() && current_) {
                        step.raised = consistentPoint();
                    }
                    break;
                case v1::TargetChange::REMOVE:
                    step.endCode = change.has_cause() ? change.cause().code()
                                                      : static_cast<int>(RPCStatusCode::unknown);
                    break;
                case v1::TargetChange::CURRENT:
                    current_ = true;
                    step.becameCurrent = true;
                    break;
                case v1::TargetChange::RESET:
                    // Only the working view is emptied. The raised one stays, so documents that
                    // come back in the same version show up as no change.
                    clear();
                    current_ = false;
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    // A code the server gave is kept. A 40-byte document that was modified counts about 80 bytes
    // while an older view still holds the former version.
    if (keptBytes_ > maxBytes_ && !step.endCode) {
        step.endCode = static_cast<int>(RPCStatusCode::resourceExhausted);
        step.outgrewBound = true;
    }
    return step;
}

// Before the first consistent point this raises an empty snapshot. The next consistent point then
// raises again even with equal documents, since the cache flag changed.
std::optional<FirestoreSyncQuerySnapshot> CloudWatchView::raiseFromCache() {
    if (raisedOnce_ && raisedFromCache_) {
        return std::nullopt;
    }
    return raise(true);
}

void CloudWatchView::put(DocumentPointer document) {
    hold(*document);
    // A new name gets an empty slot. A filled one is released before it is overwritten, because
    // the slot may own the last reference to the old version.
    auto& slot = working_[document->name()];
    if (slot) {
        release(*slot);
    }
    slot = std::move(document);
}

void CloudWatchView::erase(const std::string& name) {
    const auto found = working_.find(name);
    if (found != working_.end()) {
        release(*found->second);
        working_.erase(found);
    }
}

void CloudWatchView::clear() {
    for (const auto& [name, document] : working_) {
        release(*document);
    }
    working_.clear();
}

// Holds before it releases, so a document in both views goes from 1 holder to 2 and back to 1 and
// is not measured again.
void CloudWatchView::copyView(const Documents& from, Documents& to) {
    for (const auto& [name, document] : from) {
        hold(*document);
    }
    for (const auto& [name, document] : to) {
        release(*document);
    }
    to = from;
}

// Keyed by address, so two versions of one name count separately. The size is taken with the first
// holder and stays right because held documents are const.
void CloudWatchView::hold(const v1::Document& document) {
    auto& holding = holdings_[&document];
    if (holding.holders++ == 0) {
        holding.bytes = document.ByteSizeLong();
        keptBytes_ += holding.bytes;
    }
}

// The document must be held, as the lookup is not checked. Its entry goes with the last holder,
// while the object still lives, since a later document could get the same address.
void CloudWatchView::release(const v1::Document& document) {
    const auto found = holdings_.find(&document);
    if (--found->second.holders == 0) {
        keptBytes_ -= found->second.bytes;
        holdings_.erase(found);
    }
}

// The view and token are saved together even when nothing is raised, so heartbeats still move the
// resume point on. Both maps are in name order, which lets them be compared pairwise.
std::optional<FirestoreSyncQuerySnapshot> CloudWatchView::consistentPoint() {
    copyView(working_, consistent_);
    consistentToken_ = pendingToken_;
    const bool unchanged =
        std::ranges::equal(consistent_, raised_, [](const auto& left, const auto& right) {
            return left.first == right.first && sameVersion(*left.second, *right.second);
        });
    if (raisedOnce_ && !raisedFromCache_ && unchanged) {
        return std::nullopt;
    }
    return raise(false);
}

FirestoreSyncQuerySnapshot CloudWatchView::raise(bool fromCache) {
    // Each key is taken once: a long view raised again for one change would otherwise look up
    // "updatedAt" in two documents' fields for every comparison of its sort.
    using Keyed = std::pair<OrderKey, DocumentPointer>;
    std::vector<Keyed> keyed;
    keyed.reserve(consistent_.size());
    for (const auto& [name, document] : consistent_) {
        keyed.emplace_back(orderKey(*document), document);
    }
    std::ranges::sort(keyed, std::less<>{}, &Keyed::first);
    std::vector<DocumentPointer> order;
    order.reserve(keyed.size());
    for (auto& [key, document] : keyed) {
        order.push_back(std::move(document));
    }
    FirestoreSyncQuerySnapshot snapshot;
    snapshot.fromCache = fromCache;
    // Removals carry the document as last raised. With a and b raised before, and now a newer b
    // and a new c, the changes are a removed, then b modified and c added in result order.
    for (const auto& document : raisedOrder_) {
        if (!consistent_.contains(document->name())) {
            snapshot.changes.push_back({.kind = FirestoreSyncDocumentChange::Kind::removed,
                                        .document = snapshotOf(document, fromCache)});
        }
    }
    snapshot.documents.reserve(order.size());
    for (const auto& document : order) {
        const auto before = raised_.find(document->name());
        if (before == raised_.end()) {
            snapshot.changes.push_back({.kind = FirestoreSyncDocumentChange::Kind::added,
                                        .document = snapshotOf(document, fromCache)});
        } else if (!sameVersion(*before->second, *document)) {
            snapshot.changes.push_back({.kind = FirestoreSyncDocumentChange::Kind::modified,
                                        .document = snapshotOf(document, fromCache)});
        }
        snapshot.documents.push_back(snapshotOf(document, fromCache));
    }
    copyView(consistent_, raised_);
    raisedOrder_ = std::move(order);
    raisedOnce_ = true;
    raisedFromCache_ = fromCache;
    return snapshot;
}

}  // namespace quorla::firebase_adapters
