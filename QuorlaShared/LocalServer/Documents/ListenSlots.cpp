/*
 * Keeps the open streams in a map ordered by id, with one count per account and one per user
 * beside it. Taking a place first removes whichever stream must yield, then counts the new one;
 * the caller has to end the streams it gets back. The three maps change together.
 */
#include "LocalServer/Documents/ListenSlots.h"

#include <algorithm>
#include <utility>

namespace quorla::local_server {

ListenSlots::ListenSlots(Limits limits) : limits_(limits) {}

std::vector<std::uint64_t> ListenSlots::take(std::uint64_t id, const ListenHolder& holder) {
    std::vector<std::uint64_t> givingWay;
    const auto ofAccount = byAccount_.find(holder.account);
    if (ofAccount != byAccount_.end() && ofAccount->second >= limits_.perAccount) {
        givingWay.push_back(oldestOfAccount(holder.account));
        remove(givingWay.back());
    }
    // Checked after the account's own stream went, so that one's place is reused: with 10 of 10
    // taken and the account at its limit, 9 remain and nobody else yields.
    if (!streams_.empty() && streams_.size() >= limits_.streams) {
        givingWay.push_back(largestHoldersOldest());
        remove(givingWay.back());
    }
    streams_.emplace(id, holder);
    ++byAccount_[holder.account];
    ++byPeer_[holder.peerUid];
    return givingWay;
}

void ListenSlots::release(std::uint64_t id) {
    if (streams_.contains(id)) {
        remove(id);
    }
}

std::uint64_t ListenSlots::largestHoldersOldest() const {
    // A stream's rank is what its larger holder holds, then what its other holder holds: a user
    // of many accounts gives up a stream of its largest account, and the oldest of equals goes.
    std::pair<std::size_t, std::size_t> highest{0, 0};
    std::uint64_t chosen = 0;
    for (const auto& [id, holder] : streams_) {
        const auto ofAccount = byAccount_.find(holder.account)->second;
        const auto ofPeer = byPeer_.find(holder.peerUid)->second;
        const std::pair rank{std::max(ofAccount, ofPeer), std::min(ofAccount, ofPeer)};
        // Strictly greater, so the lowest id wins among equals. With a user holding 5, a stream of
        // its account with 3 ranks {5, 3} and beats {5, 2}.
        if (rank > highest) {
            highest = rank;
            chosen = id;
        }
    }
    return chosen;
}

std::uint64_t ListenSlots::oldestOfAccount(const std::string& account) const {
    // The account must hold a stream, since the result is dereferenced unchecked.
    return std::ranges::find_if(streams_,
                                [&](const auto& entry) { return entry.second.account == account; })
        ->first;
}

void ListenSlots::remove(std::uint64_t id) {
    const auto found = streams_.find(id);
    const auto ofAccount = byAccount_.find(found->second.account);
    if (--ofAccount->second == 0) {
        byAccount_.erase(ofAccount);
    }
    const auto ofPeer = byPeer_.find(found->second.peerUid);
    if (--ofPeer->second == 0) {
        byPeer_.erase(ofPeer);
    }
    // Erased last: both lookups above read the holder through this entry.
    streams_.erase(found);
}

}  // namespace quorla::local_server
