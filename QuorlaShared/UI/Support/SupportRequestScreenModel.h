// The support form over its store: the kind's texts, the counter and error lines, the inputs'
// configurations, the failure notices and the form's actions.
#pragma once

#include <optional>
#include <string>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "AppLogic/Support/SupportRequestDraft.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {

class AppNavigator;
class NoticeStore;
class SupportRequestStore;

// The host sets the store, the notices, the navigator and the route's source and kind (raw
// values) and reference; the source and the reference are kept only as the route's resolution
// makes them, so a reference survives only for the legacy migration with 1...128 scalars. An
// unknown kind is `feedback`, whose address is optional. While shown (between `appeared` and
// `disappeared`) every change of the store's state with a failure text posts it as a notice.
class SupportRequestScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("UI/Navigation/AppNavigator.h")
    Q_MOC_INCLUDE("UI/Notices/NoticeStore.h")
    Q_MOC_INCLUDE("UI/Support/SupportRequestStore.h")
    Q_PROPERTY(quorla::ui::SupportRequestStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices WRITE setNotices NOTIFY noticesChanged)
    Q_PROPERTY(quorla::ui::AppNavigator* navigator READ navigator WRITE setNavigator NOTIFY
                   navigatorChanged)
    Q_PROPERTY(QString source READ sourceRawValue WRITE setSourceRawValue NOTIFY routeChanged)
    Q_PROPERTY(QString kind READ kindRawValue WRITE setKindRawValue NOTIFY routeChanged)
    // A string, or undefined for none.
    Q_PROPERTY(QVariant contextReference READ contextReferenceValue WRITE setContextReferenceValue
                   NOTIFY routeChanged)
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY textsChanged)
    Q_PROPERTY(quorla::ui::ThemeValue theme READ theme WRITE setTheme NOTIFY formChanged)
    Q_PROPERTY(bool messageFocused READ messageFocused WRITE setMessageFocused NOTIFY
                   messageFocusedChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString messageLabel READ messageLabel NOTIFY textsChanged)
    Q_PROPERTY(QString emailLabel READ emailLabel NOTIFY textsChanged)
    Q_PROPERTY(QString emailFooter READ emailFooter NOTIFY textsChanged)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY textsChanged)
    Q_PROPERTY(QString successTitle READ successTitle NOTIFY textsChanged)
    Q_PROPERTY(QString successMessage READ successMessage NOTIFY textsChanged)
    Q_PROPERTY(QString doneLabel READ doneLabel NOTIFY textsChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY formChanged)
    Q_PROPERTY(bool messageErrorShown READ messageErrorShown NOTIFY formChanged)
    Q_PROPERTY(QString messageErrorText READ messageErrorText NOTIFY formChanged)
    Q_PROPERTY(bool emailErrorShown READ emailErrorShown NOTIFY formChanged)
    Q_PROPERTY(QString emailErrorText READ emailErrorText NOTIFY formChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY formChanged)
    Q_PROPERTY(bool succeeded READ succeeded NOTIFY formChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue messageConfiguration READ
                   messageConfiguration NOTIFY formChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue emailConfiguration READ
                   emailConfiguration NOTIFY formChanged)

public:
    explicit SupportRequestScreenModel(QObject* parent = nullptr);

    [[nodiscard]] SupportRequestStore* store() const { return store_; }
    void setStore(SupportRequestStore* store);
    [[nodiscard]] NoticeStore* notices() const { return notices_; }
    void setNotices(NoticeStore* notices);
    [[nodiscard]] AppNavigator* navigator() const { return navigator_; }
    void setNavigator(AppNavigator* navigator);
    [[nodiscard]] QString sourceRawValue() const;
    void setSourceRawValue(const QString& source);
    [[nodiscard]] QString kindRawValue() const;
    void setKindRawValue(const QString& kind);
    [[nodiscard]] QVariant contextReferenceValue() const;
    void setContextReferenceValue(const QVariant& reference);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] const ThemeValue& theme() const { return theme_; }
    void setTheme(const ThemeValue& theme);
    [[nodiscard]] bool messageFocused() const { return messageFocused_; }
    void setMessageFocused(bool focused);

    // The route as kept: what the store's submit is given.
    [[nodiscard]] app_logic::SupportRequestSource source() const { return route_.source; }
    [[nodiscard]] app_logic::SupportRequestKind kind() const { return route_.kind; }
    [[nodiscard]] const std::optional<std::string>& contextReference() const {
        return route_.contextReference;
    }

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString messageLabel() const;
    [[nodiscard]] QString emailLabel() const;
    [[nodiscard]] QString emailFooter() const;
    [[nodiscard]] QString sendLabel() const;
    [[nodiscard]] QString successTitle() const;
    [[nodiscard]] QString successMessage() const;
    [[nodiscard]] QString doneLabel() const;
    // The message's scalars as typed, blanks included, over the limit.
    [[nodiscard]] QString counterText() const;
    [[nodiscard]] bool messageErrorShown() const;
    // Too long when the trimmed message holds anything, else required: the message decides, not
    // the error's reason.
    [[nodiscard]] QString messageErrorText() const;
    [[nodiscard]] bool emailErrorShown() const;
    [[nodiscard]] QString emailErrorText() const;
    [[nodiscard]] bool submitting() const;
    [[nodiscard]] bool succeeded() const;
    [[nodiscard]] uikit_text::TextInputConfigurationValue messageConfiguration() const;
    [[nodiscard]] uikit_text::TextInputConfigurationValue emailConfiguration() const;

    // Starts the store's submit of the kept route and returns at once.
    Q_INVOKABLE void send();
    // Focuses the message unless the form succeeded, and posts the state's failure text.
    Q_INVOKABLE void appeared();
    // Drops a running submission's answer.
    Q_INVOKABLE void disappeared();
    // The screen's route is the last of the navigator's path: the path without it.
    Q_INVOKABLE void done();

Q_SIGNALS:
    void storeChanged();
    void noticesChanged();
    void navigatorChanged();
    void routeChanged();
    void textsChanged();
    void formChanged();
    void messageFocusedChanged();

private:
    void resolveRoute();
    void postFailureNotice();

    QPointer<SupportRequestStore> store_;
    QPointer<NoticeStore> notices_;
    QPointer<AppNavigator> navigator_;
    std::optional<std::string> givenSource_;
    std::optional<std::string> givenReference_;
    app_logic::SupportRequestDraft route_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    ThemeValue theme_;
    bool messageFocused_ = false;
    bool shown_ = false;
};

}  // namespace quorla::ui
