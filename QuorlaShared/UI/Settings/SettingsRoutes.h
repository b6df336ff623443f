// The routes the settings tree pushes, for QML, which cannot make routes itself.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "UI/Navigation/RouteValue.h"

namespace quorla::ui {

class SettingsRoutes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static quorla::ui::RouteValue announcements();
    Q_INVOKABLE static quorla::ui::RouteValue auth();
    Q_INVOKABLE static quorla::ui::RouteValue usageTips();
    Q_INVOKABLE static quorla::ui::RouteValue workspaceSettings();
    Q_INVOKABLE static quorla::ui::RouteValue data();
    Q_INVOKABLE static quorla::ui::RouteValue theme();
    Q_INVOKABLE static quorla::ui::RouteValue font();
    Q_INVOKABLE static quorla::ui::RouteValue taskRowDisplay();
    Q_INVOKABLE static quorla::ui::RouteValue advanced();
    // The support form opened from the settings without a context reference, for the kind's raw
    // value ("FEEDBACK", "PROBLEM"); null for any other text.
    Q_INVOKABLE static QVariant support(const QString& kind);
};

}  // namespace quorla::ui
