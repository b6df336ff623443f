// What the invitation join screen asks of C++: its content for a state, in a locale.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Workspace/InvitationPreviewStateValue.h"

namespace quorla::ui {

class InvitationJoinRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit InvitationJoinRules(QObject* parent = nullptr);

    // InvitationJoinContent::of as {variant ("loading", "error", "empty" or "form"), message,
    // retryLabel (empty without a retry), workspaceName, invitedBy}, with the screen's own
    // {title, joinLabel, profileHeading}.
    Q_INVOKABLE static QVariantMap content(const quorla::ui::InvitationPreviewStateValue& state,
                                           quorla::l10n::AppLocale locale);
};

}  // namespace quorla::ui
