// The port a view opens a link outside the application through: a store page, a mail link.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>

namespace quorla::ui {

// `Env.urlOpener`; outside every scope the desktop's (DesktopURLOpener), in tests a recording one.
class ExternalURLOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("set by the application or a test")

public:
    using QObject::QObject;

    // Hands `url` to whatever opens it; true when it was accepted, false when nothing could open
    // it. Returns at once.
    Q_INVOKABLE virtual bool open(const QUrl& url) = 0;
};

}  // namespace quorla::ui
