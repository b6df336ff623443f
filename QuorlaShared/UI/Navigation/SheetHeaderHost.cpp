/*
 * Collects the header items declared by screens inside a sheet and lays the chosen ones out in one
 * row over the content. Registrants add, replace or remove a layer; relayout then orders the
 * layers by tree position, lets SheetHeaderLogic pick the items and moves their views into the
 * row. It also runs on a size, theme or surrounding change, and rebuilds the whole row each time.
 */
#include "UI/Navigation/SheetHeaderHost.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "UI/Environment/Env.h"
#include "UI/Navigation/SheetHeaderLogic.h"
#include "UI/QtQuickAttached.h"

namespace quorla::ui {
namespace {

// Keys of the view tree: an ancestor's key is a prefix of its descendants'; the descendant's
// declarations come first, as the innermost content's do.
bool precedesInTree(const std::vector<int>& lhs, const std::vector<int>& rhs) {
    // For {0, 2} and {0, 2, 1} the shorter key runs out, so the longer one, the descendant, comes
    // first; {0, 1} and {0, 2} are settled by 1 < 2. Equal keys give false both ways, as a sort
    // needs.
    const auto [left, right] = std::ranges::mismatch(lhs, rhs);
    if (left == lhs.end() || right == rhs.end()) {
        return lhs.size() > rhs.size();
    }
    return *left < *right;
}

}  // namespace

SheetHeaderHost::SheetHeaderHost(QQuickItem* parent) : QQuickItem(parent) {
    row_ = new QQuickItem(this);
    row_->setZ(1000);
    presence_ = new QObject(this);
}

SheetHeaderHost::~SheetHeaderHost() {
    // Deleted first because it is the context of the destroyed connections: children that die
    // later, in the base destructors, no longer reach removeLayer on a half-destroyed host.
    delete presence_;
    Env::disconnectFromOwn(this);
}

void SheetHeaderHost::componentComplete() {
    QQuickItem::componentComplete();
    Env* env = Env::of(this);
    env->setSheetHeaderHosted(true);
    env->setSheetHeaderHost(this);
    connect(env, &Env::themeChanged, this, &SheetHeaderHost::relayout);
    connect(env, &Env::surroundingChanged, this, &SheetHeaderHost::relayout);
    relayout();
}

void SheetHeaderHost::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    relayout();
}

void SheetHeaderHost::setLayer(QQuickItem* registrant, int depth, std::vector<Declared> items) {
    // Connected on the first layer only; a replacement keeps that connection.
    if (!layers_.contains(registrant)) {
        connect(registrant, &QObject::destroyed, presence_,
                [this, registrant] { removeLayer(registrant); });
    }
    layers_[registrant] = Layer{registrant, depth, std::move(items)};
    relayout();
}

void SheetHeaderHost::removeLayer(QQuickItem* registrant) {
    if (layers_.erase(registrant) > 0) {
        // Without this, a registrant that comes back through setLayer would be connected twice.
        disconnect(registrant, &QObject::destroyed, presence_, nullptr);
        relayout();
    }
}

QList<QQuickItem*> SheetHeaderHost::shownViews() const {
    QList<QQuickItem*> views;
    for (const QPointer<QQuickItem>& view : shown_) {
        if (view) {
            views.append(view);
        }
    }
    return views;
}

std::vector<int> SheetHeaderHost::treeKey(QQuickItem* registrant) const {
    std::vector<int> key;
    // Indices are gathered from the registrant upwards and then reversed to read from the host
    // down: child 1 of the host's child 3 gets {3, 1}.
    for (QQuickItem* item = registrant; item != nullptr && item != this;
         item = item->parentItem()) {
        QQuickItem* parent = item->parentItem();
        key.push_back(parent != nullptr ? static_cast<int>(parent->childItems().indexOf(item)) : 0);
    }
    std::ranges::reverse(key);
    return key;
}

void SheetHeaderHost::relayout() {
    std::vector<std::pair<std::vector<int>, const Layer*>> keyed;
    for (const auto& [registrant, layer] : layers_) {
        if (layer.registrant) {
            keyed.emplace_back(treeKey(layer.registrant), &layer);
        }
    }
    std::ranges::stable_sort(keyed, precedesInTree,
                             &std::pair<std::vector<int>, const Layer*>::first);
    std::vector<SheetHeaderLayer> plain;
    std::vector<QPointer<QQuickItem>> views;
    for (const auto& [key, layer] : keyed) {
        SheetHeaderLayer entry{.depth = layer->depth, .items = {}};
        for (const Declared& item : layer->items) {
            // The handle is the index the view gets in the push below, so it is valid only within
            // this pass.
            entry.items.push_back({item.id.toStdString(), item.order, views.size()});
            views.push_back(item.view);
        }
        plain.push_back(std::move(entry));
    }
    const std::vector<SheetHeaderItem> row = SheetHeaderLogic::rowItems(plain);

    for (const QPointer<QQuickItem>& view : views) {
        if (view) {
            view->setVisible(false);
        }
    }
    shown_.clear();
    const ThemeSpacing& spacing = Env::of(this)->theme().theme().spacing;
    const bool mirrored = isLayoutMirrored(this);
    double x = 0;
    double height = 0;
    for (const SheetHeaderItem& item : row) {
        QQuickItem* view = views[item.handle];
        if (view == nullptr) {
            continue;
        }
        // The gap goes before each view but the first shown, so a view that is gone leaves no
        // double gap. Widths 40 and 60 with a gap of 8 give x = 0 and 48, and a row 108 wide.
        if (!shown_.isEmpty()) {
            x += spacing.small;
        }
        view->setParentItem(row_);
        view->setVisible(true);
        view->setX(x);
        x += view->width();
        height = std::max(height, view->height());
        shown_.append(view);
    }
    for (const QPointer<QQuickItem>& view : shown_) {
        view->setY((height - view->height()) / 2);
        if (mirrored) {
            // By now x is the full row width, so this flips each view within it: in a row of 108,
            // the view 40 wide moves from 0 to 68 and the one 60 wide from 48 to 0.
            view->setX(x - view->x() - view->width());
        }
    }
    // Tab follows the row's children in stacking order, which reparenting does not set: stacked
    // leading to trailing as shown.
    for (qsizetype index = 1; index < shown_.size(); ++index) {
        shown_[index]->stackAfter(shown_[index - 1]);
    }
    row_->setSize({x, height});
    row_->setY(spacing.medium);
    row_->setX(mirrored ? spacing.large : width() - spacing.large - x);
}

}  // namespace quorla::ui
