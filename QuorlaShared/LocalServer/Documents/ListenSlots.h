// Who holds the server's Listen streams, and which of them gives way when a new one needs a place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorla::local_server {

// Who holds a stream: the account of its token and the user of the computer who made its
// connection. Accounts cost nothing, users do; every connection whose user is not found is one
// and the same holder (none), never one without a count.
struct ListenHolder {
    std::string account;
    std::optional<std::uint32_t> peerUid;

    bool operator==(const ListenHolder&) const = default;
};

// The open streams by holder, oldest first. Every new stream gets a place: when its account holds
// `perAccount` already, that account's oldest stream gives way; when all `streams` places are
// taken, a stream of whoever holds the most gives way (an account or a user, whichever holds
// more; within a user, its account holding the most), the oldest of those. So one user's many
// accounts never keep another user out, nor one account the others of its user. Not thread-safe.
class ListenSlots {
public:
    // Both at least 1.
    struct Limits {
        std::size_t streams = 0;
        std::size_t perAccount = 0;
    };

    explicit ListenSlots(Limits limits);

    // Counts stream `id` of `holder` (ids grow with every stream, so a lower one is older) and
    // answers the streams that give way for it, no longer counted.
    [[nodiscard]] std::vector<std::uint64_t> take(std::uint64_t id, const ListenHolder& holder);
    // The end of stream `id`; nothing for one that gave way or was never counted.
    void release(std::uint64_t id);

    [[nodiscard]] std::size_t size() const { return streams_.size(); }

private:
    // The stream that gives way when every place is taken.
    [[nodiscard]] std::uint64_t largestHoldersOldest() const;
    [[nodiscard]] std::uint64_t oldestOfAccount(const std::string& account) const;
    void remove(std::uint64_t id);

    Limits limits_;
    std::map<std::uint64_t, ListenHolder> streams_;
    std::map<std::string, std::size_t, std::less<>> byAccount_;
    std::map<std::optional<std::uint32_t>, std::size_t> byPeer_;
};

}  // namespace quorla::local_server
