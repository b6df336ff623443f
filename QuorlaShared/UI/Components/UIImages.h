// The sources of our tinted images for QML, with the image providers behind them installed in
// the engine that first asks.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include "UI/Theme/ThemeValue.h"

class QQmlEngine;
class QJSEngine;

namespace quorla::ui {

class UIImages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static UIImages* create(QQmlEngine* engine, QJSEngine* scriptEngine);
    // Adds the "tinted" and "unreaddot" providers the engine does not have yet.
    static void installProviders(QQmlEngine& engine);

    // "image://tinted/<name>?color=RRGGBBAA".
    Q_INVOKABLE QUrl tinted(const QString& name, const QColor& color) const;
    // The asset <name> drawn in its own colours; empty when there is no such asset.
    Q_INVOKABLE QUrl plain(const QString& name) const;
    // The symbol with the unread dot at `scale` pixels per point.
    Q_INVOKABLE QUrl unreadDot(const QString& symbol, const QColor& color, double scale) const;
    // The layer colours of the illustration `assetPrefix`: "paper", "ink", "fill" and, for the
    // sharing illustration only, "skin"; `fillStyle` is "tone" or "accent".
    Q_INVOKABLE QVariantMap paperInkLayers(const quorla::ui::ThemeValue& theme,
                                           const QString& assetPrefix,
                                           const QString& fillStyle) const;

private:
    // Only through `create`, so the engine that makes it gets the providers; Qt Quick prefers a
    // public default constructor.
    UIImages();
};

}  // namespace quorla::ui
