/*
 * Maps a configuration to and from one group of an INI file through QSettings. `read` and `write`
 * each check the widget id and then open their own QSettings on the file, so the path is all they
 * share between calls. Reading is lenient, turning a damaged value into one not chosen, while
 * writing replaces the whole group and reports whether that reached the file.
 */
#include "QuorlaWidget/Data/WidgetConfigurationStore.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

namespace quorla::widget {
namespace {

Q_LOGGING_CATEGORY(widgetConfigurationLog, "quorla.widget.configuration")

constexpr std::size_t kMaximumWidgetIDLength = 64;

// Converts by explicit length, as a string view need not end in a null character.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The entity stored under `prefix` + "Id"/"Name"; none when absent or without an id.
template <class Entity>
std::optional<Entity> readEntity(const QSettings& settings, const QString& prefix) {
    const QVariant id = settings.value(prefix + QStringLiteral("Id"));
    const QVariant name = settings.value(prefix + QStringLiteral("Name"));
    // Neither key means the entity was not chosen, which is normal and not logged; a name without
    // an id is damage and gets the warning below.
    if (!id.isValid() && !name.isValid()) {
        return std::nullopt;
    }
    if (!id.isValid() || id.toString().isEmpty()) {
        qCWarning(widgetConfigurationLog) << "a stored" << prefix << "has no id; read as none";
        return std::nullopt;
    }
    // A missing name is accepted and reads as empty, since the id alone identifies the entity.
    return Entity{.id = id.toString().toStdString(), .name = name.toString().toStdString()};
}

template <class Entity>
void writeEntity(QSettings& settings, const QString& prefix, const std::optional<Entity>& entity) {
    // Writes nothing for an unset entity, which reads back as none only because `write` has
    // cleared the group first.
    if (!entity) {
        return;
    }
    settings.setValue(prefix + QStringLiteral("Id"), text(entity->id));
    settings.setValue(prefix + QStringLiteral("Name"), text(entity->name));
}

bool readFlag(const QSettings& settings) {
    const QString stored = settings.value(QStringLiteral("assignedToMeOnly")).toString();
    // An absent flag converts to an empty string and so counts as false without a warning. The
    // match is exact: "True" or "1" is logged and read as false.
    if (stored.isEmpty() || stored == QStringLiteral("false")) {
        return false;
    }
    if (stored == QStringLiteral("true")) {
        return true;
    }
    qCWarning(widgetConfigurationLog) << "a stored assignedToMeOnly is no boolean; read as false";
    return false;
}

}  // namespace

WidgetConfigurationStore::WidgetConfigurationStore(std::filesystem::path file)
    : file_(std::move(file)) {}

std::filesystem::path WidgetConfigurationStore::defaultFile() {
    return std::filesystem::path(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   .toStdString()) /
           "quorla-widget" / "widgets.ini";
}

// The length counts bytes. The ranges are compared directly, so the result does not depend on the
// C locale, and the bytes of a non-ASCII letter in UTF-8 match none of them.
bool WidgetConfigurationStore::isWidgetID(std::string_view widgetID) {
    return !widgetID.empty() && widgetID.size() <= kMaximumWidgetIDLength &&
           std::all_of(widgetID.begin(), widgetID.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

WidgetConfiguration WidgetConfigurationStore::read(std::string_view widgetID) const {
    if (!isWidgetID(widgetID)) {
        qCWarning(widgetConfigurationLog) << "not a widget id:" << text(widgetID);
        return {};
    }
    QSettings settings(QString::fromStdString(file_.string()), QSettings::IniFormat);
    settings.beginGroup(text(widgetID));
    return {.workspace = readEntity<WidgetWorkspaceEntity>(settings, QStringLiteral("workspace")),
            .source = readEntity<WidgetSourceEntity>(settings, QStringLiteral("source")),
            .assignedToMeOnly = readFlag(settings)};
}

bool WidgetConfigurationStore::write(std::string_view widgetID,
                                     const WidgetConfiguration& configuration) const {
    // Has to come before the `remove` below: QSettings takes an empty key there to mean everything
    // in the current group, which at that point is the whole file.
    if (!isWidgetID(widgetID)) {
        qCWarning(widgetConfigurationLog) << "not a widget id:" << text(widgetID);
        return false;
    }
    QSettings settings(QString::fromStdString(file_.string()), QSettings::IniFormat);
    // Clears the old keys, or a source stored earlier would come back after writing a
    // configuration that has none. It runs before `beginGroup` because keys are relative to the
    // current group.
    settings.remove(text(widgetID));
    settings.beginGroup(text(widgetID));
    writeEntity(settings, QStringLiteral("workspace"), configuration.workspace);
    writeEntity(settings, QStringLiteral("source"), configuration.source);
    settings.setValue(QStringLiteral("assignedToMeOnly"), configuration.assignedToMeOnly
                                                              ? QStringLiteral("true")
                                                              : QStringLiteral("false"));
    settings.endGroup();
    // Writes now instead of when the object is destroyed, so that the status read next covers this
    // write.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(widgetConfigurationLog) << "the widgets' configuration could not be written";
        return false;
    }
    return true;
}

}  // namespace quorla::widget
