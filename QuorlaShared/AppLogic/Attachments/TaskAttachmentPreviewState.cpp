/*
 * Keeps a phase for each previewable attachment and hands out the identifiers whose loads should
 * start or be cancelled; it runs no loads itself. The owner calls sync with the current items,
 * then startNext, and reports each end through finish. Slots are not stored but counted from the
 * phases, so finishing, suspending or dropping a load frees its slot without further bookkeeping.
 * After finish, retry or resume, startNext has to be called again for waiting items to move on.
 */
#include "AppLogic/Attachments/TaskAttachmentPreviewState.h"

#include <algorithm>
#include <set>

#include "Domain/Task/AttachmentMimeType.h"

namespace quorla::app_logic {

namespace {
using Phase = TaskAttachmentPreviewPhase;
}  // namespace

// Zero or a negative number becomes 1; otherwise startNext would never find a free slot.
TaskAttachmentPreviewState::TaskAttachmentPreviewState(int maxConcurrentLoads)
    : maxConcurrentLoads_(std::max(maxConcurrentLoads, 1)) {}

bool TaskAttachmentPreviewState::isPreviewable(std::string_view mimeType) {
    // Text that matches no known type yields an empty optional and so counts as not previewable.
    const auto type = domain::fromRawValue<domain::AttachmentMimeType>(mimeType);
    return type && *type != domain::AttachmentMimeType::pdf;
}

std::optional<Phase> TaskAttachmentPreviewState::phase(const std::string& id) const {
    const auto found = phases_.find(id);
    return found == phases_.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> TaskAttachmentPreviewState::sync(
    const std::vector<TaskAttachmentPreviewItem>& items) {
    std::vector<std::string> order;
    std::set<std::string> seen;
    for (const auto& item : items) {
        // The type is tested first, so an item that is not previewable never claims its identifier
        // in `seen`, and an identifier whose item turned into a PDF is dropped below.
        if (isPreviewable(item.mimeType) && seen.insert(item.id).second) {
            order.push_back(item.id);
        }
    }
    std::vector<std::string> removed;
    for (const auto& id : order_) {
        if (!seen.contains(id)) {
            // Reported whatever its phase, so the list can hold identifiers with no load running.
            removed.push_back(id);
            phases_.erase(id);
        }
    }
    for (const auto& id : order) {
        // With the erase above, this leaves phases_ with exactly the identifiers of the new order,
        // which the at() calls in startNext and suspend rely on.
        phases_.try_emplace(id, Phase::waiting);
    }
    order_ = std::move(order);
    return removed;
}

std::vector<std::string> TaskAttachmentPreviewState::startNext() {
    std::vector<std::string> started;
    if (suspended_) {
        return started;
    }
    // With a maximum of 2 and one item loading, one slot is free, and the first waiting item in
    // order takes it.
    auto free = maxConcurrentLoads_ -
                static_cast<int>(std::ranges::count_if(
                    phases_, [](const auto& each) { return each.second == Phase::loading; }));
    for (const auto& id : order_) {
        if (free <= 0) {
            break;
        }
        auto& phase = phases_.at(id);
        if (phase == Phase::waiting) {
            phase = Phase::loading;
            started.push_back(id);
            --free;
        }
    }
    return started;
}

void TaskAttachmentPreviewState::finish(const std::string& id, bool succeeded) {
    const auto found = phases_.find(id);
    // After suspend the item is waiting again, and after sync it may be gone; a result arriving
    // then is ignored.
    if (found != phases_.end() && found->second == Phase::loading) {
        found->second = succeeded ? Phase::loaded : Phase::failed;
    }
}

bool TaskAttachmentPreviewState::retry(const std::string& id) {
    const auto found = phases_.find(id);
    if (found == phases_.end() || found->second != Phase::failed) {
        return false;
    }
    found->second = Phase::waiting;
    return true;
}

std::vector<std::string> TaskAttachmentPreviewState::suspend() {
    suspended_ = true;
    std::vector<std::string> cancelled;
    for (const auto& id : order_) {
        auto& phase = phases_.at(id);
        if (phase == Phase::loading) {
            phase = Phase::waiting;
            cancelled.push_back(id);
        }
    }
    return cancelled;
}

void TaskAttachmentPreviewState::resume() {
    suspended_ = false;
}

}  // namespace quorla::app_logic
