// The notices of a workspace sharing store, made visible: each new one as an error notice in the
// window's store, or, when the store asks for a linked account, the link-account prompt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Environment/Translation.h"

namespace quorla::app_composition {
class WorkspaceSharingStore;
}

namespace quorla::ui {
class NoticeStore;
}

namespace quorla::app {

// Main thread only; the notice store outlives it. Each (store, notice id) pair is handled once,
// however often it is seen; another store, or none, closes a prompt the last one opened.
class RootWorkspaceFeedback final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the workspace host")
    Q_PROPERTY(bool linkAccountConfirmation READ linkAccountConfirmation NOTIFY changed)
    Q_PROPERTY(quorla::ui::Translation linkMessage READ linkMessage CONSTANT)

public:
    struct Inputs {
        ui::NoticeStore* notices = nullptr;
        // The user accepted the prompt.
        std::function<void()> onLink;
        std::function<l10n::AppLocale()> locale;
    };

    explicit RootWorkspaceFeedback(Inputs inputs, QObject* parent = nullptr);

    // Follows `store`'s notices from now on; its current one is handled at once.
    void setStore(const std::shared_ptr<app_composition::WorkspaceSharingStore>& store);
    [[nodiscard]] bool linkAccountConfirmation() const { return linkAccountConfirmation_; }
    [[nodiscard]] ui::Translation linkMessage() const;

    // The prompt's presentation, written by the prompt.
    Q_INVOKABLE void writeLinkAccountConfirmation(bool presented);
    Q_INVOKABLE void link() const;

Q_SIGNALS:
    void changed();

private:
    struct Identity {
        std::weak_ptr<app_composition::WorkspaceSharingStore> store;
        bool hasStore = false;
        std::optional<std::int64_t> noticeId;
    };

    void handleNotice();
    void setLinkAccountConfirmation(bool presented);
    [[nodiscard]] static bool namesStore(const Identity& identity,
                                         const app_composition::WorkspaceSharingStore* store);

    Inputs inputs_;
    std::weak_ptr<app_composition::WorkspaceSharingStore> store_;
    QMetaObject::Connection noticeConnection_;
    std::optional<Identity> received_;
    bool linkAccountConfirmation_ = false;
};

}  // namespace quorla::app
