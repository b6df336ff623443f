// The attachment image viewer's own state: its pages, the one shown, the full images loaded while
// it is presented, and where its share request points.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "DesignTokens/ThemeColorScheme.h"
#include "UI/Components/SharedImage.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/TaskDetail/TaskAttachmentPresentation.h"
#include "UI/TaskDetail/TaskDetailViewDataValue.h"

namespace quorla::ui {

class TaskAttachmentActions;

// One page: equal by ID, file name and thumbnail object.
struct TaskAttachmentImageViewerItem {
    std::string id;
    std::string fileName;
    SharedImage thumbnail{};

    bool operator==(const TaskAttachmentImageViewerItem&) const = default;
};

// One per presentation: made when the viewer opens, gone with it, and with it every image it
// loaded. A page that appears (`pageAppeared`) starts the load of its full image unless the image
// is held or already coming; what a load brings is kept under its item's ID even after the page
// went, and a load that brings none leaves nothing, so the page asks again when it next appears.
// The current item is the first whose ID is `selection`, else the first; none without items.
// Main thread only.
class TaskAttachmentImageViewerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Maps {id, fileName, thumbnail}, in page order.
    Q_PROPERTY(QVariantList items READ itemsList NOTIFY itemsChanged)
    Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)
    // The current item's place and file name; -1 and "" without one.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString title READ title NOTIFY selectionChanged)
    // The full images loaded so far, by item ID.
    Q_PROPERTY(QVariantMap images READ imagesMap NOTIFY imagesChanged)
    Q_PROPERTY(quorla::ui::UIPresentationAnchor* shareAnchor READ shareAnchor CONSTANT)
    // The viewer is dark whatever the window's scheme.
    Q_PROPERTY(quorla::design_tokens::ThemeColorScheme darkScheme READ darkScheme CONSTANT)

public:
    // Yields the full image of an item, or none.
    using Loader = std::function<QCoro::Task<SharedImage>(std::string id)>;

    explicit TaskAttachmentImageViewerModel(QObject* parent = nullptr);

    // The attachment form's loader: `viewerImage` of the actions while they live, else none.
    [[nodiscard]] static Loader actionsLoader(QPointer<TaskAttachmentActions> actions);
    // One image for any item.
    [[nodiscard]] static Loader singleLoader(std::function<QCoro::Task<SharedImage>()> load);

    void setItems(std::vector<TaskAttachmentImageViewerItem> items);
    [[nodiscard]] const std::vector<TaskAttachmentImageViewerItem>& items() const { return items_; }
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    [[nodiscard]] QString selection() const { return selection_; }
    void setSelection(const QString& selection);
    [[nodiscard]] const TaskAttachmentImageViewerItem* currentItem() const;
    [[nodiscard]] int currentIndex() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] const std::map<std::string, SharedImage>& images() const { return images_; }
    [[nodiscard]] UIPresentationAnchor* shareAnchor() { return &shareAnchor_; }

    [[nodiscard]] static design_tokens::ThemeColorScheme darkScheme() {
        return design_tokens::ThemeColorScheme::dark;
    }

    // The task detail's viewer: the attachments whose preview has loaded, in the task's order,
    // loaded through `actions` (a TaskAttachmentActions, or none: no full images).
    Q_INVOKABLE void showAttachments(const quorla::ui::TaskDetailViewDataValue& data,
                                     const quorla::ui::TaskAttachmentPresentation& presentation,
                                     QObject* actions);

    // The attachment being opened, the one the viewer is sharing; "" for none.
    Q_INVOKABLE static QString openingID(
        const quorla::ui::TaskAttachmentPresentation& presentation);

    Q_INVOKABLE void pageAppeared(const QString& id);
    // The share button: with a current item, captures the anchor now, then opens the item from it
    // through `actions` (a TaskAttachmentActions; none does nothing) in a task of its own.
    Q_INVOKABLE void share(QObject* actions);

    // The zoom rules for a page: `image`'s size fitted into `container`, the scales and the
    // scrolled size.
    Q_INVOKABLE static QSizeF fittedSize(const quorla::ui::SharedImage& image, QSizeF container);
    Q_INVOKABLE static double effectiveScale(double committed, double magnification);
    Q_INVOKABLE static double doubleTapScale(double committed);
    Q_INVOKABLE static double committedScale(double committed, double magnification);
    Q_INVOKABLE static QSizeF contentSize(QSizeF container, QSizeF fitted, double scale);

Q_SIGNALS:
    void itemsChanged();
    void selectionChanged();
    void imagesChanged();

private:
    [[nodiscard]] QVariantList itemsList() const;
    [[nodiscard]] QVariantMap imagesMap() const;
    static QCoro::Task<void> load(QPointer<TaskAttachmentImageViewerModel> model, Loader loader,
                                  std::string id);

    std::vector<TaskAttachmentImageViewerItem> items_;
    Loader loader_;
    QString selection_;
    std::map<std::string, SharedImage> images_;
    std::set<std::string> loading_;
    UIPresentationAnchor shareAnchor_;
};

}  // namespace quorla::ui
