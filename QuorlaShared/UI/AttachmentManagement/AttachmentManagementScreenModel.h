// The attachment management screen's values and its two functions, with the screen's own state:
// the attachment a delete confirmation is about and whether it is shown.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "AppLogic/Attachments/AttachmentManagementLogic.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/AttachmentManagement/AttachmentManagementDateText.h"
#include "UI/AttachmentManagement/AttachmentManagementRowsModel.h"

namespace quorla::ui {

class AppNavigator;

// The host makes one per shown screen, hands it the owner's values as they change and binds
// `locale` to the environment's (AttachmentManagementScreen.qml does). Main thread only. Signals
// fire only on a change.
class AttachmentManagementScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The host makes the attachment management screen's model.")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged)
    Q_PROPERTY(QString usageText READ usageText NOTIFY usageChanged)
    Q_PROPERTY(double usageProgress READ usageProgress NOTIFY usageChanged)
    Q_PROPERTY(bool exceedsLimit READ exceedsLimit NOTIFY usageChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
    Q_PROPERTY(bool deletionPresented READ deletionPresented NOTIFY deletionPresentedChanged)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY localeChanged)
    Q_PROPERTY(QVariantMap identifiers READ identifiers CONSTANT)

public:
    using RequestDelete = std::function<bool(const std::string& attachmentId)>;
    using Delete = std::function<QCoro::Task<void>(std::string attachmentId)>;

    // Dates in the system's zone.
    explicit AttachmentManagementScreenModel(QObject* parent = nullptr);
    ~AttachmentManagementScreenModel() override;

    void setWorkspaceId(std::string workspaceId) { workspaceId_ = std::move(workspaceId); }
    void setItems(std::vector<app_logic::AttachmentManagementItem> items);
    void setUsage(app_logic::AttachmentStorageUsage usage);
    // By attachment identifier; an attachment without one shows its type's symbol.
    void setThumbnails(const std::map<std::string, QImage>& thumbnails);
    void setDeletingId(std::optional<std::string> deletingId);
    // Asked before the confirmation shows; true lets it show.
    void setRequestDelete(RequestDelete requestDelete) {
        requestDelete_ = std::move(requestDelete);
    }
    // Run, unawaited, once the confirmation is confirmed.
    void setDelete(Delete onDelete) { delete_ = std::move(onDelete); }
    // Where a row's link goes: the task's route.
    void setNavigator(AppNavigator* navigator);
    // The zone dates are shown in.
    void setTimeZone(std::string timeZone);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] AttachmentManagementRowsModel* rows() { return &rows_; }
    [[nodiscard]] int rowCount() const { return rows_.rowCount(); }
    [[nodiscard]] QString usageText() const;
    [[nodiscard]] double usageProgress() const { return usage_.progress(); }
    [[nodiscard]] bool exceedsLimit() const { return usage_.exceedsLimit(); }
    [[nodiscard]] bool deleting() const { return deletingId_.has_value(); }
    [[nodiscard]] bool deletionPresented() const { return deletionPresented_; }
    [[nodiscard]] const std::optional<app_logic::AttachmentManagementItem>& pendingDeletion()
        const {
        return pendingDeletion_;
    }
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] static QVariantMap identifiers();

    // A row's delete button or menu item: asks the owner, then shows the confirmation.
    Q_INVOKABLE void requestDeletion(const QString& attachmentId);
    // The confirmation's buttons; either closes it.
    Q_INVOKABLE void confirmDeletion();
    Q_INVOKABLE void cancelDeletion();
    // A row's link: the task holding the attachment, in this workspace.
    Q_INVOKABLE void openRow(const QString& attachmentId);

Q_SIGNALS:
    void localeChanged();
    void rowCountChanged();
    void usageChanged();
    void deletingChanged();
    void deletionPresentedChanged();

private:
    [[nodiscard]] const app_logic::AttachmentManagementItem* item(const std::string& id) const;
    void rebuildRows();
    void setDeletionPresented(bool presented);

    std::string workspaceId_;
    std::vector<app_logic::AttachmentManagementItem> items_;
    app_logic::AttachmentStorageUsage usage_;
    // Each picture wrapped once, so rows keep equal images while the owner's stay the same.
    std::map<std::string, SharedImage> thumbnails_;
    std::optional<std::string> deletingId_;
    RequestDelete requestDelete_;
    Delete delete_;
    QPointer<AppNavigator> navigator_;
    std::string timeZone_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    AttachmentManagementDateText dates_;
    std::optional<app_logic::AttachmentManagementItem> pendingDeletion_;
    bool deletionPresented_ = false;
    AttachmentManagementRowsModel rows_;
};

}  // namespace quorla::ui
