// Where each widget's window was left on the desktop, kept per widget id across starts.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPoint>

#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::widget {

// The widget program's own INI file, one group per widget id holding "x" and "y". A move is
// written once the window has stayed put for `kQuietMilliseconds` on the clock (a drag moves it
// many times), and a move not yet written is written when the placement ends. Main thread.
class WidgetWindowPlacement final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the widget")
    // Whether a position was stored for the widget when the placement was made.
    Q_PROPERTY(bool hasPosition READ hasPosition CONSTANT)
    Q_PROPERTY(int x READ x CONSTANT)
    Q_PROPERTY(int y READ y CONSTANT)

public:
    static constexpr double kQuietMilliseconds = 500;

    // `widgetID` must name a group (`WidgetConfigurationStore::isWidgetID`).
    WidgetWindowPlacement(std::filesystem::path file, std::string widgetID,
                          std::shared_ptr<runtime::Clock> clock, QObject* parent = nullptr);
    ~WidgetWindowPlacement() override;

    // `<GenericConfigLocation>/quorla-widget/positions.ini`.
    [[nodiscard]] static std::filesystem::path defaultFile();
    // The position stored for `widgetID` in `file`; none for none or one that does not read.
    [[nodiscard]] static std::optional<QPoint> stored(const std::filesystem::path& file,
                                                      const std::string& widgetID);

    // The window is now at (x, y).
    Q_INVOKABLE void keep(int x, int y);

    [[nodiscard]] bool hasPosition() const { return initial_.has_value(); }
    [[nodiscard]] int x() const { return initial_ ? initial_->x() : 0; }
    [[nodiscard]] int y() const { return initial_ ? initial_->y() : 0; }

private:
    void write();

    std::filesystem::path file_;
    std::string widgetID_;
    std::shared_ptr<runtime::Clock> clock_;
    std::optional<QPoint> initial_;
    std::optional<QPoint> pending_;
    std::optional<runtime::TaskHandle<>> quiet_;
};

}  // namespace quorla::widget
