/*
 * Gives the window its texts, display settings and flow in two forms: over a session, or alone
 * after a failed set-up. A close from the flow and a close from the window both leave through
 * closeRequested.
 */
#include "QuorlaShare/Host/ShareWindowModel.h"

#include <utility>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Host/ShareFlowModel.h"
#include "QuorlaShare/Session/ShareSession.h"

namespace quorla::share {

ShareWindowModel::ShareWindowModel(ShareSession& session, std::shared_ptr<runtime::Clock> wallClock,
                                   QObject* parent)
    : QObject(parent),
      session_(&session),
      hasSession_(true),
      flow_(std::make_unique<ShareFlowModel>(session, std::move(wallClock))) {
    connect(flow_.get(), &ShareFlowModel::closeRequested, this, &ShareWindowModel::close);
}

// Leaves session_ and flow_ null and hasSession_ false, which selects the failure message and
// English.
ShareWindowModel::ShareWindowModel(QObject* parent) : QObject(parent) {}

// The flow's type is complete here but not in the header, and its unique_ptr needs that to delete
// it.
ShareWindowModel::~ShareWindowModel() = default;

l10n::AppLocale ShareWindowModel::locale() const {
    // Without display settings nothing tells the language: English.
    return session_ ? session_->locale() : l10n::AppLocale::en;
}

QString ShareWindowModel::title() const {
    return QString::fromStdString(l10n::AppShell::ShareTask::title(locale()));
}

QString ShareWindowModel::message() const {
    return hasSession_
               ? QString()
               : QString::fromStdString(l10n::AppShell::AiExtraction::failed(l10n::AppLocale::en));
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
