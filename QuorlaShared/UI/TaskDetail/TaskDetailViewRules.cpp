/*
 * Answers the QML views' questions through stateless static functions that turn Qt values into
 * standard ones, ask the composer rules, the note link logic or the text catalog, and turn the
 * result back. Nothing is cached, and the locale and theme arrive as arguments. A QML binding
 * therefore gets new texts or colors by calling again with the new value. Absent values are
 * encoded for QML as empty strings or plain numbers, and they are decoded here before they reach
 * the rules.
 */
#include "UI/TaskDetail/TaskDetailViewRules.h"

#include <optional>
#include <string>

#include <QVariantMap>

#include "AppLogic/TaskDetail/TaskDetailInlineComposerLogic.h"
#include "AppLogic/TaskDetail/TaskNoteLinkLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/TaskDetail/NoteLinksMarkup.h"
#include "UI/TaskDetail/TaskDetailComposerRules.h"

namespace quorla::ui {
namespace {

namespace texts = l10n::AppShell::TaskDetail;
using uikit_text::TextInputReturnKeyType;

// returnKey() casts between the two enums by number, so they must keep the same order. Adding a
// key before the last one in only one of them moves its Go and stops the build here. Two keys
// swapped in the middle would not be noticed.
static_assert(static_cast<int>(TextInputReturnKeyType::go) == TaskDetailViewRules::Go);

// QML has no optional string, so "" stands for no error and becomes nullopt.
std::optional<std::string> errorOrNone(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
}

// QML can pass any int, so the range is checked before the cast. Default is 0 and Go is 5: 3
// becomes the fourth key, while -1 and 6 both become default_. A key added after Go needs this
// upper bound moved too.
TextInputReturnKeyType returnKey(int value) {
    if (value < TaskDetailViewRules::Default || value > TaskDetailViewRules::Go) {
        return TextInputReturnKeyType::default_;
    }
    return static_cast<TextInputReturnKeyType>(value);
}

}  // namespace

TaskDetailViewRules::TaskDetailViewRules(QObject* parent) : QObject(parent) {}

bool TaskDetailViewRules::canSubmit(const QString& text, bool saving) {
    return app_logic::TaskDetailInlineComposerLogic::canSubmit(text.toStdString(), saving);
}

bool TaskDetailViewRules::inlineComposerDisabled(bool inputBlocked, bool saving,
                                                 bool keepsFocusOnSubmit,
                                                 bool allowsInputWhileSaving) {
    return TaskDetailComposerRules::inlineComposerDisabled(inputBlocked, saving, keepsFocusOnSubmit,
                                                           allowsInputWhileSaving);
}

// The label, placeholder and identifier come from the caller, which lets one function serve
// differing inline composers. The comment composer below takes only the locale, the saving state
// and the theme.
uikit_text::TextInputConfigurationValue TaskDetailViewRules::inlineComposerConfiguration(
    const QString& label, const QString& placeholder, int returnKeyType,
    const QString& inputIdentifier, int maxLength, bool keepsFocusOnSubmit, bool disabled,
    const ThemeValue& theme) {
    return uikit_text::TextInputConfigurationValue(
        TaskDetailComposerRules::inlineComposerConfiguration(
            {.label = label.toStdString(),
             .placeholder = placeholder.toStdString(),
             .returnKeyType = returnKey(returnKeyType),
             .inputIdentifier = inputIdentifier.toStdString(),
             .maxLength = maxLength,
             .keepsFocusOnSubmit = keepsFocusOnSubmit,
             .disabled = disabled},
            theme.theme().colors));
}

uikit_text::TextInputConfigurationValue TaskDetailViewRules::commentComposerConfiguration(
    l10n::AppLocale locale, bool saving, const ThemeValue& theme) {
    return uikit_text::TextInputConfigurationValue(
        TaskDetailComposerRules::commentComposerConfiguration(locale, saving,
                                                              theme.theme().colors));
}

// The composer rules are not told whether the task can be edited, so isEnabled is set on their
// result afterwards and overrides whatever they chose.
uikit_text::TextInputConfigurationValue TaskDetailViewRules::titleConfiguration(
    l10n::AppLocale locale, const QString& error, bool editable, const ThemeValue& theme) {
    uikit_text::TextInputConfiguration configuration = TaskDetailComposerRules::titleConfiguration(
        locale, errorOrNone(error), theme.theme().colors);
    configuration.isEnabled = editable;
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

// Works like titleConfiguration(), except that a note that cannot be edited also loses its
// placeholder. An empty read-only note therefore shows nothing, while an empty editable one keeps
// its prompt.
uikit_text::TextInputConfigurationValue TaskDetailViewRules::noteConfiguration(
    l10n::AppLocale locale, const QString& error, bool editable, const ThemeValue& theme) {
    uikit_text::TextInputConfiguration configuration = TaskDetailComposerRules::noteConfiguration(
        locale, errorOrNone(error), theme.theme().colors);
    configuration.isEnabled = editable;
    if (!editable) {
        // An empty note that cannot be written asks for nothing.
        configuration.placeholder = std::nullopt;
    }
    return uikit_text::TextInputConfigurationValue(std::move(configuration));
}

// The label names what activating the ring will do, not the present state: a completed task gets
// the reopen text. The title is part of the label, so the rings of different tasks can be told
// apart.
QString TaskDetailViewRules::statusLabel(l10n::AppLocale locale, const QString& title,
                                         bool completed) {
    namespace list = l10n::AppShell::TaskList;
    const std::string task = title.toStdString();
    return QString::fromStdString(completed ? list::reopenTaskAccessibilityLabel(locale, task)
                                            : list::completeTaskAccessibilityLabel(locale, task));
}

QString TaskDetailViewRules::createdByLabel(l10n::AppLocale locale, const QString& name) {
    return QString::fromStdString(texts::createdByLabel(locale, name.toStdString()));
}

QString TaskDetailViewRules::guideImageLabel(l10n::AppLocale locale) {
    return QString::fromStdString(texts::guideImageLabel(locale));
}

QVariantMap TaskDetailViewRules::screenTexts(l10n::AppLocale locale) {
    // The pointer type fits catalog functions that take only a locale. A text that needs more,
    // such as createdByLabel with its name, has to be converted on its own.
    const auto text = [locale](std::string (*catalog)(l10n::AppLocale)) {
        return QString::fromStdString(catalog(locale));
    };
    // QML reads these entries by key, so a key renamed here alone gives undefined in the view and
    // no build error. The title comes from the route catalog, the rest from the task detail one.
    return {{QStringLiteral("title"), text(&l10n::AppShell::Route::taskDetail)},
            {QStringLiteral("missingTitle"), text(&texts::missingTitle)},
            {QStringLiteral("missingMessage"), text(&texts::missingMessage)},
            {QStringLiteral("returnLabel"), text(&texts::returnLabel)},
            {QStringLiteral("subtasksTitle"), text(&texts::subtaskTitle)},
            {QStringLiteral("attachmentsTitle"), text(&texts::attachmentTitle)},
            {QStringLiteral("commentsTitle"), text(&texts::commentsTitle)}};
}

// The map holds finished strings, not links to the catalog, so a change of locale needs another
// call.
QVariantMap TaskDetailViewRules::propertyTexts(l10n::AppLocale locale) {
    const auto text = [locale](std::string (*catalog)(l10n::AppLocale)) {
        return QString::fromStdString(catalog(locale));
    };
    return {{QStringLiteral("pinned"), text(&texts::pinnedLabel)},
            {QStringLiteral("schedule"), text(&texts::scheduleTitle)},
            {QStringLiteral("recurrence"), text(&texts::recurrenceLabel)},
            {QStringLiteral("assignees"), text(&texts::assigneeTitle)}};
}

// The section title is the same catalog text that screenTexts() returns as subtasksTitle, so the
// two agree in every locale.
QVariantMap TaskDetailViewRules::subtaskTexts(l10n::AppLocale locale) {
    const auto text = [locale](std::string (*catalog)(l10n::AppLocale)) {
        return QString::fromStdString(catalog(locale));
    };
    return {{QStringLiteral("title"), text(&texts::subtaskTitle)},
            {QStringLiteral("placeholder"), text(&texts::subtaskPlaceholder)},
            {QStringLiteral("moveEarlier"), text(&texts::moveEarlierLabel)},
            {QStringLiteral("moveLater"), text(&texts::moveLaterLabel)},
            {QStringLiteral("delete"), text(&texts::childDeleteLabel)}};
}

QString TaskDetailViewRules::addCommentLabel(l10n::AppLocale locale) {
    return QString::fromStdString(texts::addCommentLabel(locale));
}

QString TaskDetailViewRules::valueUnsetLabel(l10n::AppLocale locale) {
    return QString::fromStdString(texts::valueUnsetLabel(locale));
}

// Uses the same segments() call as noteLinksMarkup(), so both agree on which parts of a note are
// links. The order of the segments is kept, and each map says by its "link" flag how its value is
// meant.
QVariantList TaskDetailViewRules::noteSegments(const QString& note) {
    QVariantList segments;
    for (const app_logic::TaskNoteLinkSegment& segment :
         app_logic::TaskNoteLinkLogic::segments(note.toStdString())) {
        segments.push_back(QVariantMap{
            {QStringLiteral("link"), segment.kind == app_logic::TaskNoteLinkSegmentKind::link},
            {QStringLiteral("value"), QString::fromStdString(segment.value)}});
    }
    return segments;
}

// HexRgb writes the color as #rrggbb and drops its alpha, so a half-transparent pure red becomes
// #ff0000.
QString TaskDetailViewRules::noteLinksMarkup(const QString& note, const QColor& accent) {
    return QString::fromStdString(
        ui::noteLinksMarkup(app_logic::TaskNoteLinkLogic::segments(note.toStdString()),
                            accent.name(QColor::HexRgb).toStdString()));
}

// Both tests must hold. An address without a scheme, such as a relative one, has an empty scheme
// and is refused, as are mailto: and file: addresses.
bool TaskDetailViewRules::opensAsWebLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Compares by enumerator order, so DynamicTypeSize has to list its sizes from small to large, with
// the accessibility sizes last. accessibility1 itself already stacks.
bool TaskDetailViewRules::stacksValueRow(DynamicTypeSize size) {
    return size >= DynamicTypeSize::accessibility1;
}

}  // namespace quorla::ui
