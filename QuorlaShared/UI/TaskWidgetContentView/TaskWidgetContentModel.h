// What the widget's content view shows for one snapshot in one size: which content (a state
// message, the count or the list), the header, the rows that fit with their due texts, and every
// link. The view lays these out and measures the height the rows get.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/Widget/WidgetTaskPresentationLogic.h"
#include "AppLogic/Widget/WidgetTaskSnapshot.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskWidgetContentView/TaskWidgetLayout.h"
#include "UI/TaskWidgetContentView/TaskWidgetMetaTypes.h"

namespace quorla::ui {

// Every input is a property the view binds; every output changes together and notifies once
// (`contentChanged`, or `layoutChanged` for the layout's lengths). The snapshot is a
// `taskWidgetSnapshotValue` (never copied); anything else, null included, reads as the
// placeholder (`appRequired`, nothing chosen, no task). The
// rows are cut to the capacity of the available height before they are built. A row is a map:
// "id", "listId", "title", "pinned", "dueText" ("" for none), "overdue", "link" and "identifier".
class TaskWidgetContentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant snapshot READ snapshot WRITE setSnapshot NOTIFY snapshotChanged)
    // "small", "medium", "large", "extraLarge", "rectangular" or "circular".
    Q_PROPERTY(QString size READ size WRITE setSize NOTIFY sizeChanged)
    // The timeline entry's instant in milliseconds since 1970: "now" for every due text.
    Q_PROPERTY(double date READ date WRITE setDate NOTIFY dateChanged)
    // The content area's height (the view's own plus what the inset adds).
    Q_PROPERTY(double availableHeight READ availableHeight WRITE setAvailableHeight NOTIFY
                   availableHeightChanged)
    Q_PROPERTY(double titleLineHeight READ titleLineHeight WRITE setTitleLineHeight NOTIFY
                   titleLineHeightChanged)
    Q_PROPERTY(
        double dueLineHeight READ dueLineHeight WRITE setDueLineHeight NOTIFY dueLineHeightChanged)
    Q_PROPERTY(
        quorla::l10n::AppLocale appLocale READ appLocale WRITE setAppLocale NOTIFY appLocaleChanged)
    Q_PROPERTY(QString platformLocaleName READ platformLocaleName WRITE setPlatformLocaleName NOTIFY
                   platformLocaleNameChanged)
    // The device's zone for the due texts (an IANA identifier); the system's at first.
    Q_PROPERTY(QString timeZone READ timeZone WRITE setTimeZone NOTIFY timeZoneChanged)

    // "state" (the snapshot is not ready), "count" (circular) or "list".
    Q_PROPERTY(QString contentKind READ contentKind NOTIFY contentChanged)
    Q_PROPERTY(QString stateMessage READ stateMessage NOTIFY contentChanged)
    // "" for `appRequired`, which shows its message alone.
    Q_PROPERTY(QString stateCheckInText READ stateCheckInText NOTIFY contentChanged)
    Q_PROPERTY(QString stateLink READ stateLink NOTIFY contentChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY contentChanged)
    Q_PROPERTY(QString countAccessibleName READ countAccessibleName NOTIFY contentChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY contentChanged)
    Q_PROPERTY(QString headerLink READ headerLink NOTIFY contentChanged)
    // The list has no task at all (not merely none that fits).
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY contentChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY contentChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY contentChanged)
    Q_PROPERTY(QString completeLabel READ completeLabel NOTIFY contentChanged)
    Q_PROPERTY(QString pinnedLabel READ pinnedLabel NOTIFY contentChanged)

    Q_PROPERTY(double horizontalInset READ horizontalInset NOTIFY layoutChanged)
    Q_PROPERTY(double verticalInset READ verticalInset NOTIFY layoutChanged)
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY layoutChanged)
    Q_PROPERTY(bool dueOnTitleLine READ dueOnTitleLine NOTIFY layoutChanged)
    Q_PROPERTY(bool centred READ centred NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY layoutChanged)
    Q_PROPERTY(double completionHitSize READ completionHitSize NOTIFY layoutChanged)
    Q_PROPERTY(int stateMessageMaximumLines READ stateMessageMaximumLines NOTIFY layoutChanged)
    // The identifiers below by part: "header", "headerTitle", "headerCount", "state",
    // "stateMessage", "stateCheckIn", "count", "empty", "emptyIcon", "emptyText" and "grid".
    Q_PROPERTY(QVariantMap identifiers READ identifiers CONSTANT)

public:
    // Identifiers of the view's parts; a row's is kRowIdentifierPrefix and its encoded task id,
    // its parts that with "-title", "-due", "-pin" and "-link".
    static constexpr const char* kHeaderIdentifier = "widget-header";
    static constexpr const char* kHeaderTitleIdentifier = "widget-header-title";
    static constexpr const char* kHeaderCountIdentifier = "widget-header-count";
    static constexpr const char* kStateIdentifier = "widget-state";
    static constexpr const char* kStateMessageIdentifier = "widget-state-message";
    static constexpr const char* kStateCheckInIdentifier = "widget-state-check-in";
    static constexpr const char* kCountIdentifier = "widget-count";
    static constexpr const char* kEmptyIdentifier = "widget-empty";
    static constexpr const char* kEmptyIconIdentifier = "widget-empty-icon";
    static constexpr const char* kEmptyTextIdentifier = "widget-empty-text";
    static constexpr const char* kGridIdentifier = "widget-grid";
    static constexpr const char* kRowIdentifierPrefix = "widget-row-";

    explicit TaskWidgetContentModel(QObject* parent = nullptr);

    [[nodiscard]] static QVariantMap identifiers();

    [[nodiscard]] const QVariant& snapshot() const { return snapshot_; }
    void setSnapshot(const QVariant& snapshot);
    void setSnapshot(app_logic::WidgetTaskSnapshot snapshot);
    [[nodiscard]] QString size() const;
    // An unknown text is refused (logged); the size stays.
    void setSize(const QString& size);
    void setSize(app_logic::TaskWidgetSize size);
    [[nodiscard]] double date() const { return date_; }
    void setDate(double date);
    [[nodiscard]] double availableHeight() const { return availableHeight_; }
    void setAvailableHeight(double height);
    [[nodiscard]] double titleLineHeight() const { return titleLineHeight_; }
    void setTitleLineHeight(double height);
    [[nodiscard]] double dueLineHeight() const { return dueLineHeight_; }
    void setDueLineHeight(double height);
    [[nodiscard]] l10n::AppLocale appLocale() const { return appLocale_; }
    void setAppLocale(l10n::AppLocale locale);
    [[nodiscard]] QString platformLocaleName() const { return platformLocaleName_; }
    void setPlatformLocaleName(const QString& name);
    [[nodiscard]] QString timeZone() const { return timeZone_; }
    void setTimeZone(const QString& zone);

    [[nodiscard]] QString contentKind() const { return content_.kind; }
    [[nodiscard]] QString stateMessage() const { return content_.stateMessage; }
    [[nodiscard]] QString stateCheckInText() const { return content_.stateCheckInText; }
    [[nodiscard]] QString stateLink() const { return content_.stateLink; }
    [[nodiscard]] QString countText() const { return content_.countText; }
    [[nodiscard]] QString countAccessibleName() const { return content_.countAccessibleName; }
    [[nodiscard]] QString headerTitle() const { return content_.headerTitle; }
    [[nodiscard]] QString headerLink() const { return content_.headerLink; }
    [[nodiscard]] bool showsEmpty() const { return content_.showsEmpty; }
    [[nodiscard]] QString emptyText() const { return content_.emptyText; }
    [[nodiscard]] QVariantList rows() const { return content_.rows; }
    [[nodiscard]] QString completeLabel() const { return content_.completeLabel; }
    [[nodiscard]] QString pinnedLabel() const { return content_.pinnedLabel; }

    [[nodiscard]] double horizontalInset() const { return layout_.horizontalInset; }
    [[nodiscard]] double verticalInset() const { return layout_.verticalInset; }
    [[nodiscard]] bool showsHeader() const { return layout_.showsHeader; }
    [[nodiscard]] bool dueOnTitleLine() const { return layout_.dueOnTitleLine; }
    [[nodiscard]] bool centred() const { return layout_.centred; }
    [[nodiscard]] int columns() const { return static_cast<int>(layout_.columns); }
    [[nodiscard]] double rowHeight() const { return layout_.rowHeight; }
    [[nodiscard]] double completionHitSize() const { return layout_.completionHitSize; }
    [[nodiscard]] int stateMessageMaximumLines() const { return layout_.stateMessageMaximumLines; }

Q_SIGNALS:
    void snapshotChanged();
    void sizeChanged();
    void dateChanged();
    void availableHeightChanged();
    void titleLineHeightChanged();
    void dueLineHeightChanged();
    void appLocaleChanged();
    void platformLocaleNameChanged();
    void timeZoneChanged();
    void contentChanged();
    void layoutChanged();

private:
    struct Content {
        QString kind;
        QString stateMessage;
        QString stateCheckInText;
        QString stateLink;
        QString countText;
        QString countAccessibleName;
        QString headerTitle;
        QString headerLink;
        bool showsEmpty = false;
        QString emptyText;
        QVariantList rows;
        QString completeLabel;
        QString pinnedLabel;

        bool operator==(const Content&) const = default;
    };

    // The snapshot held, or the placeholder.
    [[nodiscard]] const app_logic::WidgetTaskSnapshot& shownSnapshot() const;
    [[nodiscard]] Content makeContent() const;
    [[nodiscard]] QVariantList makeRows(const app_logic::WidgetTaskSnapshot& snapshot) const;
    void refresh();

    QVariant snapshot_;
    app_logic::TaskWidgetSize size_ = app_logic::TaskWidgetSize::small;
    double date_ = 0;
    double availableHeight_ = 0;
    double titleLineHeight_;
    double dueLineHeight_;
    l10n::AppLocale appLocale_ = l10n::fallback;
    QString platformLocaleName_;
    QString timeZone_;
    TaskWidgetLayout layout_;
    Content content_;
};

}  // namespace quorla::ui
