/*
 * Reads a window's stored position and size from an INI file once, at construction, and writes
 * later changes back in batches. keep and keepSize only note a pending value and restart a quiet
 * period; write stores what is pending when that period ends or the object is destroyed. The
 * values read at the start are not updated, so the properties go on describing the earlier run and
 * not where the window is now.
 */
#include "UI/Navigation/WindowPlacement.h"

#include <algorithm>
#include <utility>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QString>

#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"

namespace quorla::ui {
namespace {

Q_LOGGING_CATEGORY(windowPlacementLog, "quorla.window.placement")

QSettings placementSettings(const std::filesystem::path& file) {
    return QSettings(QString::fromStdString(file.string()), QSettings::IniFormat);
}

std::optional<int> storedNumber(const QSettings& settings, const QString& key) {
    bool ok = false;
    // toInt clears ok for a missing key as well as for text that is no number, so both come back
    // as none.
    const int value = settings.value(key).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Both keys, or none: one alone, or one that does not read, is logged.
std::optional<std::pair<int, int>> storedPair(const std::filesystem::path& file,
                                              const std::string& group, const QString& first,
                                              const QString& second) {
    QSettings settings = placementSettings(file);
    settings.beginGroup(QString::fromStdString(group));
    // Neither key present is the normal state before the first write, so it is not logged.
    if (!settings.contains(first) && !settings.contains(second)) {
        return std::nullopt;
    }
    const std::optional<int> a = storedNumber(settings, first);
    const std::optional<int> b = storedNumber(settings, second);
    if (!a || !b) {
        qCWarning(windowPlacementLog)
            << "a stored" << first << second << "does not read; placed anew";
        return std::nullopt;
    }
    return std::pair(*a, *b);
}

// Whether some of a window at `position` of `size` lies on one of `screens`.
bool showsOnScreens(QPoint position, QSize size, const std::vector<QRect>& screens) {
    // Edges that only touch do not count: a window at x = 1920 is not on a screen covering 0 to
    // 1919. With no screens given, each position passes.
    const QRect window(position, size);
    return screens.empty() || std::ranges::any_of(screens, [&window](const QRect& screen) {
               return screen.intersects(window);
           });
}

}  // namespace

// position_ and size_ are initialised from file_ and group_, so those two must stay declared
// before them in the class.
WindowPlacement::WindowPlacement(std::filesystem::path file, std::string group,
                                 std::shared_ptr<runtime::Clock> clock, std::vector<QRect> screens,
                                 QObject* parent)
    : QObject(parent),
      file_(std::move(file)),
      group_(std::move(group)),
      clock_(std::move(clock)),
      position_(storedPosition(file_, group_)),
      size_(storedSize(file_, group_)) {
    // A window left on a screen that is gone is placed anew, not out of sight.
    if (position_ && !showsOnScreens(*position_, size_.value_or(QSize(1, 1)), screens)) {
        // Only the position is dropped; a stored size stays. Without one the test used a window of
        // 1 by 1, so just the top-left point counted.
        qCInfo(windowPlacementLog) << "the stored position is on no screen; placed anew";
        position_.reset();
    }
}

WindowPlacement::~WindowPlacement() {
    // The wait is cancelled because the write below stores the pending values at once.
    if (quiet_) {
        quiet_->cancel();
    }
    write();
}

std::vector<QRect> WindowPlacement::availableScreens() {
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(screen->availableGeometry());
    }
    return screens;
}

std::optional<QPoint> WindowPlacement::storedPosition(const std::filesystem::path& file,
                                                      const std::string& group) {
    const auto stored = storedPair(file, group, QStringLiteral("x"), QStringLiteral("y"));
    return stored ? std::optional(QPoint(stored->first, stored->second)) : std::nullopt;
}

std::optional<QSize> WindowPlacement::storedSize(const std::filesystem::path& file,
                                                 const std::string& group) {
    const auto stored = storedPair(file, group, QStringLiteral("width"), QStringLiteral("height"));
    if (!stored) {
        return std::nullopt;
    }
    if (stored->first <= 0 || stored->second <= 0) {
        qCWarning(windowPlacementLog) << "a stored size is not positive; sized anew";
        return std::nullopt;
    }
    return QSize(stored->first, stored->second);
}

void WindowPlacement::keep(int x, int y) {
    // Position and size are pending separately, so a move alone leaves the stored size untouched.
    pendingPosition_ = QPoint(x, y);
    writeLater();
}

void WindowPlacement::keepSize(int width, int height) {
    // Such a size neither replaces a pending one nor restarts the quiet period; storedSize would
    // turn it down at the next start.
    if (width <= 0 || height <= 0) {
        return;
    }
    pendingSize_ = QSize(width, height);
    writeLater();
}

void WindowPlacement::writeLater() {
    // Each change drops the earlier wait and starts a full one: changes at 0, 200 and 400 ms lead
    // to one write at about 900 ms.
    if (quiet_) {
        quiet_->cancel();
    }
    // The task shares ownership of the clock but only watches the placement, so a pending wait
    // does not keep the placement alive.
    quiet_ = runtime::spawn([self = QPointer<WindowPlacement>(this), clock = clock_,
                             until = clock_->nowMilliseconds() + kQuietMilliseconds](
                                runtime::CancellationToken token) -> QCoro::Task<void> {
        try {
            co_await clock->sleep(until, token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        // The placement may have ended during the wait; its destructor has then already written
        // what was pending.
        if (self) {
            self->write();
        }
    });
}

void WindowPlacement::write() {
    // The destructor comes here even when nothing has changed since the last write; the file is
    // then left alone.
    if (!pendingPosition_ && !pendingSize_) {
        return;
    }
    QSettings settings = placementSettings(file_);
    settings.beginGroup(QString::fromStdString(group_));
    if (pendingPosition_) {
        settings.setValue(QStringLiteral("x"), pendingPosition_->x());
        settings.setValue(QStringLiteral("y"), pendingPosition_->y());
    }
    if (pendingSize_) {
        settings.setValue(QStringLiteral("width"), pendingSize_->width());
        settings.setValue(QStringLiteral("height"), pendingSize_->height());
    }
    settings.endGroup();
    // setValue only changes the settings in memory; sync does the writing, so the status is
    // checked after it.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(windowPlacementLog) << "the window's placement could not be written";
    }
    // Cleared after a failed write too: that change is logged and not tried again, and the next
    // write starts from new values.
    pendingPosition_.reset();
    pendingSize_.reset();
}

}  // namespace quorla::ui
