/*
 * Keeps the noted pairs as a committed front part and the open transaction's tail, so that a
 * rollback can cut off the tail or put back a front part already taken.
 */
#include "Persistence/Access/SqlNotedPairs.h"

namespace quorla::persistence {

std::vector<SqlNotedPairs::Pair> SqlNotedPairs::take() {
    // Only the first take of a transaction saves the committed pairs; a second would overwrite
    // them with later notes. With 2 committed and 1 new, 2 are saved and 3 returned.
    if (!takenCommitted_) {
        takenCommitted_.emplace(pairs_.begin(),
                                pairs_.begin() + static_cast<std::ptrdiff_t>(committedCount_));
    }
    committedCount_ = 0;
    return std::exchange(pairs_, {});
}

void SqlNotedPairs::note(std::string_view first, std::string_view second) {
    // A write of one task fires several of its triggers one after the other.
    if (!pairs_.empty() && pairs_.back().first == first && pairs_.back().second == second) {
        return;
    }
    pairs_.emplace_back(first, second);
}

void SqlNotedPairs::committed() {
    committedCount_ = pairs_.size();
    takenCommitted_.reset();
}

void SqlNotedPairs::rolledBack() {
    if (takenCommitted_) {
        pairs_ = *std::exchange(takenCommitted_, std::nullopt);
    } else {
        pairs_.resize(committedCount_);
    }
    committedCount_ = pairs_.size();
}

}  // namespace quorla::persistence
