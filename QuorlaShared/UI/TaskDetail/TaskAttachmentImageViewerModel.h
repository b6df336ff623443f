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
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "UI/Components/SharedImage.h"
#include "UI/Components/UIPresentationAnchor.h"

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

    Q_INVOKABLE void pageAppeared(const QString& id);
    // The share button: with a current item, captures the anchor now, then opens the item from it
    // through `actions` (a TaskAttachmentActions; none does nothing) in a task of its own.
    Q_INVOKABLE void share(QObject* actions);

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
