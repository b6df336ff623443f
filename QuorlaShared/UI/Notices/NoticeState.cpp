/*
 * Reduces a slot state to the ids of the posting stores; when one store posted both the leaving
 * and the waiting notice, its id appears once.
 */
#include "UI/Notices/NoticeState.h"

namespace quorla::ui {

std::set<QUuid> sourceIDs(const NoticeState& state) {
    if (const auto* displaying = std::get_if<NoticeDisplaying>(&state)) {
        return {displaying->current.sourceID};
    }
    if (const auto* exiting = std::get_if<NoticeExiting>(&state)) {
        std::set<QUuid> ids{exiting->current.sourceID};
        if (exiting->next) {
            ids.insert(exiting->next->sourceID);
        }
        return ids;
    }
    return {};
}

}  // namespace quorla::ui
