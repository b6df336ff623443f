#include "QuorlaShare/Host/ShareWindowModel.h"

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Session/ShareSession.h"

namespace quorla::share {

ShareWindowModel::ShareWindowModel(ShareSession& session, QObject* parent)
    : QObject(parent), session_(&session), hasSession_(true) {
    connect(&session, &ShareSession::statusMessageChanged, this, &ShareWindowModel::messageChanged);
}

ShareWindowModel::ShareWindowModel(QObject* parent) : QObject(parent) {}

l10n::AppLocale ShareWindowModel::locale() const {
    // Without display settings nothing tells the language: English.
    return session_ ? session_->locale() : l10n::AppLocale::en;
}

QString ShareWindowModel::title() const {
    return QString::fromStdString(l10n::AppShell::ShareTask::title(locale()));
}

QString ShareWindowModel::message() const {
    if (!hasSession_) {
        return QString::fromStdString(l10n::AppShell::AiExtraction::failed(l10n::AppLocale::en));
    }
    if (!session_) {
        return {};
    }
    const std::optional<std::string> status = session_->statusMessage();
    return QString::fromStdString(
        status.value_or(l10n::AppShell::ShareExtraction::preparing(locale())));
}

QString ShareWindowModel::closeLabel() const {
    return QString::fromStdString(l10n::AppShell::Support::dismissLabel(locale()));
}

ui::DisplaySettingsStore* ShareWindowModel::display() const {
    return session_ ? &session_->display() : nullptr;
}

void ShareWindowModel::close() {
    Q_EMIT closeRequested();
}

}  // namespace quorla::share
