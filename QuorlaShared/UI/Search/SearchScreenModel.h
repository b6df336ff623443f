// The search screen's view of its search model: the query, which area shows, the results, and the
// screen's showing and hiding as the model's start and stop.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "AppLogic/TaskList/SearchModel.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Search/SearchResultsModel.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {

// QML makes one per screen: `SearchScreenModel { store: ...; locale: Env.appLocale; theme:
// Env.theme; shown: ... }`. `store` is an object that also implements app_logic::SearchModel and
// signals `stateChanged()`; the first one set serves for the screen's life. Main thread only.
class SearchScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(quorla::ui::ThemeValue theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY stateChanged)
    Q_PROPERTY(QString resultKind READ resultKind NOTIFY stateChanged)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY stateChanged)
    Q_PROPERTY(bool moreToShow READ moreToShow NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel* results READ results CONSTANT)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY localeChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY localeChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue inputConfiguration READ
                   inputConfiguration NOTIFY inputConfigurationChanged)

public:
    explicit SearchScreenModel(QObject* parent = nullptr);
    // A screen destroyed while shown stops its search.
    ~SearchScreenModel() override;

    [[nodiscard]] QObject* store() const { return storeObject_; }
    // Takes the first object that implements the model; later ones are ignored.
    void setStore(QObject* store);
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] const ThemeValue& theme() const { return theme_; }
    void setTheme(const ThemeValue& theme);
    // True starts the search, false stops it; each only on a change.
    [[nodiscard]] bool shown() const { return shown_; }
    void setShown(bool shown);

    [[nodiscard]] QString query() const;
    // Every edit goes to the model as it is: nothing trimmed, delayed or refused.
    void setQuery(const QString& query);
    // "loading", "error" or "ready".
    [[nodiscard]] QString resultKind() const;
    [[nodiscard]] int resultCount() const { return results_.rowCount(); }
    [[nodiscard]] QAbstractItemModel* results() { return &results_; }
    [[nodiscard]] bool moreToShow() const { return model_ != nullptr && model_->moreToShow(); }
    [[nodiscard]] QVariantMap texts() const;
    // Only Arabic lays the screen out right to left.
    [[nodiscard]] bool rightToLeft() const { return locale_ == l10n::AppLocale::ar; }
    [[nodiscard]] uikit_text::TextInputConfigurationValue inputConfiguration() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void retry();
    // The list calls it when it nears the end of the results shown.
    Q_INVOKABLE void showMore();

Q_SIGNALS:
    void storeChanged();
    void localeChanged();
    void themeChanged();
    void shownChanged();
    void stateChanged();
    void inputConfigurationChanged();

private Q_SLOTS:
    void storeStateChanged();

private:
    QPointer<QObject> storeObject_;
    app_logic::SearchModel* model_ = nullptr;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    ThemeValue theme_;
    bool shown_ = false;
    SearchResultsModel results_;
};

}  // namespace quorla::ui
