// Whether a window's own title label is shown: the one switch title ownership turns.
#pragma once

#include <QObject>

class QWindow;

namespace quorla::ui {

// One per window, kept as the window's child; shown until something hides it.
class WindowTitleVisibility : public QObject {
    Q_OBJECT

public:
    // The window's one, made on first use.
    [[nodiscard]] static WindowTitleVisibility& of(QWindow& window);

    [[nodiscard]] bool isVisible() const { return visible_; }
    void setVisible(bool visible);

Q_SIGNALS:
    void visibleChanged();

private:
    explicit WindowTitleVisibility(QWindow& window);

    bool visible_ = true;
};

}  // namespace quorla::ui
