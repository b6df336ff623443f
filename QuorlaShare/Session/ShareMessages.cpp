/*
 * Both functions act through the session: one puts a notice in its store, in its locale, and the
 * other writes its terminal message.
 */
#include "QuorlaShare/Session/ShareMessages.h"

#include <optional>
#include <utility>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::share {
namespace {

constexpr double kShareNoticeMilliseconds = 4000;
constexpr char kShareNoticeIdentifier[] = "app-shell-task-list-notice";

}  // namespace

void showShareError(ShareSession& session, std::string message) {
    session.notices().show(std::move(message),
                           l10n::AppShell::Support::dismissLabel(session.locale()),
                           ui::NoticeTone::error, kShareNoticeMilliseconds, kShareNoticeIdentifier);
}

void endShareWith(ShareSession& session, std::string message) {
    // Dismissed first, since setting the message signals at once and whoever listens then finds
    // the earlier notices already gone.
    session.notices().dismiss(std::nullopt);
    session.setTerminalMessage(std::move(message));
}

}  // namespace quorla::share
