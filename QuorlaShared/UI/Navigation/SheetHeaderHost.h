// The header row a sheet draws in its top-trailing corner from what its screens declare.
#pragma once

#include <map>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace quorla::ui {

// Placed around a sheet's content (its children); sets `Env.sheetHeaderHosted` and
// `Env.sheetHeaderHost` for them. Declarations register one layer per registrant (a header item
// or a pushed screen) and are kept in view-tree order: a registrant's chain of sibling indices up
// to the host, a registrant before the one it lies inside. The row shows the items of the largest
// declared depth, stably sorted by order, `spacing.small` apart, `spacing.large` from the trailing
// edge and `spacing.medium` below the top, above the content. A registrant that goes is forgotten.
class SheetHeaderHost : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Declared {
        QString id;
        int order = 0;
        // Created by the registrant; the host only places and shows it.
        QPointer<QQuickItem> view;
    };

    explicit SheetHeaderHost(QQuickItem* parent = nullptr);
    ~SheetHeaderHost() override;

    // Replaces the registrant's earlier layer.
    void setLayer(QQuickItem* registrant, int depth, std::vector<Declared> items);
    void removeLayer(QQuickItem* registrant);

    // The views shown, leading to trailing.
    [[nodiscard]] QList<QQuickItem*> shownViews() const;
    // The row's item, laid over the content.
    [[nodiscard]] QQuickItem* row() const { return row_; }
    // Gone as soon as the host's destruction begins: registrants call the host only while it
    // lives, as its base class still moves children out afterwards.
    [[nodiscard]] QObject* presence() const { return presence_; }

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct Layer {
        QPointer<QQuickItem> registrant;
        int depth = 0;
        std::vector<Declared> items;
    };

    // Puts the shown views in the row and lays it out; the others are hidden.
    void relayout();
    [[nodiscard]] std::vector<int> treeKey(QQuickItem* registrant) const;

    std::map<QQuickItem*, Layer> layers_;
    QList<QPointer<QQuickItem>> shown_;
    QQuickItem* row_ = nullptr;
    QObject* presence_ = nullptr;
};

}  // namespace quorla::ui
