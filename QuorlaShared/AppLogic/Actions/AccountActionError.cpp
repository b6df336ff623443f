/*
 * Turns whichever error the variant holds into its code by overload choice, so a new alternative
 * needs an `errorCode` overload that accepts it or the visit won't compile.
 */
#include "AppLogic/Actions/AccountActionError.h"

namespace quorla::app_logic {

namespace {

std::string_view errorCode(const domain::DomainError& error) {
    return error.code;
}
std::string_view errorCode(local_db::LocalRepositoryReadError error) {
    return local_db::code(error);
}
std::string_view errorCode(const local_db::LocalRepositoryWriteError& error) {
    return error.code();
}

}  // namespace

std::string_view AccountActionError::code() const {
    return std::visit([](const auto& error) { return errorCode(error); }, value);
}

}  // namespace quorla::app_logic
