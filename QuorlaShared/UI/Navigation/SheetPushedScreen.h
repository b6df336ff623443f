// A screen pushed inside a sheet: its depth, for its own header items and over those beneath it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace quorla::ui {

class SheetHeaderHost;

// A container for the pushed screen's content: sets `Env.sheetHeaderDepth` to `depth` for it and
// declares an empty layer at that depth with the host around it, so the header shows only what
// this screen declares (nothing when it declares nothing). Withdrawn when it goes or leaves the
// host.
class SheetPushedScreen : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)

public:
    explicit SheetPushedScreen(QQuickItem* parent = nullptr);
    ~SheetPushedScreen() override;

    [[nodiscard]] int depth() const { return depth_; }
    void setDepth(int depth);

Q_SIGNALS:
    void depthChanged();

protected:
    void componentComplete() override;

private:
    void declare();

    int depth_ = 1;
    SheetHeaderHost* host_ = nullptr;
    // Null once the host's destruction began.
    QPointer<QObject> hostPresence_;
};

}  // namespace quorla::ui
