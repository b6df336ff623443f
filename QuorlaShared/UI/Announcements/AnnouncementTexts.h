// The catalogue texts of announcement cards, for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

class AnnouncementTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "announcements.detailsLabel": the link button.
    Q_INVOKABLE static QString detailsLabel(quorla::l10n::AppLocale locale);
    // "announcements.imageLabel": the image button and the viewer's page.
    Q_INVOKABLE static QString imageLabel(quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
