/*
 * Resolves a support route once, at construction, and offers the result as strings beside the
 * store that submits the form. The string accessors read that fixed resolution, which is why their
 * properties can be constant. The store gets a client of its own wrapped around the given factory.
 */
#include "Quorla/Root/Settings/RootSupportHost.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "AppLogic/Support/SupportRequestValidation.h"
#include "Domain/Core/RawValue.h"
#include "Quorla/Root/RootClocks.h"

namespace quorla::app {
namespace {

// Uses the explicit length, because a string_view need not end in a null character.
QString supportContentText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// A route without a source is passed on as none, so resolveRoute decides what stands in for it.
RootSupportHost::RootSupportHost(const app_logic::SupportRoute& route, ui::NoticeStore* notices,
                                 ui::AppNavigator* navigator,
                                 RootSupportRequestClient::MakeClient makeClient, QObject* parent)
    : QObject(parent),
      resolved_(app_logic::SupportRequestValidation::resolveRoute(
          route.source ? std::optional(std::string(domain::toRawValue(*route.source)))
                       : std::nullopt,
          route.kind, route.contextReference)),
      notices_(notices),
      navigator_(navigator),
      store_(ui::SupportRequestStore::create(
          std::make_shared<RootSupportRequestClient>(std::move(makeClient)),
          [] { return newUpperCaseUUID(); })) {}

RootSupportHost::~RootSupportHost() = default;

QString RootSupportHost::source() const {
    return supportContentText(domain::toRawValue(resolved_.source));
}

QString RootSupportHost::kind() const {
    return supportContentText(domain::toRawValue(resolved_.kind));
}

QVariant RootSupportHost::contextReference() const {
    return resolved_.contextReference
               ? QVariant(QString::fromStdString(*resolved_.contextReference))
               : QVariant();
}

}  // namespace quorla::app
