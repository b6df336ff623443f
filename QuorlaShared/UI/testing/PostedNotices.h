// Every notice a slot was given, in id order, whether it was displayed or only waited and was
// replaced: what a screen posted, read after the fact.
#pragma once

#include <map>
#include <vector>

#include <QObject>

#include "UI/Notices/AppNotice.h"
#include "UI/Notices/NoticeSlot.h"

namespace quorla::ui::testing {

class PostedNotices {
public:
    explicit PostedNotices(NoticeSlot& slot) {
        connection_ = QObject::connect(&slot, &NoticeSlot::stateChanged, &slot, [this, &slot] {
            const NoticeState& state = slot.state();
            if (const auto* displaying = std::get_if<NoticeDisplaying>(&state)) {
                record(displaying->current.notice);
            } else if (const auto* exiting = std::get_if<NoticeExiting>(&state)) {
                record(exiting->current.notice);
                if (exiting->next) {
                    record(exiting->next->notice);
                }
            }
        });
    }
    ~PostedNotices() { QObject::disconnect(connection_); }
    PostedNotices(const PostedNotices&) = delete;
    PostedNotices& operator=(const PostedNotices&) = delete;

    [[nodiscard]] std::vector<AppNotice> all() const {
        std::vector<AppNotice> notices;
        for (const auto& [id, notice] : byId_) {
            notices.push_back(notice);
        }
        return notices;
    }
    [[nodiscard]] std::size_t count() const { return byId_.size(); }

private:
    void record(const AppNotice& notice) { byId_.emplace(notice.id, notice); }

    std::map<std::uint64_t, AppNotice> byId_;
    QMetaObject::Connection connection_;
};

}  // namespace quorla::ui::testing
