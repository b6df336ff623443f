/*
 * Presents the support form over a store that holds the typed text, the field errors and the
 * submission state. Route inputs are resolved again on every change; the result picks the wording
 * and is what send passes on. Texts and form values are computed on each read, so a setter or
 * store signal must emit the notifying signal of the properties it feeds: textsChanged for
 * wording, formChanged for the counter, errors and input configurations. Failures take another
 * way, as notices, and only from appeared until disappeared.
 */
#include "UI/Support/SupportRequestScreenModel.h"

#include <cstdint>
#include <utility>
#include <variant>

#include "AppLogic/Support/SupportRequestLimits.h"
#include "AppLogic/Support/SupportRequestValidation.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/Support/SupportCatalog.h"
#include "Runtime/TaskHandle.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Navigation/RouteLists.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Support/SupportRequestStore.h"

namespace quorla::ui {
namespace {

namespace supportTexts = l10n::Support;
using app_logic::SupportRequestClientError;
using app_logic::SupportRequestKind;
using app_logic::SupportRequestValidation::characterCount;

constexpr double kNoticeMilliseconds = 4000;
constexpr const char* kNoticeIdentifier = "app-shell-support-notice";

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString rawText(std::string_view raw) {
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// an error is added. The two cases that only break share the general text after the switch, which
// also keeps the function returning for any other value.
std::string failureText(SupportRequestClientError error, l10n::AppLocale locale) {
    switch (error) {
        case SupportRequestClientError::configuration:
            return supportTexts::failedConfiguration(locale);
        case SupportRequestClientError::network:
            return supportTexts::failedNetwork(locale);
        case SupportRequestClientError::unauthenticated:
            return supportTexts::failedUnauthenticated(locale);
        case SupportRequestClientError::unavailable:
            return supportTexts::failedUnavailable(locale);
        case SupportRequestClientError::unexpected:
        case SupportRequestClientError::rpcNoticeHandled:
            break;
    }
    return supportTexts::failedUnexpected(locale);
}

}  // namespace

SupportRequestScreenModel::SupportRequestScreenModel(QObject* parent) : QObject(parent) {
    resolveRoute();
}

void SupportRequestScreenModel::setStore(SupportRequestStore* store) {
    if (store == store_) {
        return;
    }
    if (store_) {
        // Without this the former store would go on refreshing the form and posting its failures
        // here.
        disconnect(store_, nullptr, this, nullptr);
    }
    store_ = store;
    if (store_) {
        for (const auto signal :
             {&SupportRequestStore::messageChanged, &SupportRequestStore::emailChanged,
              &SupportRequestStore::messageErrorChanged, &SupportRequestStore::emailErrorChanged}) {
            connect(store_, signal, this, &SupportRequestScreenModel::formChanged);
        }
        // The form refreshes first, then the notice is posted. Passing this as the context ends
        // the connection when the model is destroyed. Connecting posts nothing for a failure the
        // store already holds; that waits for the next state change or for appeared.
        connect(store_, &SupportRequestStore::stateChanged, this, [this] {
            Q_EMIT formChanged();
            if (shown_) {
                postFailureNotice();
            }
        });
    }
    Q_EMIT storeChanged();
    Q_EMIT formChanged();
}

void SupportRequestScreenModel::setNotices(NoticeStore* notices) {
    if (notices != notices_) {
        notices_ = notices;
        Q_EMIT noticesChanged();
    }
}

void SupportRequestScreenModel::setNavigator(AppNavigator* navigator) {
    if (navigator != navigator_) {
        navigator_ = navigator;
        Q_EMIT navigatorChanged();
    }
}

QString SupportRequestScreenModel::sourceRawValue() const {
    return rawText(domain::toRawValue(route_.source));
}

void SupportRequestScreenModel::setSourceRawValue(const QString& source) {
    // The raw text is kept beside the resolved route so that the setters can arrive in any order.
    // If a reference set first is dropped for want of a fitting source, givenReference_ still
    // holds it, and setting that source later resolves it again.
    givenSource_ = source.toStdString();
    resolveRoute();
}

QString SupportRequestScreenModel::kindRawValue() const {
    return rawText(domain::toRawValue(route_.kind));
}

void SupportRequestScreenModel::setKindRawValue(const QString& kind) {
    // Unlike the source and the reference, the kind keeps no raw copy: an unknown word becomes
    // feedback here and the word itself is lost.
    route_.kind = domain::fromRawValue<SupportRequestKind>(kind.toStdString())
                      .value_or(SupportRequestKind::feedback);
    resolveRoute();
}

QVariant SupportRequestScreenModel::contextReferenceValue() const {
    return route_.contextReference ? QVariant(qs(*route_.contextReference)) : QVariant();
}

void SupportRequestScreenModel::setContextReferenceValue(const QVariant& reference) {
    // QML's undefined arrives as an invalid variant and its null as a null one; both mean no
    // reference.
    givenReference_ = reference.isValid() && !reference.isNull()
                          ? std::optional<std::string>(reference.toString().toStdString())
                          : std::nullopt;
    resolveRoute();
}

void SupportRequestScreenModel::resolveRoute() {
    // The old kind is read as an argument before the assignment replaces the whole draft. All
    // three signals follow without a comparison, since the kind also steers the titles, the labels
    // and the message placeholder.
    route_ = app_logic::SupportRequestValidation::resolveRoute(givenSource_, route_.kind,
                                                               givenReference_);
    Q_EMIT routeChanged();
    Q_EMIT textsChanged();
    Q_EMIT formChanged();
}

void SupportRequestScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale != locale_) {
        locale_ = locale;
        Q_EMIT textsChanged();
        // The counter, the error lines and the configurations are worded by locale too, and they
        // notify through formChanged.
        Q_EMIT formChanged();
    }
}

void SupportRequestScreenModel::setTheme(const ThemeValue& theme) {
    if (!(theme == theme_)) {
        theme_ = theme;
        Q_EMIT formChanged();
    }
}

void SupportRequestScreenModel::setMessageFocused(bool focused) {
    if (focused != messageFocused_) {
        messageFocused_ = focused;
        Q_EMIT messageFocusedChanged();
    }
}

QString SupportRequestScreenModel::title() const {
    // Here and in the other texts that vary by kind, anything but problem gets the feedback
    // wording.
    return qs(kind() == SupportRequestKind::problem ? supportTexts::problemScreenTitle(locale_)
                                                    : supportTexts::feedbackScreenTitle(locale_));
}

QString SupportRequestScreenModel::messageLabel() const {
    return qs(supportTexts::messageLabel(locale_));
}

QString SupportRequestScreenModel::emailLabel() const {
    return qs(kind() == SupportRequestKind::problem ? supportTexts::problemEmailLabel(locale_)
                                                    : supportTexts::feedbackEmailLabel(locale_));
}

QString SupportRequestScreenModel::emailFooter() const {
    return qs(kind() == SupportRequestKind::problem ? supportTexts::problemEmailFooter(locale_)
                                                    : supportTexts::feedbackEmailFooter(locale_));
}

QString SupportRequestScreenModel::sendLabel() const {
    return qs(supportTexts::sendLabel(locale_));
}

QString SupportRequestScreenModel::successTitle() const {
    return qs(supportTexts::successTitle(locale_));
}

QString SupportRequestScreenModel::successMessage() const {
    return qs(kind() == SupportRequestKind::problem
                  ? supportTexts::problemSuccessMessage(locale_)
                  : supportTexts::feedbackSuccessMessage(locale_));
}

QString SupportRequestScreenModel::doneLabel() const {
    return qs(supportTexts::doneLabel(locale_));
}

QString SupportRequestScreenModel::counterText() const {
    // Counts the stored message untrimmed, so "hi " counts as 3. Without a store the counter
    // stands at 0.
    const std::size_t current = store_ ? characterCount(store_->message()) : 0;
    return qs(supportTexts::counter(
        locale_, static_cast<std::int64_t>(current),
        static_cast<std::int64_t>(app_logic::SupportRequestLimits::messageMaxCharacters)));
}

bool SupportRequestScreenModel::messageErrorShown() const {
    return store_ && store_->messageError().has_value();
}

QString SupportRequestScreenModel::messageErrorText() const {
    // This check also proves that store_ is set, which the lines below rely on.
    if (!messageErrorShown()) {
        return {};
    }
    if (app_logic::SupportRequestValidation::trim(store_->message()).empty()) {
        return qs(supportTexts::messageRequired(locale_));
    }
    constexpr auto maximum =
        static_cast<std::int64_t>(app_logic::SupportRequestLimits::messageMaxCharacters);
    return qs(supportTexts::messageTooLong(locale_, maximum, std::nullopt));
}

bool SupportRequestScreenModel::emailErrorShown() const {
    return store_ && store_->emailError().has_value();
}

QString SupportRequestScreenModel::emailErrorText() const {
    if (!emailErrorShown()) {
        return {};
    }
    return qs(store_->emailError()->reason == SupportRequestStore::Error::Reason::emailRequired
                  ? supportTexts::emailRequired(locale_)
                  : supportTexts::emailInvalid(locale_));
}

bool SupportRequestScreenModel::submitting() const {
    return store_ && store_->state().busy();
}

bool SupportRequestScreenModel::succeeded() const {
    return store_ && store_->state() == app_logic::SupportRequestControllerState::succeeded();
}

// Built afresh on each read from the kind, the locale, the theme and the submission state. Each of
// those emits formChanged when it changes, which is what brings a new configuration to the input;
// another value read here must do the same.
uikit_text::TextInputConfigurationValue SupportRequestScreenModel::messageConfiguration() const {
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = kind() == SupportRequestKind::problem
                                    ? supportTexts::problemMessagePlaceholder(locale_)
                                    : supportTexts::feedbackMessagePlaceholder(locale_);
    configuration.accessibilityIdentifier = "app-shell-support-message";
    configuration.accessibilityLabel = supportTexts::messageLabel(locale_);
    configuration.maxLength =
        static_cast<int>(app_logic::SupportRequestLimits::messageMaxCharacters);
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    configuration.resignsFirstResponderOnSubmit = true;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::default_;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.isEnabled = !submitting();
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = theme_.theme().colors;
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

uikit_text::TextInputConfigurationValue SupportRequestScreenModel::emailConfiguration() const {
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = supportTexts::emailPlaceholder(locale_);
    configuration.accessibilityIdentifier = "app-shell-support-email";
    configuration.accessibilityLabel = emailLabel().toStdString();
    configuration.maxLength =
        static_cast<int>(app_logic::SupportRequestLimits::replyToEmailMaxCharacters);
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::default_;
    configuration.resignsFirstResponderOnSubmit = true;
    // Capitals and corrections would alter an address while it is typed.
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::none;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::no;
    configuration.keyboardType = uikit_text::TextInputKeyboard::emailAddress;
    configuration.textContentType = uikit_text::TextInputContentType::emailAddress;
    configuration.isEnabled = !submitting();
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = theme_.theme().colors;
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

// The route is copied when the task is made, so a later change of source, kind or reference does
// not reach this submission. Nothing is returned: field errors come back through the store's error
// signals and the outcome through stateChanged.
void SupportRequestScreenModel::send() {
    if (!store_) {
        return;
    }
    // The store's submit does not touch the store after its await, so a store gone by then
    // is harmless.
    (void)runtime::spawn([store = store_, route = route_]() -> QCoro::Task<void> {
        // Checked again because the store is held weakly and could be destroyed before the task's
        // first step.
        if (store) {
            co_await store->submit(route.source, route.kind, route.contextReference);
        }
    });
}

void SupportRequestScreenModel::appeared() {
    shown_ = true;
    if (!succeeded()) {
        setMessageFocused(true);
    }
    // Covers a failure that was already in the store when the screen came up, for which no further
    // state change would arrive.
    postFailureNotice();
}

void SupportRequestScreenModel::disappeared() {
    // Cleared before the cancel, so that a state change it might cause posts no notice.
    shown_ = false;
    if (store_) {
        store_->cancelPresentation();
    }
}

void SupportRequestScreenModel::done() {
    if (navigator_) {
        // Removes whatever route is last, so call it only while this screen is on top.
        navigator_->setPathValues(RouteLists::withoutLast(navigator_->pathValues()));
    }
}

void SupportRequestScreenModel::postFailureNotice() {
    // feedbackKey must be set only for a Failed state, because std::get throws
    // std::bad_variant_access on another alternative. A Failed state without a key posts nothing.
    if (!store_ || !notices_ || !store_->state().feedbackKey()) {
        return;
    }
    const auto& failed =
        std::get<app_logic::SupportRequestControllerState::Failed>(store_->state().value);
    notices_->show(failureText(failed.error, locale_),
                   l10n::AppShell::Support::dismissLabel(locale_), NoticeTone::error,
                   kNoticeMilliseconds, kNoticeIdentifier);
}

}  // namespace quorla::ui
