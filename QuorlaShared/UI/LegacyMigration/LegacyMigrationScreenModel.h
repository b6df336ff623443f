// The legacy-migration screen behind its view: the error view or the form's sections, the error
// notice of a failed later step, and the member selection of one group.
#pragma once

#include <functional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/LegacyMigration/LegacyMigrationMembersModel.h"
#include "UI/LegacyMigration/LegacyMigrationPresentation.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::ui {

// Main thread only. The host sets the state on every change, the notices and the six actions;
// the view binds the locale. The presentation is made again on every change of either.
//
// `sections` are the form's sections in order, each a map with "kind" and its fields:
// "notice" (text, secondary), "pending" (id, heading, headerIdentifier, members, shareLabel,
// shareIdentifier, footer), "close" (label, identifier), "intro" (text), "noGroups" (text),
// "group" (id, legacyGroupId, label, description, warning, selected, disabled, identifier,
// canSelectMembers, selectMembersLabel, selectMembersIdentifier), "actions" (primaryLabel,
// primaryDisabled, primaryIdentifier, retryable, retryLabel, retryDisabled, retryIdentifier),
// "details" (notice, secondary, migrationIdentifier; an empty text is not shown) and "contact"
// (label, disabled, identifier). Once the screen has appeared, the state it shows and each
// different one after it is looked at: `failed` or `rejected` with a loaded state posts the
// error notice "app-shell-support-notice" for 4 s.
class LegacyMigrationScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root")
    Q_PROPERTY(
        quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY presentationChanged)
    // "Migrate from the old app".
    Q_PROPERTY(QString title READ title NOTIFY presentationChanged)
    // `missingGrant`, or `failed` or `rejected` without a loaded state.
    Q_PROPERTY(bool showsErrorView READ showsErrorView NOTIFY presentationChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY presentationChanged)
    Q_PROPERTY(bool retryable READ retryable NOTIFY presentationChanged)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY presentationChanged)
    Q_PROPERTY(QString contactLabel READ contactLabel NOTIFY presentationChanged)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY presentationChanged)
    Q_PROPERTY(quorla::ui::LegacyMigrationMembersModel* members READ members CONSTANT)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices NOTIFY noticesChanged)

public:
    explicit LegacyMigrationScreenModel(QObject* parent = nullptr);

    [[nodiscard]] const app_logic::LegacyMigrationControllerState& state() const { return state_; }
    void setState(app_logic::LegacyMigrationControllerState state);
    [[nodiscard]] NoticeStore* notices() const { return notices_; }
    void setNotices(NoticeStore* notices);
    void setOnToggleGroup(std::function<void(const std::string&)> action);
    // Takes the group's identifier, then the member's key.
    void setOnToggleMember(std::function<void(const std::string&, const std::string&)> action);
    void setOnPrimary(std::function<void()> action);
    void setOnRetry(std::function<void()> action);
    void setOnContact(std::function<void()> action);
    void setOnClose(std::function<void()> action);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] const LegacyMigrationPresentation& presentation() const { return presentation_; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool showsErrorView() const;
    [[nodiscard]] QString notice() const;
    [[nodiscard]] bool retryable() const { return presentation_.retryable; }
    [[nodiscard]] QString retryLabel() const;
    [[nodiscard]] QString contactLabel() const;
    [[nodiscard]] QVariantList sections() const { return sections_; }
    [[nodiscard]] LegacyMigrationMembersModel* members() { return &members_; }

    // The screen came on screen: its state is looked at once.
    Q_INVOKABLE void appeared();
    // Every flip of a group's switch, whichever way: the controller decides.
    Q_INVOKABLE void toggleGroup(const QString& legacyGroupId);
    // The members screen is about to show this group.
    Q_INVOKABLE void openMembers(const QString& legacyGroupId);
    // Only while shown and enabled.
    Q_INVOKABLE void primary();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void contact();
    Q_INVOKABLE void close();
    // Puts the share text of the pending group `id` on the clipboard as plain text: the desktop
    // has no share picker. An unknown id changes nothing.
    Q_INVOKABLE void share(qint64 id) const;

Q_SIGNALS:
    void presentationChanged();
    void noticesChanged();

private:
    void rebuild();
    void reactToState();
    [[nodiscard]] QVariantList makeSections() const;

    app_logic::LegacyMigrationControllerState state_;
    QPointer<NoticeStore> notices_;
    std::function<void(const std::string&)> onToggleGroup_;
    std::function<void(const std::string&, const std::string&)> onToggleMember_;
    std::function<void()> onPrimary_;
    std::function<void()> onRetry_;
    std::function<void()> onContact_;
    std::function<void()> onClose_;
    l10n::AppLocale locale_ = l10n::fallback;
    LegacyMigrationPresentation presentation_;
    QVariantList sections_;
    LegacyMigrationMembersModel members_;
    bool shown_ = false;
};

}  // namespace quorla::ui
