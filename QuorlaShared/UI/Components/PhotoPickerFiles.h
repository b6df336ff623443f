// The photo picker's items for files the user chose in the file dialog.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "UI/Components/PhotoPickerItem.h"

namespace quorla::ui {

class PhotoPickerFiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList imageNameFilters READ imageNameFilters CONSTANT)

public:
    explicit PhotoPickerFiles(QObject* parent = nullptr);

    // The file dialog's one filter: png, jpeg, gif, webp, heic and heif files.
    [[nodiscard]] static QStringList imageNameFilters();

    // An item whose bytes are the local file's, read whole on the thread pool at each load,
    // unchanged whatever their format; an empty file loads as none, an unreadable one or a URL
    // that is no local file throws.
    Q_INVOKABLE static quorla::ui::PhotoPickerItem item(const QUrl& file);
};

}  // namespace quorla::ui
