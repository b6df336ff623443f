// Pairs of texts that one connection's statements note through a function of its own, kept and
// dropped with the transactions that noted them, the way rows of a temporary table would be,
// without a table's writes (see `SqlConnection::notePairsBy`).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorla::persistence {

// Used by its connection's thread alone.
class SqlNotedPairs {
public:
    using Pair = std::pair<std::string, std::string>;

    // The pairs noted since the last call, which it forgets, in the order they were noted; a pair
    // noted twice in a row is named once. Inside a transaction, a rollback gives them back.
    [[nodiscard]] std::vector<Pair> take();

private:
    friend class SqlConnection;

    void note(std::string_view first, std::string_view second);
    // The open transaction's notes and takes stay.
    void committed();
    // The open transaction's notes go and its takes come back.
    void rolledBack();

    std::vector<Pair> pairs_;
    // How many of `pairs_` the last commit left; the rest are the open transaction's.
    std::size_t committedCount_ = 0;
    // What the last commit left, once the open transaction took it.
    std::optional<std::vector<Pair>> takenCommitted_;
};

}  // namespace quorla::persistence
