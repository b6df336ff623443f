/*
 * Turns a UTF-8 string into a QUrl, or into none when it is malformed or lacks a scheme.
 */
#include "UI/Announcements/AnnouncementURL.h"

#include <QString>

namespace quorla::ui {

std::optional<QUrl> parsedAnnouncementURL(std::string_view text) {
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                   QUrl::StrictMode);
    // "/path" is a valid URL even in strict mode, so relative ones need their own test.
    if (!url.isValid() || url.isRelative()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace quorla::ui
