// Where a program's window was left on the desktop, and how large, kept across starts.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {

// One group of an INI file holding "x" and "y", and "width" and "height" for a window whose
// size is the person's. A change is written once the window has stayed put for
// `kQuietMilliseconds` on the clock (a drag or a resize changes it many times), and a change not
// yet written is written when the placement ends. A stored value that does not read is logged
// and the window is placed anew. Main thread.
class WindowPlacement final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program")
    // What was stored for the window when the placement was made; `hasPosition` is false too for
    // a position where none of the window would show on the given screens.
    Q_PROPERTY(bool hasPosition READ hasPosition CONSTANT)
    Q_PROPERTY(int x READ x CONSTANT)
    Q_PROPERTY(int y READ y CONSTANT)
    Q_PROPERTY(bool hasSize READ hasSize CONSTANT)
    Q_PROPERTY(int width READ width CONSTANT)
    Q_PROPERTY(int height READ height CONSTANT)

public:
    static constexpr double kQuietMilliseconds = 500;

    // `group` is a plain INI group name. `screens` are the desktop's screens' available areas;
    // none (as on a platform that reports none) keeps any stored position.
    WindowPlacement(std::filesystem::path file, std::string group,
                    std::shared_ptr<runtime::Clock> clock, std::vector<QRect> screens = {},
                    QObject* parent = nullptr);
    ~WindowPlacement() override;

    // The available areas of the application's screens.
    [[nodiscard]] static std::vector<QRect> availableScreens();
    // The position and the size stored under `group` in `file`; none for none or one that does
    // not read (a size must be positive).
    [[nodiscard]] static std::optional<QPoint> storedPosition(const std::filesystem::path& file,
                                                              const std::string& group);
    [[nodiscard]] static std::optional<QSize> storedSize(const std::filesystem::path& file,
                                                         const std::string& group);

    // The window is now at (x, y); it is now `width` by `height`.
    Q_INVOKABLE void keep(int x, int y);
    Q_INVOKABLE void keepSize(int width, int height);

    [[nodiscard]] bool hasPosition() const { return position_.has_value(); }
    [[nodiscard]] int x() const { return position_ ? position_->x() : 0; }
    [[nodiscard]] int y() const { return position_ ? position_->y() : 0; }
    [[nodiscard]] bool hasSize() const { return size_.has_value(); }
    [[nodiscard]] int width() const { return size_ ? size_->width() : 0; }
    [[nodiscard]] int height() const { return size_ ? size_->height() : 0; }

private:
    void writeLater();
    void write();

    std::filesystem::path file_;
    std::string group_;
    std::shared_ptr<runtime::Clock> clock_;
    std::optional<QPoint> position_;
    std::optional<QSize> size_;
    std::optional<QPoint> pendingPosition_;
    std::optional<QSize> pendingSize_;
    std::optional<runtime::TaskHandle<>> quiet_;
};

}  // namespace quorla::ui
