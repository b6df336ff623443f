/*
 * Places the composer's card and button in Qt Quick's polish step. Property setters, child changes
 * and size changes only ask for a polish; updatePolish then does all the work in one pass: it
 * measures the card, publishes the implicit size and positions both children with the arithmetic
 * of TaskListComposerLayoutLogic.
 */
#include "UI/TaskList/TaskListComposerLayout.h"

#include <QtQml/qqmlinfo.h>

#include "UI/TaskList/TaskListComposerLayoutLogic.h"

namespace quorla::ui {

TaskListComposerLayout::TaskListComposerLayout(QQuickItem* parent) : QQuickItem(parent) {}

void TaskListComposerLayout::setVertical(bool vertical) {
    if (vertical == vertical_) {
        return;
    }
    vertical_ = vertical;
    Q_EMIT verticalChanged();
    polish();
}

void TaskListComposerLayout::setSpacing(double spacing) {
    if (spacing == spacing_) {
        return;
    }
    spacing_ = spacing;
    Q_EMIT spacingChanged();
    polish();
}

void TaskListComposerLayout::setButtonWidth(double buttonWidth) {
    if (buttonWidth == buttonWidth_) {
        return;
    }
    buttonWidth_ = buttonWidth;
    Q_EMIT buttonWidthChanged();
    polish();
}

void TaskListComposerLayout::setMirrored(bool mirrored) {
    if (mirrored == mirrored_) {
        return;
    }
    mirrored_ = mirrored;
    Q_EMIT mirroredChanged();
    polish();
}

void TaskListComposerLayout::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange) {
        // The layout is computed from implicit sizes, so a child that grows or shrinks by itself
        // has to trigger a new pass.
        connect(value.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Drops both connections made when the child was added; otherwise an item moved to another
        // parent would go on polishing this one.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void TaskListComposerLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
    }
}

void TaskListComposerLayout::updatePolish() {
    const QList<QQuickItem*> children = childItems();
    // Hidden children count as well. With any other number nothing is moved and the implicit size
    // stays as it was.
    if (children.size() != 2) {
        qmlWarning(this) << "takes exactly two children, the card and the button";
        return;
    }
    QQuickItem* card = children[0];
    QQuickItem* button = children[1];
    // The height is the card's current implicit height whatever width is asked for. If the card
    // wraps differently once it gets its new width, its implicitHeightChanged brings another pass
    // with the right height.
    const TaskListComposerCardMeasure measure = [card](std::optional<double> width) {
        return TaskListComposerSize{width.value_or(card->implicitWidth()), card->implicitHeight()};
    };
    const TaskListComposerSlots slots{vertical_, spacing_, buttonWidth_};
    // Set before boundsWidth is worked out, which falls back on this implicit width when the item
    // has no width of its own.
    setImplicitWidth(TaskListComposerLayoutLogic::size(slots, std::nullopt, measure).width);
    const std::optional<double> proposal =
        widthValid() ? std::optional<double>(width()) : std::nullopt;
    setImplicitHeight(TaskListComposerLayoutLogic::size(slots, proposal, measure).height);

    const double boundsWidth = proposal.value_or(implicitWidth());
    const TaskListComposerArrangement arrangement =
        TaskListComposerLayoutLogic::arrange(slots, boundsWidth, measure);
    // With bounds of 300, a card of 252 and a button of 40 at x 260, mirroring puts the card at
    // 300 - 0 - 252 = 48 and the button at 300 - 260 - 40 = 0.
    const auto leadingX = [&](double x, double itemWidth) {
        return mirrored_ ? boundsWidth - x - itemWidth : x;
    };
    card->setPosition(
        QPointF(leadingX(arrangement.cardX, arrangement.card.width), arrangement.cardY));
    card->setSize(QSizeF(arrangement.card.width, arrangement.card.height));
    button->setPosition(
        QPointF(leadingX(arrangement.buttonX, arrangement.buttonSide), arrangement.buttonY));
    button->setSize(QSizeF(arrangement.buttonSide, arrangement.buttonSide));
}

}  // namespace quorla::ui
