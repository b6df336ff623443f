/*
 * Keeps the open sheets in one map keyed by address; an entry leaves through sheetClosed() or
 * through the sheet's own destruction.
 */
#include "UI/Components/SheetPresence.h"

#include <QJSEngine>

namespace quorla::ui {

SheetPresence& SheetPresence::instance() {
    static SheetPresence presence;
    return presence;
}

SheetPresence* SheetPresence::create(QQmlEngine* /*qmlEngine*/, QJSEngine* /*jsEngine*/) {
    SheetPresence* presence = &instance();
    // Every engine gets this object; none may delete it with itself.
    QJSEngine::setObjectOwnership(presence, QJSEngine::CppOwnership);
    return presence;
}

void SheetPresence::sheetOpened(QObject* sheet) {
    if (sheet == nullptr || openSheets_.contains(sheet)) {
        return;
    }
    // The pointer serves only as a key here, since the signal comes from QObject's destructor.
    openSheets_.emplace(sheet, connect(sheet, &QObject::destroyed, this, [this, sheet] {
                            openSheets_.erase(sheet);
                            Q_EMIT sheetEnded();
                        }));
}

void SheetPresence::sheetClosed(QObject* sheet) {
    // Disconnecting keeps the later destruction of a closed sheet from emitting sheetEnded() a
    // second time.
    if (const auto open = openSheets_.find(sheet); open != openSheets_.end()) {
        disconnect(open->second);
        openSheets_.erase(open);
    }
    Q_EMIT sheetEnded();
}

int SheetPresence::sheetEndObserverCount() const {
    return receivers(SIGNAL(sheetEnded()));
}

}  // namespace quorla::ui
