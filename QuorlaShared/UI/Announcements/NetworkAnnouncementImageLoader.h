// Announcement card images over the network.
#pragma once

#include <cstdint>
#include <optional>

#include <QImage>
#include <QPointer>
#include <QUrl>

#include "UI/Announcements/AnnouncementImageLoader.h"

class QNetworkAccessManager;

namespace quorla::ui {

// A GET with the request's default cache use, answered 200 to 299, decoded off the main thread
// (auto-transformed); anything else, a body above kMaximumImageBytes included, is none. Only
// https, or http to a loopback host, is fetched: any other URL is none without a request, and a
// redirect elsewhere is none. Its network access manager is made on the first load and belongs to
// the application.
class NetworkAnnouncementImageLoader final : public AnnouncementImageLoader {
    Q_OBJECT

public:
    static constexpr std::int64_t kMaximumImageBytes = 16 * 1024 * 1024;

    using AnnouncementImageLoader::AnnouncementImageLoader;

    [[nodiscard]] static bool fetches(const QUrl& url);

    [[nodiscard]] QCoro::Task<std::optional<QImage>> load(
        QUrl url, runtime::CancellationToken token) override;

private:
    QPointer<QNetworkAccessManager> network_;
};

}  // namespace quorla::ui
