// The announcements screen behind its view: what it shows for the host's state, in the view's
// locale, and its two actions.
#pragma once

#include <functional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "AppLogic/Announcements/AnnouncementsState.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Announcements/AnnouncementRowsModel.h"

namespace quorla::ui {

// Main thread only. The host sets the state, `onRetry` and `onOpenURL`; the view writes the
// environment's locale. Loading, failed and an empty feed are a state view ("loading", "error",
// "empty"); a feed with announcements is the timeline of `rows`. Nothing here loads, marks as
// read or logs.
class AnnouncementsScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root")
    Q_PROPERTY(
        quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY presentationChanged)
    // "announcements.title" in the locale: the navigation title.
    Q_PROPERTY(QString title READ title NOTIFY presentationChanged)
    // True while the timeline is shown, else the state view's fields below apply.
    Q_PROPERTY(bool showsList READ showsList NOTIFY showsListChanged)
    Q_PROPERTY(QString stateVariant READ stateVariant NOTIFY presentationChanged)
    Q_PROPERTY(QString stateTitle READ stateTitle NOTIFY presentationChanged)
    Q_PROPERTY(QString stateMessage READ stateMessage NOTIFY presentationChanged)
    // {label, disabled} for the failed state's retry, else null.
    Q_PROPERTY(QVariant primaryAction READ primaryAction NOTIFY presentationChanged)
    Q_PROPERTY(quorla::ui::AnnouncementRowsModel* rows READ rows CONSTANT)

public:
    explicit AnnouncementsScreenModel(QObject* parent = nullptr);

    [[nodiscard]] const app_logic::AnnouncementsState& state() const { return state_; }
    void setState(app_logic::AnnouncementsState state);
    void setOnRetry(std::function<void()> onRetry) { onRetry_ = std::move(onRetry); }
    void setOnOpenURL(std::function<void(QUrl)> onOpenURL) { onOpenURL_ = std::move(onOpenURL); }

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool showsList() const;
    [[nodiscard]] QString stateVariant() const;
    [[nodiscard]] QString stateTitle() const;
    [[nodiscard]] QString stateMessage() const;
    [[nodiscard]] QVariant primaryAction() const;
    [[nodiscard]] AnnouncementRowsModel* rows() { return &rows_; }

    // The failed state's retry: `onRetry`, in no other state.
    Q_INVOKABLE void retry();
    // A card's link: `onOpenURL` with it.
    Q_INVOKABLE void openLink(const QUrl& url);

Q_SIGNALS:
    void presentationChanged();
    // Only when it changes: the view makes the list or the state view anew on it.
    void showsListChanged();

private:
    app_logic::AnnouncementsState state_ = app_logic::AnnouncementsLoading{};
    std::function<void()> onRetry_;
    std::function<void(QUrl)> onOpenURL_;
    l10n::AppLocale locale_ = l10n::fallback;
    AnnouncementRowsModel rows_;
};

}  // namespace quorla::ui
