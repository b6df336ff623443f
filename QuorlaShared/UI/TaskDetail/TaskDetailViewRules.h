// What the task detail's QML views ask of C++: the composers' rules and the text inputs'
// configurations, the catalog texts the views show themselves, a note's links and when a value row
// stacks.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "UI/Theme/DynamicTypeSize.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::ui {

class TaskDetailViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The return keys of a text input, in the order of uikit_text::TextInputReturnKeyType.
    enum ReturnKeyType { Default, Done, Send, Search, Next, Go };
    Q_ENUM(ReturnKeyType)

    explicit TaskDetailViewRules(QObject* parent = nullptr);

    Q_INVOKABLE static bool canSubmit(const QString& text, bool saving);
    Q_INVOKABLE static bool inlineComposerDisabled(bool inputBlocked, bool saving,
                                                   bool keepsFocusOnSubmit,
                                                   bool allowsInputWhileSaving);
    // An unknown return key is the default one.
    Q_INVOKABLE static quorla::uikit_text::TextInputConfigurationValue inlineComposerConfiguration(
        const QString& label, const QString& placeholder, int returnKeyType,
        const QString& inputIdentifier, int maxLength, bool keepsFocusOnSubmit, bool disabled,
        const quorla::ui::ThemeValue& theme);
    Q_INVOKABLE static quorla::uikit_text::TextInputConfigurationValue commentComposerConfiguration(
        quorla::l10n::AppLocale locale, bool saving, const quorla::ui::ThemeValue& theme);

    // The title and note inputs; an empty `error` is none. A task that is not `editable` shows its
    // texts without letting them be edited.
    Q_INVOKABLE static quorla::uikit_text::TextInputConfigurationValue titleConfiguration(
        quorla::l10n::AppLocale locale, const QString& error, bool editable,
        const quorla::ui::ThemeValue& theme);
    Q_INVOKABLE static quorla::uikit_text::TextInputConfigurationValue noteConfiguration(
        quorla::l10n::AppLocale locale, const QString& error, bool editable,
        const quorla::ui::ThemeValue& theme);

    // The status ring's label: reopening `title` when completed, else completing it.
    Q_INVOKABLE static QString statusLabel(quorla::l10n::AppLocale locale, const QString& title,
                                           bool completed);
    // "Created by <name>".
    Q_INVOKABLE static QString createdByLabel(quorla::l10n::AppLocale locale, const QString& name);
    Q_INVOKABLE static QString guideImageLabel(quorla::l10n::AppLocale locale);
    // The screen's own texts: {title, missingTitle, missingMessage, returnLabel, subtasksTitle,
    // attachmentsTitle, commentsTitle}.
    Q_INVOKABLE static QVariantMap screenTexts(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString addCommentLabel(quorla::l10n::AppLocale locale);
    // The property rows' labels: {pinned, schedule, recurrence, assignees}.
    Q_INVOKABLE static QVariantMap propertyTexts(quorla::l10n::AppLocale locale);
    // The subtask section's texts: {title, placeholder, moveEarlier, moveLater, delete}.
    Q_INVOKABLE static QVariantMap subtaskTexts(quorla::l10n::AppLocale locale);
    Q_INVOKABLE static QString valueUnsetLabel(quorla::l10n::AppLocale locale);

    // The note cut into text and links, in order: maps {"link" (bool), "value"}.
    Q_INVOKABLE static QVariantList noteSegments(const QString& note);
    // Whether a note's link may leave for the desktop: a valid http or https address only.
    Q_INVOKABLE static bool opensAsWebLink(const QUrl& url);
    // The note as rich text, its links underlined in `accent`.
    Q_INVOKABLE static QString noteLinksMarkup(const QString& note, const QColor& accent);

    // True at the accessibility sizes, where a value row puts its label above its value.
    Q_INVOKABLE static bool stacksValueRow(quorla::ui::DynamicTypeSize size);
};

}  // namespace quorla::ui
