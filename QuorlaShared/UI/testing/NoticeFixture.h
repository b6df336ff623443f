// What notice tests share: a fake clock and its notice clock, notices built by id, and stores on
// them. Ends every sleeper at its end, so no timer outlives a test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <QUuid>

#include "Runtime/testing/FakeClock.h"
#include "UI/Notices/NoticeSlot.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/FakeNoticeClock.h"
#include "UI/testing/RecordingAnnouncer.h"

namespace quorla::ui::testing {

class NoticeFixture {
public:
    NoticeFixture() = default;
    NoticeFixture(const NoticeFixture&) = delete;
    NoticeFixture& operator=(const NoticeFixture&) = delete;
    ~NoticeFixture() { clock->cancelSleepers(); }

    [[nodiscard]] std::shared_ptr<NoticeSlot> makeSlot() const {
        return std::make_shared<NoticeSlot>(noticeClock);
    }

    [[nodiscard]] std::unique_ptr<NoticeStore> makeStore(std::function<void()> errorFeedback = [] {
    }) const {
        return std::make_unique<NoticeStore>(noticeClock, std::move(errorFeedback), announcer);
    }

    // A notice of `id` from `source` that stays `duration` milliseconds.
    [[nodiscard]] static ScheduledNotice scheduled(std::uint64_t id, QUuid source,
                                                   double duration = 4000) {
        return ScheduledNotice{.notice = AppNotice{.id = id,
                                                   .message = "notice " + std::to_string(id),
                                                   .dismissLabel = "Close",
                                                   .tone = NoticeTone::normal,
                                                   .accessibilityIdentifier = "test-notice"},
                               .duration = duration,
                               .sourceID = source};
    }

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::shared_ptr<FakeNoticeClock> noticeClock = std::make_shared<FakeNoticeClock>(clock);
    std::shared_ptr<RecordingAnnouncer> announcer = std::make_shared<RecordingAnnouncer>();
};

}  // namespace quorla::ui::testing
