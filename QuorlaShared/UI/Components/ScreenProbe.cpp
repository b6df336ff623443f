#include "UI/Components/ScreenProbe.h"

#include <QtQml/qqml.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>

namespace quorla::ui {
namespace {

QString probedText(QQuickItem* item) {
    const QVariant text = item->property("text");
    if (text.metaType() == QMetaType::fromType<QString>()) {
        return text.toString();
    }
    // Read without making one: a probe must not change what assistive tools see.
    const QMetaObject* accessibleType =
        QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (accessibleType == nullptr) {
        return {};
    }
    QObject* accessible = qmlAttachedPropertiesObject(
        item, qmlAttachedPropertiesFunction(item, accessibleType), false);
    return accessible == nullptr ? QString() : accessible->property("name").toString();
}

void collect(QQuickItem* item, const QRectF& windowArea, QJsonArray& items) {
    if (!item->isVisible()) {
        return;
    }
    if (!item->objectName().isEmpty()) {
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        items.append(QJsonObject{{QStringLiteral("id"), item->objectName()},
                                 {QStringLiteral("text"), probedText(item)},
                                 {QStringLiteral("visible"), area.intersects(windowArea)}});
    }
    for (QQuickItem* child : item->childItems()) {
        collect(child, windowArea, items);
    }
}

}  // namespace

std::unique_ptr<ScreenProbe> ScreenProbe::fromEnvironment(QQuickWindow* window) {
    const QString file = qEnvironmentVariable(kFileVariable);
    if (file.isEmpty()) {
        return nullptr;
    }
    return std::make_unique<ScreenProbe>(window, file);
}

ScreenProbe::ScreenProbe(QQuickWindow* window, QString file)
    : window_(window), file_(std::move(file)) {
    connect(window, &QQuickWindow::frameSwapped, this, &ScreenProbe::frameShown);
}

QByteArray ScreenProbe::document() const {
    QJsonArray items;
    if (window_) {
        collect(window_->contentItem(), QRectF(0, 0, window_->width(), window_->height()), items);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("items"), items}})
        .toJson(QJsonDocument::Compact);
}

void ScreenProbe::frameShown() {
    const QByteArray shown = document();
    if (shown == written_) {
        return;
    }
    // Written whole and renamed into place, so a reader never sees half a document.
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly) || file.write(shown) != shown.size() || !file.commit()) {
        qWarning("The screen probe could not write %s", qUtf8Printable(file_));
        return;
    }
    written_ = shown;
}

}  // namespace quorla::ui
