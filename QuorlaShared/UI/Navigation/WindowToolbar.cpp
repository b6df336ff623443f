#include "UI/Navigation/WindowToolbar.h"

#include <algorithm>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "DesignTokens/DesignTokens.h"
#include "UI/Environment/Env.h"
#include "UI/Navigation/WindowTitleVisibility.h"
#include "UI/QtQuickAttached.h"

namespace quorla::ui {
namespace {

WindowToolbar* firstToolbarBelow(QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
        if (auto* toolbar = qobject_cast<WindowToolbar*>(child); toolbar && toolbar->presence()) {
            return toolbar;
        }
        if (WindowToolbar* found = firstToolbarBelow(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

WindowToolbar::WindowToolbar(QQuickItem* parent) : QQuickItem(parent) {
    bar_ = new QQuickItem(this);
    bar_->setZ(1000);
    presence_ = new QObject(this);
}

WindowToolbar::~WindowToolbar() {
    delete presence_;
    presence_ = nullptr;
    Env::disconnectFromOwn(this);
}

WindowToolbar* WindowToolbar::nearest(QQuickItem* item) {
    if (auto* around = qobject_cast<WindowToolbar*>(Env::of(item)->windowToolbar());
        around && around->presence()) {
        return around;
    }
    return item->window() != nullptr ? firstToolbarBelow(item->window()->contentItem()) : nullptr;
}

qreal WindowToolbar::barHeight() const {
    return design_tokens::Control::minimumInteractiveSize;
}

QString WindowToolbar::title() const {
    return window_ ? window_->title() : QString();
}

bool WindowToolbar::titleVisible() const {
    return showsWindowTitle_ && (!window_ || WindowTitleVisibility::of(*window_).isVisible());
}

void WindowToolbar::setShowsWindowTitle(bool shows) {
    if (shows != showsWindowTitle_) {
        showsWindowTitle_ = shows;
        updateTitle();
    }
}

void WindowToolbar::componentComplete() {
    QQuickItem::componentComplete();
    Env::of(this)->setWindowToolbar(this);
    if (QQmlEngine* engine = qmlEngine(this)) {
        QQmlComponent label(engine);
        // Its colour is the theme's, as every text's: the default black is unreadable on a dark
        // canvas.
        label.setData(
            "import QtQuick\nimport Quorla.UI\n"
            "Text { textFormat: Text.PlainText; color: Env.theme.text.primary }\n",
            QUrl());
        titleLabel_ = qobject_cast<QQuickItem*>(label.create(qmlContext(this)));
        if (titleLabel_ != nullptr) {
            titleLabel_->setParent(this);
            titleLabel_->setParentItem(bar_);
            titleLabel_->setObjectName(QStringLiteral("window-toolbar-title"));
            connect(titleLabel_, &QQuickItem::implicitWidthChanged, this, &WindowToolbar::relayout);
        }
    }
    if (QObject* mirroring = qtQuickAttachedObject(this, "QQuickLayoutMirroringAttached*")) {
        connect(mirroring, SIGNAL(enabledChanged()), this, SLOT(relayout()));
    }
    followWindow(window());
}

void WindowToolbar::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && isComponentComplete()) {
        followWindow(value.window);
    }
}

void WindowToolbar::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    relayout();
}

void WindowToolbar::followWindow(QQuickWindow* window) {
    for (const QMetaObject::Connection& connection : windowConnections_) {
        disconnect(connection);
    }
    windowConnections_.clear();
    window_ = window;
    if (window_) {
        windowConnections_.append(
            connect(window_, &QWindow::windowTitleChanged, presence_, [this] { updateTitle(); }));
        windowConnections_.append(connect(&WindowTitleVisibility::of(*window_),
                                          &WindowTitleVisibility::visibleChanged, presence_,
                                          [this] { updateTitle(); }));
    }
    updateTitle();
}

void WindowToolbar::updateTitle() {
    if (titleLabel_ != nullptr) {
        titleLabel_->setProperty("text", title());
        titleLabel_->setVisible(titleVisible());
    }
    Q_EMIT titleChanged();
    Q_EMIT titleVisibleChanged();
    relayout();
}

void WindowToolbar::addItem(QQuickItem* item, Placement placement) {
    removeItem(item);
    placed_.append({item, placement});
    connect(item, &QObject::destroyed, presence_, [this] { relayout(); });
    // A title or label that grows or shrinks moves its neighbours, or itself when centred.
    connect(item, &QQuickItem::widthChanged, presence_, [this] { relayout(); });
    connect(item, &QQuickItem::heightChanged, presence_, [this] { relayout(); });
    item->setParentItem(bar_);
    item->setVisible(true);
    relayout();
    Q_EMIT itemsChanged();
}

void WindowToolbar::removeItem(QQuickItem* item) {
    const auto removed = placed_.removeIf([item](const Placed& each) { return each.item == item; });
    if (removed > 0) {
        disconnect(item, nullptr, presence_, nullptr);
        item->setVisible(false);
        relayout();
        Q_EMIT itemsChanged();
    }
}

QList<QQuickItem*> WindowToolbar::items(Placement placement) const {
    QList<QQuickItem*> found;
    for (const Placed& each : placed_) {
        if (each.item && each.placement == placement) {
            found.append(each.item);
        }
    }
    return found;
}

void WindowToolbar::relayout() {
    const ThemeSpacing& spacing = Env::of(this)->theme().theme().spacing;
    const double edge = spacing.large;
    const double gap = spacing.small;
    const double height = barHeight();
    bar_->setSize({width(), height});
    // Leading and trailing follow the layout direction: right to left, leading is the right edge.
    const bool mirrored = isLayoutMirrored(this);
    const auto place = [&](QQuickItem* item, double x) {
        item->setX(mirrored ? width() - x - item->width() : x);
        item->setY((height - item->height()) / 2);
    };
    double leading = edge;
    for (const Placement placement : {Placement::CancellationAction, Placement::Navigation}) {
        for (QQuickItem* item : items(placement)) {
            place(item, leading);
            leading += item->width() + gap;
        }
    }
    double trailing = width() - edge;
    const QList<QQuickItem*> actions = items(Placement::PrimaryAction);
    for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
        trailing -= (*it)->width();
        place(*it, trailing);
        trailing -= gap;
    }
    if (titleLabel_ != nullptr) {
        titleLabel_->setSize({titleLabel_->implicitWidth(), titleLabel_->implicitHeight()});
        place(titleLabel_, (width() - titleLabel_->width()) / 2);
    }
    for (QQuickItem* item : items(Placement::Principal)) {
        place(item, (width() - item->width()) / 2);
    }
    restackInReadingOrder();
}

void WindowToolbar::restackInReadingOrder() {
    // Tab runs through siblings in their order, which is the order items were last placed in.
    QQuickItem* previous = nullptr;
    for (const Placement placement : {Placement::CancellationAction, Placement::Navigation,
                                      Placement::Principal, Placement::PrimaryAction}) {
        for (QQuickItem* item : items(placement)) {
            if (previous != nullptr) {
                item->stackAfter(previous);
            } else if (const QList<QQuickItem*> children = bar_->childItems();
                       children.first() != item) {
                item->stackBefore(children.first());
            }
            previous = item;
        }
    }
}

}  // namespace quorla::ui
