// The composer's main row: its card and the square AI button beside it, or under the card.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace quorla::ui {

// Lays out exactly two children, the card first, by TaskListComposerLayoutLogic from the card's
// implicit size: the card takes the width it is given (its implicit width when none is), and its
// implicit height. Its own implicit size is the layout's size; a given width is the proposal.
// `mirrored` (bound to the item's LayoutMirroring, which a plain item cannot read from C++
// without private headers) places both from the right edge.
class TaskListComposerLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY verticalChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double buttonWidth READ buttonWidth WRITE setButtonWidth NOTIFY buttonWidthChanged)
    Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY mirroredChanged)

public:
    explicit TaskListComposerLayout(QQuickItem* parent = nullptr);

    [[nodiscard]] bool vertical() const { return vertical_; }
    void setVertical(bool vertical);
    [[nodiscard]] double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    [[nodiscard]] double buttonWidth() const { return buttonWidth_; }
    void setButtonWidth(double buttonWidth);
    [[nodiscard]] bool mirrored() const { return mirrored_; }
    void setMirrored(bool mirrored);

Q_SIGNALS:
    void verticalChanged();
    void spacingChanged();
    void buttonWidthChanged();
    void mirroredChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    bool vertical_ = false;
    double spacing_ = 0;
    double buttonWidth_ = 0;
    bool mirrored_ = false;
};

}  // namespace quorla::ui
