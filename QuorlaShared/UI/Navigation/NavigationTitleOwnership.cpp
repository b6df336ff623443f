/*
 * Keeps an ordered list of title observers for a window and makes the first one the owner.
 * `acquire` appends an observer and hides the window's title; `release` removes one, then either
 * passes ownership on or restores the title's visibility and drops the entry.
 */
#include "UI/Navigation/NavigationTitleOwnership.h"

#include <QObject>
#include <QWindow>

#include "UI/Navigation/NavigationTitleObserver.h"
#include "UI/Navigation/WindowTitleVisibility.h"

namespace quorla::ui {

std::map<QWindow*, NavigationTitleOwnership::Entry>& NavigationTitleOwnership::entries() {
    static std::map<QWindow*, Entry> registry;
    return registry;
}

void NavigationTitleOwnership::acquire(QWindow& window, NavigationTitleObserver& observer) {
    auto [found, inserted] = entries().try_emplace(&window);
    Entry& entry = found->second;
    if (inserted) {
        entry.window = &window;
        // Read only for a new entry and before the title is hidden below; a later read would
        // record the hidden state as the original.
        entry.originalVisibility = WindowTitleVisibility::of(window).isVisible();
        // A window that goes takes its entry with it.
        QObject::connect(&window, &QObject::destroyed, [key = &window] { entries().erase(key); });
    }
    // Emptied places must go first: `tellOwners` reserves ownership for the first place even when
    // it is null, which would leave no owner.
    entry.observers.removeAll(nullptr);
    entry.observers.append(&observer);
    tellOwners(entry);
    WindowTitleVisibility::of(window).setVisible(false);
}

void NavigationTitleOwnership::release(QWindow& window, NavigationTitleObserver& observer) {
    const auto found = entries().find(&window);
    if (found == entries().end()) {
        return;
    }
    Entry& entry = found->second;
    entry.observers.removeIf([&observer](const QPointer<NavigationTitleObserver>& each) {
        return each.isNull() || each == &observer;
    });
    observer.reportOwnership(false);
    // With observers A and B in that order, releasing A tells A false and then B true.
    if (!entry.observers.isEmpty()) {
        tellOwners(entry);
        return;
    }
    if (entry.window) {
        WindowTitleVisibility::of(*entry.window).setVisible(entry.originalVisibility);
    }
    entries().erase(found);
}

void NavigationTitleOwnership::tellOwners(const Entry& entry) {
    bool first = true;
    for (const QPointer<NavigationTitleObserver>& observer : entry.observers) {
        if (observer) {
            observer->reportOwnership(first);
        }
        first = false;
    }
}

}  // namespace quorla::ui
