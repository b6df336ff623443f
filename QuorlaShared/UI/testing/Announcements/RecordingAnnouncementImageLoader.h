// An announcement image loader that records what it is asked and answers from the test's script.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QImage>
#include <QUrl>

#include "UI/Announcements/AnnouncementImageLoader.h"

namespace quorla::ui::testing {

// Answers at once: the picture scripted for the URL, none for any other. Counts cancellations
// seen before answering (a load is answered a loop turn after it was asked).
class RecordingAnnouncementImageLoader final : public AnnouncementImageLoader {
    Q_OBJECT

public:
    using AnnouncementImageLoader::AnnouncementImageLoader;

    QCoro::Task<std::optional<QImage>> load(QUrl url, runtime::CancellationToken token) override;

    [[nodiscard]] int requestsFor(const QUrl& url) const;

    std::map<QUrl, QImage> pictures;
    std::vector<QUrl> requests;
    int cancelled = 0;
};

}  // namespace quorla::ui::testing
