/*
 * Fits an encoded snapshot into the transfer limit by shortening its task lists step by step,
 * encoding again after each step. The full snapshot is tried first, and sources and metadata are
 * never dropped.
 */
#include <array>
#include <cstddef>

#include "AppLogic/Watch/WatchTaskSnapshot.h"
#include "AppLogic/Watch/WatchTaskSnapshotCoding.h"

namespace quorla::app_logic {
namespace {

// Each cap halves the one before, starting from the 50 rows a source is built with.
constexpr std::array<std::size_t, 6> kWatchTransferRowCaps{25, 12, 6, 3, 1, 0};

}  // namespace

std::expected<std::string, WatchTaskSnapshotError> WatchTaskSnapshot::encodedForTransfer() const {
    std::string encoded = encodeWatchTaskSnapshot(*this);
    if (encoded.size() <= transferByteLimit) {
        return encoded;
    }
    // The cuts are made on a copy, so the snapshot itself keeps its rows. As the caps only fall,
    // each round can shorten what the last one left: 40 rows become 25, then 12.
    WatchTaskSnapshot cut = *this;
    for (const std::size_t cap : kWatchTransferRowCaps) {
        for (WatchTaskWorkspace& workspace : cut.workspaces) {
            for (WatchTaskSource& source : workspace.sources) {
                if (source.tasks.size() > cap) {
                    source.tasks.resize(cap);
                }
            }
        }
        encoded = encodeWatchTaskSnapshot(cut);
        if (encoded.size() <= transferByteLimit) {
            return encoded;
        }
    }
    // Reached when even cap 0, with no rows left, is too large.
    return std::unexpected(WatchTaskSnapshotError::sourceMetadataTooLarge());
}

}  // namespace quorla::app_logic
