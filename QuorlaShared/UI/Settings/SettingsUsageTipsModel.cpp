/*
 * Turns one device's tips into a list of maps for QML, with the texts in the current locale. After
 * construction only the locale and the device change. Both setters announce it through the one
 * `changed` signal, on which QML reads `title` and `blocks` again. Nothing is cached, so a read
 * asks `UsageTips` afresh.
 */
#include "UI/Settings/SettingsUsageTipsModel.h"

#include <utility>

#include <QCoreApplication>
#include <QDir>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Settings/UsageTip.h"
#include "UI/ViewState/InitialViewState.h"

namespace quorla::ui {

// PNG rather than HEIC, which would need a decoder the application does not otherwise carry.
SettingsUsageTipsModel::SettingsUsageTipsModel(QString illustrationFolder, QObject* parent)
    : QObject(parent),
      illustrationFolder_(illustrationFolder.isEmpty()
                              ? QDir(QCoreApplication::applicationDirPath())
                                    .absoluteFilePath(QStringLiteral("../share/quorla/usage-tips"))
                              : std::move(illustrationFolder)),
      device_(kUsageTipsInitialDevice) {}

// The value is stored before the signal goes out, because directly connected readers call back
// during it. An equal value emits nothing, which spares the screen a rebuild of its blocks.
void SettingsUsageTipsModel::setLocale(l10n::AppLocale locale) {
    if (locale != locale_) {
        locale_ = locale;
        Q_EMIT changed();
    }
}

void SettingsUsageTipsModel::setDevice(UsageTipsDevice device) {
    if (device != device_) {
        device_ = device;
        Q_EMIT changed();
    }
}

QString SettingsUsageTipsModel::title() const {
    return QString::fromStdString(l10n::AppShell::Settings::rowUsageTips(locale_));
}

QVariantList SettingsUsageTipsModel::blocks() const {
    // The folder only joins paths and does not look on the disk, so a missing picture still yields
    // a path.
    const QDir folder(illustrationFolder_);
    QVariantList blocks;
    for (const UsageTip tip : UsageTips::tips(device_)) {
        // A string view promises no terminating zero, so its length is passed along below.
        const std::string_view raw = domain::toRawValue(tip);
        blocks.push_back(QVariantMap{
            {QStringLiteral("tip"),
             QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()))},
            {QStringLiteral("title"), QString::fromStdString(UsageTips::title(tip, locale_))},
            {QStringLiteral("body"), QString::fromStdString(UsageTips::body(tip, locale_))},
            {QStringLiteral("illustration"), folder.absoluteFilePath(QString::fromStdString(
                                                 UsageTips::illustrationFileName(tip, locale_)))},
        });
    }
    return blocks;
}

}  // namespace quorla::ui
