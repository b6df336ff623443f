// Handing a text or a link on through the desktop's clipboard: Linux has no system share picker,
// so what the user shares is put where any application can paste it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

namespace quorla::ui {

// For QML as the singleton `ClipboardShare`. Main thread only, with a GUI application.
class ClipboardShare : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The clipboard holds exactly `text`, as plain text.
    Q_INVOKABLE static void shareText(const QString& text);
    // The clipboard holds `url` alone, both as plain text (its full encoded form) and as a URL
    // list, so that text fields and file managers each take it; an empty or invalid URL leaves
    // the clipboard as it was.
    Q_INVOKABLE static void shareURL(const QUrl& url);
};

}  // namespace quorla::ui
