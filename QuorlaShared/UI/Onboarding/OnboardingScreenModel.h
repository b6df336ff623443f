// The onboarding screen behind its view: the page shown and what its two buttons do.
#pragma once

#include <functional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "AppLogic/Onboarding/OnboardingState.h"
#include "UI/Onboarding/OnboardingPage.h"

namespace quorla::ui {

// Main thread only. The host sets `preparation`, `initialPage`, `onStart` and `onLogin` on every
// rebuild; the page starts at the initial page of the first appearance and afterwards moves only
// forwards, by the primary button. While the preparation is loading neither button does anything.
class OnboardingScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root")
    // The raw value of the page shown.
    Q_PROPERTY(QString page READ pageRawValue NOTIFY pageChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit OnboardingScreenModel(QObject* parent = nullptr);

    [[nodiscard]] OnboardingPage page() const { return page_; }
    [[nodiscard]] QString pageRawValue() const;
    [[nodiscard]] bool loading() const;

    void setPreparation(app_logic::OnboardingPreparationState preparation);
    // Counts only until the screen first appears.
    void setInitialPage(OnboardingPage page);
    void setOnStart(std::function<void()> onStart);
    void setOnLogin(std::function<void()> onLogin);

    // The view came on screen: the page no longer follows the initial page.
    Q_INVOKABLE void appeared();
    // On the last page `onStart` (the page kept), else the next page; nothing while loading.
    Q_INVOKABLE void primary();
    // `onLogin`, unless loading.
    Q_INVOKABLE void login();

Q_SIGNALS:
    void pageChanged();
    void loadingChanged();

private:
    void setPage(OnboardingPage page);

    app_logic::OnboardingPreparationState preparation_ =
        app_logic::OnboardingPreparationState::idle;
    OnboardingPage page_ = OnboardingPage::sharing;
    bool appeared_ = false;
    std::function<void()> onStart_;
    std::function<void()> onLogin_;
};

}  // namespace quorla::ui
