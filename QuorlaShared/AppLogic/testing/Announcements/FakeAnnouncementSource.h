// An announcement source whose stored copies the test sets and whose fetches it answers.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Announcements/AnnouncementSource.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// Fetches wait in `fetches` until answered; a fetch left unanswered ends when the fake goes.
class FakeAnnouncementSource final : public AnnouncementSource {
public:
    [[nodiscard]] std::optional<AnnouncementFetchResult> cached(
        const std::string& language) override {
        const auto found = stored.find(language);
        return found == stored.end() ? std::nullopt : std::optional(found->second);
    }

    [[nodiscard]] QCoro::Task<AnnouncementFetchResult> fetch(std::string language) override {
        return fetches.call(std::move(language));
    }

    std::map<std::string, AnnouncementFetchResult> stored;
    FakeAsyncCall<AnnouncementFetchResult, std::string> fetches{"fetch"};
};

}  // namespace quorla::app_logic::testing
