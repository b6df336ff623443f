// The open document listeners: how many there may be, who gives way to a new one, what they may
// hold unsent together, and every commit handed to each of them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "LocalServer/Documents/ListenSlots.h"
#include "LocalServer/Store/StoredDocument.h"
#include "LocalServer/Wire/RpcStatus.h"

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

// One open listener. The hub calls it under its own lock: a listener never calls the hub while
// it holds a lock of its own, nor waits for the store there.
class ListenSubscriber {
public:
    virtual ~ListenSubscriber() = default;

    // What one commit changed; the listener takes what its target holds. One commit at a time, in
    // commit order.
    virtual void offer(const PublishedCommit& commit) = 0;
    // The server goes: the listener ends with 14 (unavailable).
    virtual void closeForShutdown() = 0;
    // Another stream takes this one's place, or all streams hold more unsent than the server
    // keeps: the listener drops what it holds unsent, even a write under way, and ends with
    // `status`. It no longer counts, neither its place nor its bytes.
    virtual void giveWay(const RpcStatus& status) = 0;
    // What it holds unsent now, as it counted it with addUnsent; read without its lock.
    [[nodiscard]] virtual std::size_t unsentBytes() const = 0;
};

// Thread-safe.
class ListenHub {
public:
    // At most `slots.streams` streams open at once and `slots.perAccount` of one account (the
    // newest taking the place of another: ListenSlots), holding at most `maxUnsentBytes` unsent
    // together.
    ListenHub(ListenSlots::Limits slots, std::size_t maxUnsentBytes);

    enum class Admission { admitted, closed };

    // Counts `stream` of `holder` as open, unless the hub is closed; the streams that give way
    // for it are told so (giveWay with 8) before this returns.
    [[nodiscard]] Admission admit(ListenSubscriber* stream, const ListenHolder& holder);
    // The end of a stream admit() counted; nothing for one that gave way.
    void leave(ListenSubscriber* stream);

    // From now on `subscriber` gets every commit handed on after this returns (and possibly some
    // before, which its opening read then holds already). False (nothing subscribed) once the hub
    // is closed.
    [[nodiscard]] bool subscribe(ListenSubscriber* subscriber);
    // After this returns, `subscriber` is never called again.
    void unsubscribe(ListenSubscriber* subscriber);

    // The store's commit observer.
    void publish(const std::vector<DocumentChange>& changes, const DatabaseNames& names);

    // A stream holds `bytes` more unsent; whether all streams' are now beyond the budget, when
    // keepUnsentWithinBudget is due once the caller holds no lock.
    [[nodiscard]] bool addUnsent(std::size_t bytes);
    // A stream holds `bytes` fewer unsent: written, or dropped.
    void takeUnsent(std::size_t bytes);
    // While all streams' unsent bytes exceed the budget, the stream holding the most gives way
    // (8): a client that does not read is never buffered for without bound, and the others go on.
    void keepUnsentWithinBudget();

    // Refuses further streams and ends every open one with 14 (unavailable).
    void closeAll();

    [[nodiscard]] std::size_t openStreams() const;
    [[nodiscard]] std::size_t unsentBytes() const { return unsent_.load(); }

private:
    void keepUnsentWithinBudgetLocked();

    mutable std::mutex mutex_;
    ListenSlots slots_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, ListenSubscriber*> admitted_;
    std::map<ListenSubscriber*, std::uint64_t> idOf_;
    bool closed_ = false;
    std::set<ListenSubscriber*> subscribers_;
    const std::size_t maxUnsentBytes_;
    std::atomic<std::size_t> unsent_ = 0;
};

}  // namespace quorla::local_server
