// The support form of one support route: the route resolved as the form submits it, and the form's
// store over a client that builds a new server client for each submission.
#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "AppLogic/Navigation/Route.h"
#include "AppLogic/Support/SupportRequestDraft.h"
#include "Quorla/Root/Settings/RootSupportRequestClient.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Support/SupportRequestStore.h"

namespace quorla::app {

// Main thread only; the store lives as long as the content. Operation identifiers are new
// upper-case UUIDs.
class RootSupportHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root destinations for a support route")
    Q_PROPERTY(quorla::ui::SupportRequestStore* store READ store CONSTANT)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices CONSTANT)
    Q_PROPERTY(quorla::ui::AppNavigator* navigator READ navigator CONSTANT)
    // Raw values of the resolved route ("SETTINGS", "PROBLEM").
    Q_PROPERTY(QString source READ source CONSTANT)
    Q_PROPERTY(QString kind READ kind CONSTANT)
    // A string, or undefined for none.
    Q_PROPERTY(QVariant contextReference READ contextReference CONSTANT)

public:
    RootSupportHost(const app_logic::SupportRoute& route, ui::NoticeStore* notices,
                    ui::AppNavigator* navigator, RootSupportRequestClient::MakeClient makeClient,
                    QObject* parent = nullptr);
    ~RootSupportHost() override;

    [[nodiscard]] ui::SupportRequestStore* store() const { return store_.get(); }
    [[nodiscard]] ui::NoticeStore* notices() const { return notices_; }
    [[nodiscard]] ui::AppNavigator* navigator() const { return navigator_; }
    [[nodiscard]] const app_logic::SupportRequestDraft& resolved() const { return resolved_; }
    [[nodiscard]] QString source() const;
    [[nodiscard]] QString kind() const;
    [[nodiscard]] QVariant contextReference() const;

private:
    app_logic::SupportRequestDraft resolved_;
    QPointer<ui::NoticeStore> notices_;
    QPointer<ui::AppNavigator> navigator_;
    std::unique_ptr<ui::SupportRequestStore> store_;
};

}  // namespace quorla::app
