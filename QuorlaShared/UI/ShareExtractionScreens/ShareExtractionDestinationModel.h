// Everything the share tool's AI destination screen shows and does: the workspace and list
// pickers, the allowance left and when it renews, and the begin button.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "AppLogic/ShareExtraction/ShareExtractionDestinations.h"
#include "L10n/Runtime/AppLocale.h"
#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {

class ShareTaskBindings;

// Made by the share tool's host, one per screen, over the same bindings as the task screen (only
// the workspace and the list are read and written here) and a clock, and given to
// `ShareExtractionDestinationScreen { model: ... }`; the screen sets `locale`. The host sets the
// plain inputs and hears `close` (also while busy) and `begin` (only while `canBegin`). The screen
// writes the workspace (its picker) and the list (its picker), never clearing the list. The reset
// line is read again at every minute boundary of the clock (`allowanceChanged`). Main thread.
class ShareExtractionDestinationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the share tool's host")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY viewChanged)
    // screenTitle, workspace, destination, noLists, begin.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY viewChanged)
    Q_PROPERTY(QVariantList workspaceOptions READ workspaceOptions NOTIFY viewChanged)
    Q_PROPERTY(QString workspaceSelection READ workspaceSelection NOTIFY viewChanged)
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY viewChanged)
    Q_PROPERTY(QVariantList listOptions READ listOptions NOTIFY viewChanged)
    Q_PROPERTY(QString listSelection READ listSelection NOTIFY viewChanged)
    Q_PROPERTY(QString listName READ listName NOTIFY viewChanged)
    Q_PROPERTY(bool showsNoLists READ showsNoLists NOTIFY viewChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY viewChanged)
    Q_PROPERTY(QString resetText READ resetText NOTIFY allowanceChanged)
    Q_PROPERTY(bool canBegin READ canBegin NOTIFY viewChanged)

public:
    ShareExtractionDestinationModel(ShareTaskBindings& bindings,
                                    std::shared_ptr<runtime::Clock> clock,
                                    QObject* parent = nullptr);
    ~ShareExtractionDestinationModel() override;

    void setDestinations(app_logic::ShareExtractionDestinations destinations);
    void setMode(app_logic::AIExtractionMode mode);
    // What the workspace has left for this kind of input; shown unchanged.
    void setRemaining(std::int64_t remaining);
    void setOnline(bool online);
    void setBusy(bool busy);
    // None: domain::systemTimeZoneIdentifier(), read at each use.
    void setDeviceTimeZone(std::optional<std::string> zone);

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QVariantList workspaceOptions() const;
    [[nodiscard]] QString workspaceSelection() const;
    [[nodiscard]] QString workspaceName() const;
    // The selected workspace's writable lists; none without one.
    [[nodiscard]] QVariantList listOptions() const;
    [[nodiscard]] QString listSelection() const;
    [[nodiscard]] QString listName() const;
    [[nodiscard]] bool showsNoLists() const;
    // "aiExtraction.remainingTexts" for text, "aiExtraction.remainingImages" for photos and files.
    [[nodiscard]] QString remainingText() const;
    // "aiExtraction.monthlyReset" with the next reset in the device zone; empty when it cannot be
    // written.
    [[nodiscard]] QString resetText() const;
    // A list, online and not busy; neither the workspace, the mode nor the remaining count counts.
    [[nodiscard]] bool canBegin() const;

    Q_INVOKABLE void chooseWorkspace(const QString& workspaceID);
    Q_INVOKABLE void chooseList(const QString& listID);
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void requestBegin();

Q_SIGNALS:
    void viewChanged();
    void allowanceChanged();
    void close();
    void begin();

private:
    [[nodiscard]] std::string deviceTimeZone() const;

    ShareTaskBindings& bindings_;
    std::shared_ptr<runtime::Clock> clock_;
    app_logic::ShareExtractionDestinations destinations_;
    app_logic::AIExtractionMode mode_ = app_logic::AIExtractionMode::text;
    std::int64_t remaining_ = 0;
    bool online_ = false;
    bool busy_ = false;
    std::optional<std::string> deviceTimeZone_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    runtime::TaskHandle<void> minutes_;
};

}  // namespace quorla::ui
