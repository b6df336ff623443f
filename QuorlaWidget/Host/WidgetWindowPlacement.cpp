/*
 * Reads a window's position once, at construction, and writes later moves back to the INI file
 * after a quiet time. Each keep replaces the pending point and restarts the wait; the write comes
 * when a wait ends undisturbed, or from the destructor. The position read at the start is not
 * changed by later moves, so the properties keep their first values.
 */
#include "QuorlaWidget/Host/WidgetWindowPlacement.h"

#include <utility>

#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"

namespace quorla::widget {
namespace {

Q_LOGGING_CATEGORY(widgetPlacementLog, "quorla.widget.placement")

QSettings placementSettings(const std::filesystem::path& file) {
    return QSettings(QString::fromStdString(file.string()), QSettings::IniFormat);
}

std::optional<int> storedCoordinate(const QSettings& settings, const QString& key) {
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

WidgetWindowPlacement::WidgetWindowPlacement(std::filesystem::path file, std::string widgetID,
                                             std::shared_ptr<runtime::Clock> clock, QObject* parent)
    : QObject(parent),
      file_(std::move(file)),
      widgetID_(std::move(widgetID)),
      clock_(std::move(clock)),
      initial_(stored(file_, widgetID_)) {}

// The wait is cancelled before the last write, which does nothing when no move is pending.
WidgetWindowPlacement::~WidgetWindowPlacement() {
    if (quiet_) {
        quiet_->cancel();
    }
    write();
}

std::filesystem::path WidgetWindowPlacement::defaultFile() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   .toStdString()) /
           "quorla-widget" / "positions.ini";
}

std::optional<QPoint> WidgetWindowPlacement::stored(const std::filesystem::path& file,
                                                    const std::string& widgetID) {
    QSettings settings = placementSettings(file);
    settings.beginGroup(QString::fromStdString(widgetID));
    // Neither key means never placed and is silent. One key alone, or text that is no number, gets
    // the warning: x=40 without y gives no position.
    if (!settings.contains(QStringLiteral("x")) && !settings.contains(QStringLiteral("y"))) {
        return std::nullopt;
    }
    const std::optional<int> x = storedCoordinate(settings, QStringLiteral("x"));
    const std::optional<int> y = storedCoordinate(settings, QStringLiteral("y"));
    if (!x || !y) {
        qCWarning(widgetPlacementLog) << "a stored position does not read; placed anew";
        return std::nullopt;
    }
    return QPoint(*x, *y);
}

void WidgetWindowPlacement::keep(int x, int y) {
    pending_ = QPoint(x, y);
    if (quiet_) {
        quiet_->cancel();
    }
    // The end of the wait is fixed here: moves at 0 and 300 ms give one write, at 800 ms, of the
    // second point. The coroutine holds the clock itself but the placement only weakly, so it may
    // outlast it.
    quiet_ = runtime::spawn([self = QPointer<WidgetWindowPlacement>(this), clock = clock_,
                             until = clock_->nowMilliseconds() + kQuietMilliseconds](
                                runtime::CancellationToken token) -> QCoro::Task<void> {
        try {
            co_await clock->sleep(until, token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        if (self) {
            self->write();
        }
    });
}

void WidgetWindowPlacement::write() {
    if (!pending_) {
        return;
    }
    QSettings settings = placementSettings(file_);
    settings.beginGroup(QString::fromStdString(widgetID_));
    settings.setValue(QStringLiteral("x"), pending_->x());
    settings.setValue(QStringLiteral("y"), pending_->y());
    settings.endGroup();
    // Writes the file now, so that the status below tells whether it worked. The point is cleared
    // either way, and the destructor does not write it again.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(widgetPlacementLog) << "the widget's position could not be written";
    }
    pending_.reset();
}

}  // namespace quorla::widget
