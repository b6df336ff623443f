// One task detail's attachment services: the attachment store, its viewer and the preview store,
// built over the attachment runtime for the shown task of the signed-in account and rebuilt only
// when that task, its workspace or the user changes; and the file and photo pickers the store asks
// for.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include "AppComposition/Attachments/TaskAttachmentContext.h"
#include "AppComposition/Attachments/TaskAttachmentLimitPrompt.h"
#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "AppLogic/Attachments/TaskAttachmentPreviewState.h"
#include "Quorla/Root/TaskDetail/RootTaskAttachmentContext.h"
#include "Runtime/TaskHandle.h"
#include "UI/Components/SharedImage.h"
#include "UI/Components/UIPresentationAnchor.h"

namespace quorla::app_composition {
class TaskAttachmentFileResolving;
class TaskAttachmentPreviewStore;
class TaskAttachmentStore;
class TaskAttachmentViewerService;
class TaskDetailStore;
}  // namespace quorla::app_composition

namespace quorla::app_logic {
class AppLifecycleSource;
class ProductAnalyticsReporting;
class TaskAppRPC;
}  // namespace quorla::app_logic

namespace quorla::app {

class RootAttachmentRuntime;

// What the services need of the application; the root fills it from the environment.
struct RootTaskAttachmentInputs {
    // The signed-in user's identifier; empty for nobody (and when not given).
    std::function<std::string()> signedInUserID;
    // A server client for the user's calls.
    std::function<std::shared_ptr<app_logic::TaskAppRPC>(const std::string& userID)> featureRPC;
    // The process's attachment runtime, or none.
    std::function<std::shared_ptr<RootAttachmentRuntime>()> runtime;
    // The origin a download grant's URL must have; none when no delivery host is configured.
    std::optional<std::string> expectedDeliveryOrigin{};
    // The local server's loopback origin, the only one an upload may reach over plain http.
    std::optional<std::string> localUploadOrigin{};
    // Injected previews: only a preview store over it is built. None in the application.
    std::shared_ptr<app_composition::TaskAttachmentFileResolving> previewResolver{};
    // None: always in the foreground.
    std::shared_ptr<app_logic::AppLifecycleSource> lifecycle{};
    // The task list store's reporter when the services are built.
    std::function<std::shared_ptr<app_logic::ProductAnalyticsReporting>()> analytics{};
};

// Main thread only. Owned by its task detail host, over the host's store. Built on `appear()` and
// again whenever the identity changes; `disappear()` abandons them and releases the viewers.
class RootTaskAttachmentServices final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task detail host")
    // The store asks for the file importer or the photo picker.
    Q_PROPERTY(bool filePickerPresented READ filePickerPresented NOTIFY pickersChanged)
    Q_PROPERTY(bool photoPickerPresented READ photoPickerPresented NOTIFY pickersChanged)
    // The file importer's name filters.
    Q_PROPERTY(QStringList fileNameFilters READ fileNameFilters CONSTANT)
    // Where the photo picker opens.
    Q_PROPERTY(QUrl picturesFolder READ picturesFolder CONSTANT)
    // Where the file importer opens: the folder of the file last imported in this process, else
    // the home folder (never the program's working folder).
    Q_PROPERTY(QUrl filesFolder READ filesFolder NOTIFY pickersChanged)

public:
    // The three notices the services raise, each shown by the host.
    struct Notices {
        std::function<void(std::string key, bool error)> store;
        std::function<void(const app_composition::TaskAttachmentLimitPrompt&)> limitPrompt;
        std::function<void(std::exception_ptr)> previewFailure;
    };

    RootTaskAttachmentServices(std::shared_ptr<app_composition::TaskDetailStore> detail,
                               RootTaskAttachmentInputs inputs, Notices notices,
                               QObject* parent = nullptr);
    ~RootTaskAttachmentServices() override;

    [[nodiscard]] std::optional<app_composition::TaskAttachmentContext> context() const;
    [[nodiscard]] app_composition::TaskAttachmentStore* store() const { return store_.get(); }
    [[nodiscard]] app_composition::TaskAttachmentPreviewStore* previews() const {
        return previews_.get();
    }
    [[nodiscard]] const std::shared_ptr<app_composition::TaskAttachmentViewerService>& viewer()
        const {
        return viewer_;
    }
    [[nodiscard]] ui::UIPresentationAnchor* shareAnchor() { return &shareAnchor_; }
    // The thumbnail as one shared image while its pixels stay the same, so that presentations
    // made from the same thumbnail compare equal.
    [[nodiscard]] ui::SharedImage sharedThumbnail(const std::string& attachmentID,
                                                  const QImage& image) const;
    // The services built so far.
    [[nodiscard]] int builds() const { return builds_; }

    [[nodiscard]] bool filePickerPresented() const;
    [[nodiscard]] bool photoPickerPresented() const;
    [[nodiscard]] QStringList fileNameFilters() const;
    [[nodiscard]] QUrl picturesFolder() const;
    [[nodiscard]] static QUrl filesFolder();

    // Builds the services and follows the scene phase.
    void appear();
    // Abandons what runs and releases the viewer; the services stay until the host goes.
    void disappear();
    // Looks at the identity and the preview items again: the user may have changed.
    void refresh();

    // The file importer ended with `url`; one that is no local file fails the selection.
    Q_INVOKABLE void fileImported(const QUrl& url);
    // The user closed the file importer.
    Q_INVOKABLE void fileImportCancelled();
    // A photo was picked; every pick is a new one.
    Q_INVOKABLE void photoPicked(const QUrl& url);
    // The photo picker closed without a photo.
    Q_INVOKABLE void photoPickerClosed();

Q_SIGNALS:
    // The stores were replaced, or what they show changed.
    void changed();
    void pickersChanged();

private:
    struct Deleter {
        void operator()(QObject* object) const;
    };
    template <class T>
    using Owned = std::unique_ptr<T, Deleter>;

    static QCoro::Task<void> build(QPointer<RootTaskAttachmentServices> self,
                                   runtime::CancellationToken token);
    // Cancels what runs and releases the viewer, keeping the stores.
    void abandon();
    void tearDown();
    void buildPreviewsOnly(const std::shared_ptr<app_composition::TaskAttachmentFileResolving>&);
    void buildFull(const std::shared_ptr<RootAttachmentRuntime>& runtime,
                   std::shared_ptr<app_logic::TaskAppRPC> rpc);
    void follow(app_composition::TaskAttachmentStore& store);
    void follow(app_composition::TaskAttachmentPreviewStore& previews);
    void followScenePhase();
    void setPhase(app_logic::AppLifecyclePhase phase);
    [[nodiscard]] bool background() const {
        return phase_ == app_logic::AppLifecyclePhase::background;
    }
    static QCoro::Task<void> importFile(QPointer<app_composition::TaskAttachmentStore> store,
                                        QUrl url, app_composition::TaskAttachmentContext context);

    std::shared_ptr<app_composition::TaskDetailStore> detail_;
    RootTaskAttachmentInputs inputs_;
    Notices notices_;
    ui::UIPresentationAnchor shareAnchor_;
    // The runtime the viewers were registered with.
    std::shared_ptr<RootAttachmentRuntime> runtime_;
    Owned<app_composition::TaskAttachmentStore> store_;
    std::shared_ptr<app_composition::TaskAttachmentViewerService> viewer_;
    Owned<app_composition::TaskAttachmentPreviewStore> previews_;
    bool appeared_ = false;
    int builds_ = 0;
    RootTaskAttachmentIdentity identity_{};
    std::vector<app_logic::TaskAttachmentPreviewItem> previewItems_;
    app_logic::AppLifecyclePhase phase_ = app_logic::AppLifecyclePhase::active;
    std::optional<runtime::TaskHandle<void>> buildTask_;
    std::optional<runtime::TaskHandle<void>> phaseTask_;
    mutable std::map<std::string, std::pair<qint64, ui::SharedImage>> thumbnails_;
};

}  // namespace quorla::app
