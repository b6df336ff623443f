#include "UI/Components/ScreenProbe.h"

#include <QtQml/qqml.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>

#include "UI/Components/ScreenProbeCommands.h"

namespace quorla::ui {
namespace {

QString probedText(QQuickItem* item) {
    // A button that shows only an icon has an empty text and says what it is by its name.
    const QVariant text = item->property("text");
    if (text.metaType() == QMetaType::fromType<QString>() && !text.toString().isEmpty()) {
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
                                 {QStringLiteral("visible"), area.intersects(windowArea)},
                                 {QStringLiteral("top"), qRound(area.top())},
                                 {QStringLiteral("enabled"), item->isEnabled()}});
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
    return std::make_unique<ScreenProbe>(window, file, qEnvironmentVariable(kInputVariable));
}

ScreenProbe::ScreenProbe(QQuickWindow* window, QString file, QString inputFile)
    : window_(window), file_(std::move(file)), inputFile_(std::move(inputFile)) {
    connect(window, &QQuickWindow::frameSwapped, this, &ScreenProbe::frameShown);
    if (!inputFile_.isEmpty()) {
        // The writer is another process: the file is looked at as often as a person could type.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &ScreenProbe::readInput);
        poll->start(20);
    }
}

QByteArray ScreenProbe::document() const {
    QJsonArray items;
    if (window_) {
        collect(window_->contentItem(), QRectF(0, 0, window_->width(), window_->height()), items);
    }
    QJsonObject document{{QStringLiteral("items"), items}};
    if (!inputFile_.isEmpty()) {
        document.insert(QStringLiteral("input"),
                        QJsonObject{{QStringLiteral("handled"), inputHandled_},
                                    {QStringLiteral("failed"), inputFailed_}});
    }
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

void ScreenProbe::readInput() {
    QFile file(inputFile_);
    if (!window_ || !file.open(QIODevice::ReadOnly) || !file.seek(inputRead_)) {
        return;
    }
    const QByteArray appended = file.readAll();
    // Only whole lines: the rest is still being written.
    const qsizetype end = appended.lastIndexOf('\n') + 1;
    if (end == 0) {
        return;
    }
    inputRead_ += end;
    for (const QByteArray& line : appended.first(end).split('\n')) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<ProbeCommand> command =
            parseProbeCommand(std::string_view(line.constData(), line.size()));
        if (!command || !applyProbeCommand(*window_, *command)) {
            qWarning("The screen probe could not apply %s", line.constData());
            ++inputFailed_;
        }
        ++inputHandled_;
    }
    // The count is news even when the input changed nothing on the screen.
    window_->update();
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
