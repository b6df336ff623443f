// A test hook of the executables: what a window shows, written to a file for a test that started
// the program as a process and cannot reach its objects.
#pragma once

#include <memory>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QQuickWindow;

namespace quorla::ui {

// Main thread only. After each frame that shows something new, rewrites the file atomically with
// {"items":[{"id","text","visible","top","enabled"}]}: every item that is visible in the item tree
// and carries an objectName, in tree order (dialogs lie in the window's overlay, a child of its
// root); `text` is the item's text when it has one, else its accessible name, else ""; `visible`
// says whether any of it lies inside the window; `top` is its top edge in the window, rounded, as a
// list's rows lie in the tree in the order they were made, not in the order they are shown;
// `enabled` whether it takes input (a disabled button ignores a click). A frame that shows the same
// items writes nothing.
//
// With an input file as well, the probe reads the lines appended to it (ScreenProbeCommands.h)
// and delivers each to the window in order; the document then also holds
// "input":{"handled":n,"failed":m}, so the test knows when its input has arrived and whether it
// found its target.
class ScreenProbe final : public QObject {
    Q_OBJECT

public:
    // The environment variable naming the file; unset or empty: no probe.
    static constexpr const char* kFileVariable = "QUORLA_UI_PROBE";
    // The environment variable naming the input file; unset or empty: no input.
    static constexpr const char* kInputVariable = "QUORLA_UI_PROBE_INPUT";

    // A probe of `window` when the environment names a file, else none.
    [[nodiscard]] static std::unique_ptr<ScreenProbe> fromEnvironment(QQuickWindow* window);

    ScreenProbe(QQuickWindow* window, QString file, QString inputFile = {});

    // The document the window shows now.
    [[nodiscard]] QByteArray document() const;

private:
    void frameShown();
    void readInput();

    QPointer<QQuickWindow> window_;
    QString file_;
    QByteArray written_;
    QString inputFile_;
    qint64 inputRead_ = 0;
    int inputHandled_ = 0;
    int inputFailed_ = 0;
};

}  // namespace quorla::ui
