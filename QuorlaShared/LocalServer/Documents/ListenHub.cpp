/*
 * Tracks open listeners under one mutex and fans each commit out to the subscribed ones. Admission
 * and subscription are separate: slots_, admitted_ and idOf_ describe the streams that count and
 * change together, while subscribers_ lists who receives commits. Unsent bytes are an atomic total
 * that streams adjust without the mutex; when it passes the budget, the fullest admitted stream is
 * ended.
 */
#include "LocalServer/Documents/ListenHub.h"

#include "LocalServer/Documents/DatabaseNames.h"
#include "LocalServer/Documents/DocumentValues.h"
#include "google/firestore/v1/document.pb.h"

namespace quorla::local_server {

PublishedCommit::PublishedCommit(const std::vector<DocumentChange>& changes,
                                 const DatabaseNames& names)
    : changes_(changes), names_(names), converted_(changes.size()) {}

PublishedCommit::~PublishedCommit() = default;

std::string PublishedCommit::name(std::size_t index) const {
    return names_.documentName(changes_[index].path);
}

// Converts on first request and keeps the result for the next listener. The cache has no lock of
// its own; publish() offers the commit to one subscriber after another under the hub's mutex. A
// deletion has no document to dereference here.
const google::firestore::v1::Document& PublishedCommit::document(std::size_t index) const {
    auto& slot = converted_[index];
    if (!slot) {
        slot = std::make_unique<google::firestore::v1::Document>();
        writeProtoDocument(*changes_[index].document, name(index), *slot);
    }
    return *slot;
}

namespace {

RpcStatus gaveWay(std::string message) {
    return {.code = rpc_code::kResourceExhausted, .message = std::move(message), .details = {}};
}

}  // namespace

ListenHub::ListenHub(ListenSlots::Limits slots, std::size_t maxUnsentBytes)
    : slots_(slots), maxUnsentBytes_(maxUnsentBytes) {}

ListenHub::Admission ListenHub::admit(ListenSubscriber* stream, const ListenHolder& holder) {
    const std::lock_guard lock(mutex_);
    if (closed_) {
        return Admission::closed;
    }
    const auto id = nextId_++;
    // Each stream giving way leaves both maps before it is told, so its own later leave() finds
    // nothing and cannot release a slot twice. It remains in subscribers_ until it unsubscribes.
    for (const auto givingWay : slots_.take(id, holder)) {
        auto* other = admitted_.at(givingWay);
        admitted_.erase(givingWay);
        idOf_.erase(other);
        other->giveWay(gaveWay("A newer listener took this one's place; listen again later."));
    }
    admitted_.emplace(id, stream);
    idOf_.emplace(stream, id);
    return Admission::admitted;
}

void ListenHub::leave(ListenSubscriber* stream) {
    const std::lock_guard lock(mutex_);
    const auto found = idOf_.find(stream);
    if (found == idOf_.end()) {
        return;
    }
    slots_.release(found->second);
    admitted_.erase(found->second);
    idOf_.erase(found);
}

bool ListenHub::subscribe(ListenSubscriber* subscriber) {
    const std::lock_guard lock(mutex_);
    if (closed_) {
        return false;
    }
    subscribers_.insert(subscriber);
    return true;
}

void ListenHub::unsubscribe(ListenSubscriber* subscriber) {
    // Waits for a publish or closeAll under way, which hold this mutex while calling subscribers;
    // the caller may then destroy the object.
    const std::lock_guard lock(mutex_);
    subscribers_.erase(subscriber);
}

void ListenHub::publish(const std::vector<DocumentChange>& changes, const DatabaseNames& names) {
    // An empty commit has no last change, from which PublishedCommit takes its sequence and read
    // time.
    if (changes.empty()) {
        return;
    }
    const PublishedCommit commit(changes, names);
    const std::lock_guard lock(mutex_);
    for (auto* subscriber : subscribers_) {
        subscriber->offer(commit);
    }
    // Checked once after all offers, since they may have added unsent bytes. The mutex is already
    // held and not recursive, so the public variant would deadlock here.
    keepUnsentWithinBudgetLocked();
}

bool ListenHub::addUnsent(std::size_t bytes) {
    // fetch_add returns the total before the addition, so the bytes are added again: with a budget
    // of 100, 90 held and 20 more give 110 and true. Exactly 100 is still within budget.
    return unsent_.fetch_add(bytes) + bytes > maxUnsentBytes_;
}

void ListenHub::takeUnsent(std::size_t bytes) {
    unsent_.fetch_sub(bytes);
}

void ListenHub::keepUnsentWithinBudget() {
    const std::lock_guard lock(mutex_);
    keepUnsentWithinBudgetLocked();
}

void ListenHub::keepUnsentWithinBudgetLocked() {
    // The total falls through the stream's giveWay dropping its bytes, not through this loop. Each
    // round also removes one admitted stream, so the loop ends in any case.
    while (unsent_.load() > maxUnsentBytes_) {
        auto largest = admitted_.end();
        std::size_t most = 0;
        for (auto entry = admitted_.begin(); entry != admitted_.end(); ++entry) {
            // Strictly greater, so a stream holding nothing is never picked, and among equals the
            // lowest id, the earliest admitted, gives way.
            if (const auto bytes = entry->second->unsentBytes(); bytes > most) {
                most = bytes;
                largest = entry;
            }
        }
        // No admitted stream reports unsent bytes, so ending one would free nothing.
        if (largest == admitted_.end()) {
            return;
        }
        auto* stream = largest->second;
        slots_.release(largest->first);
        idOf_.erase(stream);
        admitted_.erase(largest);
        stream->giveWay(gaveWay("The listeners hold more unsent than the server keeps."));
    }
}

void ListenHub::closeAll() {
    const std::lock_guard lock(mutex_);
    // Set under the lock that admit() and subscribe() take, so a listener either is in the set
    // walked below or is turned away.
    closed_ = true;
    for (auto* subscriber : subscribers_) {
        subscriber->closeForShutdown();
    }
}

std::size_t ListenHub::openStreams() const {
    const std::lock_guard lock(mutex_);
    return slots_.size();
}

}  // namespace quorla::local_server
