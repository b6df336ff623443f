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

const google::firestore::v1::Document& PublishedCommit::document(std::size_t index) const {
    auto& slot = converted_[index];
    if (!slot) {
        slot = std::make_unique<google::firestore::v1::Document>();
        writeProtoDocument(*changes_[index].document, name(index), *slot);
    }
    return *slot;
}

ListenHub::ListenHub(std::size_t maxStreams, std::size_t maxStreamsPerAccount)
    : maxStreams_(maxStreams), maxStreamsPerAccount_(maxStreamsPerAccount) {}

ListenHub::Admission ListenHub::admit(const std::string& uid) {
    const std::lock_guard lock(mutex_);
    if (closed_) {
        return Admission::closed;
    }
    auto& ofAccount = openByAccount_[uid];
    if (ofAccount >= maxStreamsPerAccount_) {
        return Admission::accountFull;
    }
    if (open_ >= maxStreams_) {
        if (ofAccount == 0) {
            openByAccount_.erase(uid);
        }
        return Admission::full;
    }
    ++ofAccount;
    ++open_;
    return Admission::admitted;
}

void ListenHub::leave(const std::string& uid) {
    const std::lock_guard lock(mutex_);
    --open_;
    const auto found = openByAccount_.find(uid);
    if (found != openByAccount_.end() && --found->second == 0) {
        openByAccount_.erase(found);
    }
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
    const std::lock_guard lock(mutex_);
    subscribers_.erase(subscriber);
}

void ListenHub::publish(const std::vector<DocumentChange>& changes, const DatabaseNames& names) {
    if (changes.empty()) {
        return;
    }
    const PublishedCommit commit(changes, names);
    const std::lock_guard lock(mutex_);
    for (auto* subscriber : subscribers_) {
        subscriber->offer(commit);
    }
}

void ListenHub::closeAll() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    for (auto* subscriber : subscribers_) {
        subscriber->closeForShutdown();
    }
}

std::size_t ListenHub::openStreams() const {
    const std::lock_guard lock(mutex_);
    return open_;
}

}  // namespace quorla::local_server
