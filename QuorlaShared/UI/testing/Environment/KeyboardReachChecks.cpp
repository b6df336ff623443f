#include "UI/testing/Environment/KeyboardReachChecks.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include <QAccessible>
#include <QQuickItem>
#include <QRectF>

#include <gtest/gtest.h>

#include "UI/QtQuickAttached.h"

namespace quorla::ui::testing {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace keyboard_reach {

// Rounding of positions in a layout, in pixels.
constexpr double kSlack = 1;

// Smaller than this a control shows nothing to see or click (a hidden catcher of typed text).
constexpr double kSmallestShown = 2;

bool shown(const QQuickItem* item) {
    if (!item->isVisible() || item->width() < kSmallestShown || item->height() < kSmallestShown) {
        return false;
    }
    for (const QQuickItem* above = item; above != nullptr; above = above->parentItem()) {
        if (above->opacity() <= 0) {
            return false;
        }
    }
    return true;
}

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The part of the item that shows: inside the window and every clipping item around it (a
// scrolled list's rows out of view show nothing).
QRectF seenRect(const QQuickItem* item) {
    QRectF seen = sceneRect(item);
    for (const QQuickItem* above = item->parentItem(); above != nullptr;
         above = above->parentItem()) {
        if (above->clip()) {
            seen &= sceneRect(above);
        }
    }
    if (const QQuickWindow* window = item->window()) {
        seen &= QRectF(0, 0, window->width(), window->height());
    }
    return seen;
}

QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    const QString name =
        accessible != nullptr ? accessible->text(QAccessible::Name).trimmed() : QString();
    if (!name.isEmpty() || !item->inherits("QQuickControl")) {
        return name;
    }
    // A control made while accessibility is on takes its text (a combo box its shown text) as its
    // name; the check turns accessibility on after the views were made.
    const QVariant shown =
        item->property(item->inherits("QQuickComboBox") ? "displayText" : "text");
    return shown.toString().trimmed();
}

std::string describe(QQuickItem* item) {
    std::string text = item->metaObject()->className();
    if (!item->objectName().isEmpty()) {
        text += " \"" + item->objectName().toStdString() + "\"";
    }
    if (const QString name = accessibleName(item); !name.isEmpty()) {
        text += " named \"" + name.toStdString() + "\"";
    }
    const QRectF rect = sceneRect(item);
    text += " at " + std::to_string(qRound(rect.x())) + "," + std::to_string(qRound(rect.y())) +
            " " + std::to_string(qRound(rect.width())) + "x" +
            std::to_string(qRound(rect.height()));
    return text;
}

// A type's name as its QML file names it.
std::string typeName(const QObject* object) {
    const std::string type = object->metaObject()->className();
    return type.substr(0, type.find("_QML"));
}

// Where a finding is, as the table of known faults names it: the item's objectName, else its
// type in the nearest item around it that has one, or in the type of the popup it is shown in.
std::string placeOf(const QQuickItem* item) {
    if (!item->objectName().isEmpty()) {
        return item->objectName().toStdString();
    }
    const std::string type = typeName(item);
    for (const QQuickItem* above = item->parentItem(); above != nullptr;
         above = above->parentItem()) {
        if (!above->objectName().isEmpty()) {
            return type + " in " + above->objectName().toStdString();
        }
        if (above->parentItem() != nullptr && above->parentItem()->inherits("QQuickOverlay") &&
            above->parent() != nullptr) {
            return type + " in " + typeName(above->parent());
        }
    }
    return type;
}

enum class Finding { unnamed, unreached, outOfOrder, unnamedDialog };

struct KnownFault {
    Finding finding;
    // placeOf the item: the stop for unnamed, the control for unreached, the later stop for
    // outOfOrder; the popup's type for unnamedDialog.
    const char* place;
};

// What the check finds in the screens and is not mended yet (issue 292); each is still a
// fault a user meets. A mended one is taken out, so that it cannot come back.
bool known(Finding finding, const std::string& place) {
    static const std::vector<KnownFault> kKnownFaults{
#include "UI/testing/Environment/KeyboardReachKnownFaults.inc"
    };
    return std::ranges::any_of(kKnownFaults, [&](const KnownFault& fault) {
        return fault.finding == finding && place == fault.place;
    });
}

bool known(Finding finding, const QQuickItem* item) {
    return known(finding, placeOf(item));
}

// The popup an item is shown in (its item, a child of the window's overlay), else null: the page.
const QQuickItem* layerOf(const QQuickItem* item) {
    for (const QQuickItem* above = item; above->parentItem() != nullptr;
         above = above->parentItem()) {
        if (above->parentItem()->inherits("QQuickOverlay")) {
            return above;
        }
    }
    return nullptr;
}

// A list whose items the arrow keys move through, not Tab: a menu, a combo box's options.
bool isArrowKeyList(const QQuickItem* layer) {
    if (layer == nullptr || layer->parent() == nullptr) {
        return false;
    }
    const QObject* popup = layer->parent();
    return popup->inherits("QQuickMenu") ||
           (popup->parent() != nullptr && popup->parent()->inherits("QQuickComboBox"));
}

bool interactive(const QQuickItem* item) {
    if (item->inherits("QQuickAbstractButton")) {
        return true;
    }
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
           !item->property("readOnly").toBool();
}

// A part of the window that Tab goes round on its own: the page, or a popup shown over it.
struct Layer {
    QQuickItem* root;
    // The popup item, null for the page (layerOf's answers).
    const QQuickItem* key;
};

// The layers a keyboard user reaches: the page and each shown popup in stacking order, from the
// last modal popup on (what lies below one is out of reach by design).
std::vector<Layer> reachableLayers(QQuickWindow& window) {
    std::vector<Layer> layers{{window.contentItem(), nullptr}};
    for (QQuickItem* child : window.contentItem()->childItems()) {
        if (!child->inherits("QQuickOverlay")) {
            continue;
        }
        QList<QQuickItem*> popups = child->childItems();
        std::stable_sort(popups.begin(), popups.end(),
                         [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
        for (QQuickItem* popup : popups) {
            if (!popup->isVisible()) {
                continue;
            }
            if (popup->parent() != nullptr && popup->parent()->property("modal").toBool()) {
                layers.clear();
            }
            layers.push_back({popup, popup});
        }
    }
    return layers;
}

// The layer's shown Tab stops, in the order Tab visits them.
std::vector<QQuickItem*> tabChain(const Layer& layer) {
    std::vector<QQuickItem*> chain;
    std::unordered_set<QQuickItem*> seen;
    for (QQuickItem* item = layer.root->nextItemInFocusChain(true);
         item != nullptr && item != layer.root && seen.insert(item).second;
         item = item->nextItemInFocusChain(true)) {
        if (layerOf(item) == layer.key && shown(item)) {
            chain.push_back(item);
        }
    }
    return chain;
}

// Whether Tab reaches `item`: it is a stop, or lies in one that is a focus scope (which hands its
// focus on inside) or that handles it (it takes no focus of its own: a row's indicator).
bool reached(const QQuickItem* item, const std::unordered_set<const QQuickItem*>& stops) {
    const bool takesNoFocus = item->property("focusPolicy").toInt() == Qt::NoFocus &&
                              item->property("focusPolicy").isValid();
    for (const QQuickItem* above = item; above != nullptr; above = above->parentItem()) {
        if (stops.contains(above) && (above == item || takesNoFocus ||
                                      above->flags().testFlag(QQuickItem::ItemIsFocusScope))) {
            return true;
        }
    }
    return false;
}

// The item around `item`, itself included, that is a bar docked over the bottom of the content
// (its `dockedBar` is true), else null.
const QQuickItem* dockedBarOf(const QQuickItem* item) {
    for (const QQuickItem* above = item; above != nullptr; above = above->parentItem()) {
        if (above->property("dockedBar").toBool()) {
            return above;
        }
    }
    return nullptr;
}

// Whether `next` may follow `previous` in reading order.
bool readsAfter(QQuickItem* previous, QQuickItem* next) {
    const QRectF before = seenRect(previous);
    const QRectF after = seenRect(next);
    // A docked bar's stops come before the content it lies over: from them Tab goes up into it.
    if (const QQuickItem* bar = dockedBarOf(previous);
        bar != nullptr && dockedBarOf(next) != bar && after.top() < seenRect(bar).top()) {
        return true;
    }
    const bool mirrored = isLayoutMirrored(next);
    const QRectF grownBefore = before.adjusted(-kSlack, -kSlack, kSlack, kSlack);
    const QRectF grownAfter = after.adjusted(-kSlack, -kSlack, kSlack, kSlack);
    if (grownBefore.contains(after) || grownAfter.contains(before)) {
        return true;
    }
    const double overlap =
        std::min(before.bottom(), after.bottom()) - std::max(before.top(), after.top());
    if (overlap >= std::min(before.height(), after.height()) / 2) {
        return mirrored ? after.right() <= before.right() + kSlack
                        : after.left() >= before.left() - kSlack;
    }
    // Down the page, or up into the next column, wholly on the trailing side.
    return after.center().y() > before.center().y() ||
           (mirrored ? after.right() <= before.left() + kSlack
                     : after.left() >= before.right() - kSlack);
}

}  // namespace keyboard_reach

void expectKeyboardReach(QQuickWindow& window) {
    using namespace keyboard_reach;
    const bool wasActive = QAccessible::isActive();
    // As a screen reader's connection does: the controls set up their accessible names.
    QAccessible::setActive(true);
    for (const Layer& layer : reachableLayers(window)) {
        // A popup that never takes the focus (the notice panel) is not entered as a dialog.
        const QObject* popup = layer.key != nullptr ? layer.root->parent() : nullptr;
        if (popup != nullptr &&
            (popup->property("modal").toBool() || popup->property("focus").toBool())) {
            QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(layer.root);
            EXPECT_TRUE(dialog == nullptr || dialog->role() != QAccessible::Dialog ||
                        !dialog->text(QAccessible::Name).trimmed().isEmpty() ||
                        known(Finding::unnamedDialog, typeName(popup)))
                << "a dialog without an accessible name: " << describe(layer.root) << " ("
                << typeName(popup) << ")";
        }
        const std::vector<QQuickItem*> stops = tabChain(layer);
        for (QQuickItem* stop : stops) {
            EXPECT_TRUE(!accessibleName(stop).isEmpty() || known(Finding::unnamed, stop))
                << "a Tab stop without an accessible name: " << describe(stop) << " ("
                << placeOf(stop) << ")";
        }
        if (isArrowKeyList(layer.key)) {
            continue;
        }
        // Stops scrolled out of view are ordered where they show once scrolled to.
        std::vector<QQuickItem*> seen = stops;
        std::erase_if(seen, [](QQuickItem* stop) { return seenRect(stop).isEmpty(); });
        for (std::size_t index = 1; index < seen.size(); ++index) {
            EXPECT_TRUE(readsAfter(seen[index - 1], seen[index]) ||
                        known(Finding::outOfOrder, seen[index]))
                << "Tab goes from " << describe(seen[index - 1]) << " back to "
                << describe(seen[index]) << " (" << placeOf(seen[index]) << ")";
        }

        const std::unordered_set<const QQuickItem*> inChain(stops.begin(), stops.end());
        std::vector<QQuickItem*> pending{layer.root};
        while (!pending.empty()) {
            QQuickItem* item = pending.back();
            pending.pop_back();
            if (!item->isVisible() || !item->isEnabled() || item->inherits("QQuickOverlay")) {
                continue;
            }
            if (interactive(item) && shown(item) && !reached(item, inChain) &&
                !known(Finding::unreached, item)) {
                ADD_FAILURE() << "Tab does not reach " << describe(item) << " (" << placeOf(item)
                              << ")";
            }
            const QList<QQuickItem*> children = item->childItems();
            pending.insert(pending.end(), children.begin(), children.end());
        }
    }
    QAccessible::setActive(wasActive);
}

}  // namespace quorla::ui::testing
