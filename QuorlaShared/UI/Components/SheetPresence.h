// Which sheets are open in any window of the process: each UISheet tells it when it opens and
// when it closes, so a caller can wait until no window has a sheet attached.
#pragma once

#include <map>

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace quorla::ui {

// One per process (`instance()`), the same object in every QML engine; main thread only. A sheet
// destroyed while open counts as closed.
class SheetPresence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    [[nodiscard]] static SheetPresence& instance();
    // The process's instance for every engine, kept by C++.
    static SheetPresence* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // A sheet that opens again while open is counted once.
    Q_INVOKABLE void sheetOpened(QObject* sheet);
    // Emits sheetEnded(), also for a sheet that was not counted.
    Q_INVOKABLE void sheetClosed(QObject* sheet);

    [[nodiscard]] bool hasOpenSheet() const { return !openSheets_.empty(); }
    [[nodiscard]] int openSheetCount() const { return static_cast<int>(openSheets_.size()); }
    // How many observers sheetEnded() has, for a check that a waiter keeps one.
    [[nodiscard]] int sheetEndObserverCount() const;

Q_SIGNALS:
    // A sheet closed in some window; hasOpenSheet() already leaves it out.
    void sheetEnded();

private:
    SheetPresence() = default;

    // Each open sheet with the connection that drops it when it is destroyed.
    std::map<QObject*, QMetaObject::Connection> openSheets_;
};

}  // namespace quorla::ui
