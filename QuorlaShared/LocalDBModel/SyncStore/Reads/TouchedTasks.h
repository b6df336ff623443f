// Which tasks of one workspace the commits touched since a reader last asked, so that a live read
// reads those rows alone.
#pragma once

#include <set>
#include <string>

namespace quorla::local_db {

// What a reader has not looked at since it last asked: every task (at first, after a change no one
// could name, or when so many were touched that one full read costs less) or the tasks named.
struct UncheckedTaskDocuments {
    bool all = true;
    std::set<std::string> documentIds;
};

// Thread-safe; a driver's follower of one workspace's commits.
class TouchedTaskFollower {
public:
    virtual ~TouchedTaskFollower() = default;

    // What is unchecked, which is then taken as checked. Taken before a read's snapshot, the read
    // then holds every change it names.
    [[nodiscard]] virtual UncheckedTaskDocuments take() = 0;
    // Every task is unchecked again (a read that failed).
    virtual void uncheckAll() = 0;
};

}  // namespace quorla::local_db
