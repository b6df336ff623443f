// The member selection screen of one legacy group behind its view.
#pragma once

#include <functional>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "AppLogic/LegacyMigration/LegacyMigrationControllerState.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/LegacyMigration/LegacyMigrationMemberRowsModel.h"
#include "UI/LegacyMigration/LegacyMigrationMembersContent.h"

namespace quorla::ui {

// Main thread only. The host sets the state on every change, the group's identifier and the
// member action; the view binds the locale. The content follows all three; the model never
// changes the selection itself.
class LegacyMigrationMembersModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY contentChanged)
    // "Members to move" and the intro.
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY contentChanged)
    Q_PROPERTY(bool groupFound READ groupFound NOTIFY contentChanged)
    // Empty for none.
    Q_PROPERTY(QString limitExceeded READ limitExceeded NOTIFY contentChanged)
    Q_PROPERTY(quorla::ui::LegacyMigrationMemberRowsModel* rows READ rows CONSTANT)

public:
    explicit LegacyMigrationMembersModel(QObject* parent = nullptr);

    void setState(app_logic::LegacyMigrationControllerState state);
    [[nodiscard]] const std::string& legacyGroupId() const { return legacyGroupId_; }
    void setLegacyGroupId(std::string legacyGroupId);
    // Takes the member's key.
    void setOnToggleMember(std::function<void(const std::string&)> action);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] const LegacyMigrationMembersContent& content() const { return content_; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString intro() const;
    [[nodiscard]] bool groupFound() const { return content_.groupFound; }
    [[nodiscard]] QString limitExceeded() const;
    [[nodiscard]] LegacyMigrationMemberRowsModel* rows() { return &rows_; }

    // The row at `index` was tapped: its key goes to the action unless the row is disabled.
    Q_INVOKABLE void toggle(int index);

Q_SIGNALS:
    void contentChanged();

private:
    void rebuild();

    app_logic::LegacyMigrationControllerState state_;
    std::string legacyGroupId_;
    std::function<void(const std::string&)> onToggleMember_;
    l10n::AppLocale locale_ = l10n::fallback;
    LegacyMigrationMembersContent content_;
    LegacyMigrationMemberRowsModel rows_;
};

}  // namespace quorla::ui
