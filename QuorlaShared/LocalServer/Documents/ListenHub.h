// The open document listeners: how many there may be, and every commit handed to each of them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "LocalServer/Store/StoredDocument.h"

namespace google::firestore::v1 {
class Document;
}

namespace quorla::local_server {

class DatabaseNames;

// A commit as the listeners see it: its changes, each document converted for the wire at most
// once however many listeners take it.
class PublishedCommit {
public:
    PublishedCommit(const std::vector<DocumentChange>& changes, const DatabaseNames& names);
    ~PublishedCommit();

    [[nodiscard]] const std::vector<DocumentChange>& changes() const { return changes_; }
    // The wire form of change `index`'s document (which must not be a deletion).
    [[nodiscard]] const google::firestore::v1::Document& document(std::size_t index) const;
    [[nodiscard]] std::string name(std::size_t index) const;
    // The change log's last entry of the commit, and its stamp.
    [[nodiscard]] std::int64_t lastSequence() const { return changes_.back().sequence; }
    [[nodiscard]] std::int64_t readTimeMicroseconds() const {
        return changes_.back().stampMicroseconds;
    }

private:
    const std::vector<DocumentChange>& changes_;
    const DatabaseNames& names_;
    mutable std::vector<std::unique_ptr<google::firestore::v1::Document>> converted_;
};

// One open listener. Its calls come under the hub's lock, one commit at a time in commit order:
// a listener never takes the hub's lock, nor waits for the store.
class ListenSubscriber {
public:
    virtual ~ListenSubscriber() = default;

    // What one commit changed; the listener takes what its target holds.
    virtual void offer(const PublishedCommit& commit) = 0;
    // The server goes: the listener ends with 14 (unavailable).
    virtual void closeForShutdown() = 0;
};

// Thread-safe.
class ListenHub {
public:
    // At most `maxStreams` open at once, and `maxStreamsPerAccount` of any one account, so that no
    // account takes the streams another one needs.
    ListenHub(std::size_t maxStreams, std::size_t maxStreamsPerAccount);

    enum class Admission { admitted, full, accountFull, closed };

    // Counts one more open stream of `uid`, unless the hub or the account is full or the hub is
    // closed (nothing is counted then).
    [[nodiscard]] Admission admit(const std::string& uid);
    // The end of a stream admit() counted for `uid`.
    void leave(const std::string& uid);

    // From now on `subscriber` gets every commit handed on after this returns (and possibly some
    // before, which its opening read then holds already). False (nothing subscribed) once the hub
    // is closed.
    [[nodiscard]] bool subscribe(ListenSubscriber* subscriber);
    // After this returns, `subscriber` is never called again.
    void unsubscribe(ListenSubscriber* subscriber);

    // The store's commit observer.
    void publish(const std::vector<DocumentChange>& changes, const DatabaseNames& names);

    // Refuses further streams and ends every open one with 14 (unavailable).
    void closeAll();

    [[nodiscard]] std::size_t openStreams() const;

private:
    mutable std::mutex mutex_;
    std::size_t maxStreams_;
    std::size_t maxStreamsPerAccount_;
    std::size_t open_ = 0;
    std::map<std::string, std::size_t, std::less<>> openByAccount_;
    bool closed_ = false;
    std::set<ListenSubscriber*> subscribers_;
};

}  // namespace quorla::local_server
