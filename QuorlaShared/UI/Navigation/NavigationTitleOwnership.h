// Which of the title observers of a window draws its title.
#pragma once

#include <map>

#include <QList>
#include <QPointer>

class QWindow;

namespace quorla::ui {

class NavigationTitleObserver;

// One per window with observers, kept in a registry keyed by the window object and dropped when
// the window is destroyed or its last observer leaves. The first registration hides the window's
// title label and the last one's leaving puts back the visibility it had before. Main thread only.
class NavigationTitleOwnership {
public:
    // Registers the observer at the end of the window's list; every observer is told whether it
    // is first.
    static void acquire(QWindow& window, NavigationTitleObserver& observer);
    // Tells the observer it owns nothing and the next in line that it owns the title.
    static void release(QWindow& window, NavigationTitleObserver& observer);

private:
    struct Entry {
        QPointer<QWindow> window;
        bool originalVisibility = true;
        QList<QPointer<NavigationTitleObserver>> observers;
    };

    // Window object -> its entry; made on first use, main thread only.
    [[nodiscard]] static std::map<QWindow*, Entry>& entries();
    static void tellOwners(const Entry& entry);
};

}  // namespace quorla::ui
