/*
 * Gives QML a search screen's texts, input settings and result rows, and passes the screen's
 * actions to a store object held behind two pointers, one as a QObject and one as the search model
 * it also implements. A state change in the store arrives at storeStateChanged(), which refills
 * the result rows and then tells QML to read the query, kind and count again. Store and shown may
 * be set in either order: whichever comes second starts the search.
 */
#include "UI/Search/SearchScreenModel.h"

#include <variant>

#include <QMetaMethod>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui {

namespace search = l10n::AppShell::Search;

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

SearchScreenModel::SearchScreenModel(QObject* parent) : QObject(parent) {}

SearchScreenModel::~SearchScreenModel() {
    if (shown_ && storeObject_ != nullptr) {
        model_->stop();
    }
}

void SearchScreenModel::setStore(QObject* store) {
    // The property hands over a plain QObject, so this cast finds the search model in the same
    // object; null or an object without that interface leaves the screen as it was.
    auto* model = dynamic_cast<app_logic::SearchModel*>(store);
    if (storeObject_ != nullptr || model == nullptr) {
        return;
    }
    storeObject_ = store;
    model_ = model;
    // The signal is looked up by name because the static type here is QObject, which does not
    // declare it. An absent signal gives -1 and no connection, and then only the state read below
    // is taken over.
    const int signal = store->metaObject()->indexOfSignal("stateChanged()");
    const int slot = metaObject()->indexOfSlot("storeStateChanged()");
    if (signal >= 0) {
        connect(store, store->metaObject()->method(signal), this, metaObject()->method(slot));
    }
    // The current state is copied before QML hears of the store, since the signal reports only
    // later changes. If shown was set first, its start() found no store, so the search starts here
    // instead.
    storeStateChanged();
    Q_EMIT storeChanged();
    if (shown_) {
        model_->start();
    }
}

void SearchScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // The rows take the new locale before the signals go out, so QML reading on localeChanged
    // finds both in the same language.
    results_.setLocale(locale);
    Q_EMIT localeChanged();
    Q_EMIT inputConfigurationChanged();
}

void SearchScreenModel::setTheme(const ThemeValue& theme) {
    if (theme == theme_) {
        return;
    }
    theme_ = theme;
    Q_EMIT themeChanged();
    Q_EMIT inputConfigurationChanged();
}

void SearchScreenModel::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    Q_EMIT shownChanged();
    if (shown) {
        start();
    } else {
        stop();
    }
}

QString SearchScreenModel::query() const {
    return model_ == nullptr ? QString() : text(model_->query());
}

void SearchScreenModel::setQuery(const QString& query) {
    if (model_ != nullptr) {
        // Nothing is emitted here; QML learns of the new query through the store's stateChanged.
        model_->setQuery(query.toStdString());
    }
}

QString SearchScreenModel::resultKind() const {
    if (model_ == nullptr) {
        return QStringLiteral("loading");
    }
    const auto& result = model_->result().value;
    if (std::holds_alternative<app_logic::TaskSearchResultState::Error>(result)) {
        return QStringLiteral("error");
    }
    if (std::holds_alternative<app_logic::TaskSearchResultState::Ready>(result)) {
        return QStringLiteral("ready");
    }
    return QStringLiteral("loading");
}

QVariantMap SearchScreenModel::texts() const {
    return {
        {QStringLiteral("title"), text(l10n::AppShell::Route::search(locale_))},
        {QStringLiteral("loadingTitle"), text(search::loadingTitle(locale_))},
        {QStringLiteral("loadingMessage"), text(search::loadingMessage(locale_))},
        {QStringLiteral("emptyTitle"), text(search::emptyTitle(locale_))},
        {QStringLiteral("emptyMessage"), text(search::emptyMessage(locale_))},
        {QStringLiteral("errorTitle"), text(search::errorTitle(locale_))},
        {QStringLiteral("errorMessage"), text(search::errorMessage(locale_))},
        {QStringLiteral("retryLabel"), text(search::retryLabel(locale_))},
    };
}

// Built afresh on each read. Locale and theme are its only varying inputs, so their two setters
// emit inputConfigurationChanged; a further input would need to do so too.
uikit_text::TextInputConfigurationValue SearchScreenModel::inputConfiguration() const {
    uikit_text::TextInputConfiguration configuration;
    configuration.placeholder = search::placeholder(locale_);
    configuration.accessibilityIdentifier = AppShellIdentifiers::searchInput;
    configuration.accessibilityLabel = search::label(locale_);
    configuration.maxLength = std::nullopt;
    configuration.returnKeyType = uikit_text::TextInputReturnKeyType::search;
    configuration.resignsFirstResponderOnSubmit = false;
    configuration.autocapitalizationType = uikit_text::TextInputAutocapitalization::sentences;
    configuration.autocorrectionType = uikit_text::TextInputAutocorrection::no;
    configuration.keyboardType = uikit_text::TextInputKeyboard::default_board;
    configuration.isEnabled = true;
    configuration.typography = design_tokens::Typography::body;
    configuration.relativeTo = uikit_text::TextInputFontStyle::callout;
    configuration.colors = theme_.theme().colors;
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

void SearchScreenModel::start() {
    // The QPointer is tested because it turns null when the store is destroyed, while model_ keeps
    // its old value.
    if (storeObject_ != nullptr) {
        model_->start();
    }
}

void SearchScreenModel::stop() {
    if (storeObject_ != nullptr) {
        model_->stop();
    }
}

void SearchScreenModel::retry() {
    if (storeObject_ != nullptr) {
        model_->retry();
    }
}

void SearchScreenModel::showMore() {
    if (storeObject_ != nullptr) {
        model_->showMore();
    }
}

void SearchScreenModel::storeStateChanged() {
    const auto* ready =
        std::get_if<app_logic::TaskSearchResultState::Ready>(&model_->result().value);
    // Loading and error pass an empty list, so earlier rows go and resultCount drops to 0. The
    // rows change before stateChanged, so that count is current when QML reads it.
    results_.setResults(ready == nullptr ? std::vector<app_logic::TaskSearchResult>{}
                                         : ready->results);
    Q_EMIT stateChanged();
}

}  // namespace quorla::ui
