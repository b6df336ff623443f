// The configuration dialog of one widget: which workspace, which source (Today or one of that
// workspace's lists) and whether only the user's own assignments show.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include "L10n/Runtime/AppLocale.h"
#include "QuorlaWidget/Data/WidgetConfiguration.h"
#include "QuorlaWidget/Data/WidgetConfigurationStore.h"
#include "QuorlaWidget/Data/WidgetServices.h"

namespace quorla::widget {

// Each opening reads the stored choices and names them through the queries (a workspace the user
// left, a list since deleted); nothing stored means the personal workspace and Today. A choice of
// the user is stored at once, as in a preferences window, and `saved` runs when it was written.
// A newly chosen workspace reads its sources and keeps the chosen source only when it is among
// them, else Today. A read that a later opening, choice or closing superseded is dropped. Main
// thread.
class WidgetConfigurationDialog final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the widget")
    // Once an opening's choices are read, until close().
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // While a newly chosen workspace's sources are read.
    Q_PROPERTY(bool loading READ loading NOTIFY choicesChanged)
    // The options as the form's pickers take them, {"value" (the id), "text" (the name),
    // "identifier"}; a stored choice missing from the suggestions comes first.
    Q_PROPERTY(QVariantList workspaces READ workspaces NOTIFY choicesChanged)
    // The chosen workspace's id; "" for none (no database to read).
    Q_PROPERTY(QString workspaceID READ workspaceID NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList sources READ sources NOTIFY choicesChanged)
    Q_PROPERTY(QString sourceID READ sourceID NOTIFY choicesChanged)
    Q_PROPERTY(bool assignedToMeOnly READ assignedToMeOnly NOTIFY choicesChanged)

public:
    // The options' identifiers: these prefixes and the encoded id.
    static constexpr const char* kWorkspaceOptionPrefix = "widget-configuration-workspace-";
    static constexpr const char* kSourceOptionPrefix = "widget-configuration-source-";

    WidgetConfigurationDialog(WidgetServices services, WidgetConfigurationStore store,
                              std::string widgetID, std::function<void()> saved,
                              QObject* parent = nullptr);

    // Reads the choices again and shows them.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    // An id that is not among the options, the one already chosen, or a choice while `loading`
    // changes nothing.
    Q_INVOKABLE void chooseWorkspace(const QString& id);
    Q_INVOKABLE void chooseSource(const QString& id);
    Q_INVOKABLE void chooseAssignedToMeOnly(bool only);
    // The app-shell text of `key` ("widget.workspace") in `locale`; "" for an unknown key.
    Q_INVOKABLE QString text(const QString& key, quorla::l10n::AppLocale locale) const;

    [[nodiscard]] bool shown() const { return shown_; }
    [[nodiscard]] bool loading() const { return loading_; }
    [[nodiscard]] QVariantList workspaces() const;
    [[nodiscard]] QString workspaceID() const;
    [[nodiscard]] QVariantList sources() const;
    [[nodiscard]] QString sourceID() const;
    [[nodiscard]] bool assignedToMeOnly() const { return choice_.assignedToMeOnly; }

    [[nodiscard]] const std::vector<WidgetWorkspaceEntity>& workspaceChoices() const {
        return workspaces_;
    }
    [[nodiscard]] const std::vector<WidgetSourceEntity>& sourceChoices() const { return sources_; }
    // What is chosen now: what the next choice stores besides itself.
    [[nodiscard]] const WidgetConfiguration& choice() const { return choice_; }

Q_SIGNALS:
    void shownChanged();
    void choicesChanged();

private:
    static QCoro::Task<void> read(QPointer<WidgetConfigurationDialog> self,
                                  std::uint64_t generation);
    static QCoro::Task<void> readSources(QPointer<WidgetConfigurationDialog> self,
                                         std::uint64_t generation);
    [[nodiscard]] static bool current(const QPointer<WidgetConfigurationDialog>& self,
                                      std::uint64_t generation);
    void save();

    WidgetServices services_;
    WidgetConfigurationStore store_;
    std::string widgetID_;
    std::function<void()> saved_;
    std::uint64_t generation_ = 0;
    bool shown_ = false;
    bool loading_ = false;
    std::vector<WidgetWorkspaceEntity> workspaces_;
    std::vector<WidgetSourceEntity> sources_;
    WidgetConfiguration choice_;
};

}  // namespace quorla::widget
