// Product analytics at the window's root: started once per appearance, and the consent prompt
// whenever the analytics store asks for it, the answer stored through the store.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>

#include "L10n/Runtime/AppLocale.h"
#include "Runtime/TaskHandle.h"
#include "UI/Environment/AsyncChoice.h"

namespace quorla::app_composition {
class ProductAnalyticsStore;
}

namespace quorla::ui {
class NoticeStore;
class SettingsDataStore;
}  // namespace quorla::ui

namespace quorla::app {

// Main thread only; the stores outlive it. An answer stored refreshes the data settings' copy of
// the consent; one that fails is an error notice worded in `noticeLocale()` of that moment, and
// the data settings are left as they are.
class RootProductAnalyticsHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root runtime")
    Q_PROPERTY(bool presented READ presented WRITE setPresented NOTIFY presentedChanged)
    Q_PROPERTY(quorla::ui::AsyncChoice choose READ choose CONSTANT)

public:
    struct Inputs {
        std::shared_ptr<app_composition::ProductAnalyticsStore> analytics;
        ui::SettingsDataStore* settingsData = nullptr;
        ui::NoticeStore* notices = nullptr;
        std::function<l10n::AppLocale()> noticeLocale;
    };

    explicit RootProductAnalyticsHost(Inputs inputs, QObject* parent = nullptr);
    ~RootProductAnalyticsHost() override;

    // The store's prompt flag, written back when the prompt closes.
    [[nodiscard]] bool presented() const;
    void setPresented(bool presented);
    [[nodiscard]] ui::AsyncChoice choose() const { return choose_; }

    // Starts the store's initialisation, whose outcome is ignored; once per appearance.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // The user's answer: true allows.
    QCoro::Task<void> answer(bool allowed);

Q_SIGNALS:
    void presentedChanged();

private:
    Inputs inputs_;
    ui::AsyncChoice choose_;
    std::optional<runtime::TaskHandle<void>> initialization_;
};

}  // namespace quorla::app
