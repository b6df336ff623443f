// The port announcement card images are fetched through: `Env.announcementImageLoader`.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QUrl>

#include "Runtime/Cancellation.h"

namespace quorla::ui {

// Outside every scope the network's (NetworkAnnouncementImageLoader); tests set their own.
// Main thread only.
class AnnouncementImageLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("set by the application or a test")

public:
    using QObject::QObject;

    // The picture at `url`, or none when it could not be fetched or decoded; none, early, when
    // `token` is cancelled. Never throws.
    [[nodiscard]] virtual QCoro::Task<std::optional<QImage>> load(
        QUrl url, runtime::CancellationToken token) = 0;
};

}  // namespace quorla::ui
