// The state of one card's image: the picture loaded while the card exists and whether its
// full-size viewer is shown.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "Runtime/TaskHandle.h"
#include "UI/Announcements/AnnouncementImageLoader.h"
#include "UI/Components/SharedImage.h"
#include "UI/TaskDetail/TaskAttachmentImageViewerModel.h"

namespace quorla::ui {

// Made with the card and gone with it. A load starts each time the card is shown and whenever
// its URL or loader changes while shown, each time fetching anew; the one under way is cancelled
// by the next, when the card leaves the screen and when it goes. What a load brings replaces
// `image`, none included. Main thread only.
class AnnouncementCardImageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Whether the card is on screen (a ShownInWindow of it).
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(quorla::ui::AnnouncementImageLoader* loader READ loader WRITE setLoader NOTIFY
                   loaderChanged)
    Q_PROPERTY(quorla::ui::SharedImage image READ image NOTIFY imageChanged)
    Q_PROPERTY(bool viewerPresented READ viewerPresented WRITE setViewerPresented NOTIFY
                   viewerPresentedChanged)

public:
    explicit AnnouncementCardImageModel(QObject* parent = nullptr);
    ~AnnouncementCardImageModel() override;

    [[nodiscard]] bool shown() const { return shown_; }
    void setShown(bool shown);
    [[nodiscard]] const QUrl& url() const { return url_; }
    void setUrl(const QUrl& url);
    [[nodiscard]] AnnouncementImageLoader* loader() const { return loader_; }
    void setLoader(AnnouncementImageLoader* loader);
    [[nodiscard]] const SharedImage& image() const { return image_; }
    [[nodiscard]] bool viewerPresented() const { return viewerPresented_; }
    void setViewerPresented(bool presented);

    // The viewer's one page {id, fileName, the image so far}, loaded again from the URL.
    Q_INVOKABLE void showIn(quorla::ui::TaskAttachmentImageViewerModel* viewer, const QString& id,
                            const QString& fileName) const;

Q_SIGNALS:
    void shownChanged();
    void urlChanged();
    void loaderChanged();
    void imageChanged();
    void viewerPresentedChanged();

private:
    void startLoad();

    QUrl url_;
    QPointer<AnnouncementImageLoader> loader_;
    SharedImage image_;
    bool viewerPresented_ = false;
    bool shown_ = false;
    std::optional<runtime::TaskHandle<void>> load_;
};

}  // namespace quorla::ui
