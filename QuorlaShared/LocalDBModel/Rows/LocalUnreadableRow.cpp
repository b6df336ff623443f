/*
 * Builds the two texts that describe a stored row that could not be read: its key, joined from
 * column and value pairs, and the reason, taken from the caught exception.
 */
#include "LocalDBModel/Rows/LocalUnreadableRow.h"

#include <stdexcept>

#include "Domain/Core/DomainError.h"

namespace quorla::local_db {

std::string unreadableRowKey(
    std::initializer_list<std::pair<std::string_view, std::string_view>> columns) {
    std::string key;
    for (const auto& [column, text] : columns) {
        // Every pass appends at least a space and two quotes, so an empty key means the first
        // column. One column gives `id 't-1'` with no comma, and an empty list gives an empty
        // text.
        if (!key.empty()) {
            key += ", ";
        }
        key.append(column).append(" '").append(text).append("'");
    }
    return key;
}

std::string unreadableReason(const std::exception_ptr& failure) {
    try {
        // The pointer must hold an exception: rethrowing a null one is undefined. Throwing it
        // again is how its type is found, as the handlers are tried from top to bottom.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        // The returned string copies the message, so it outlives the exception that owns it.
        return error.what();
    } catch (const domain::DomainError& error) {
        return error.code;
    } catch (...) {
        // Takes whatever is neither of the two types above, so that an unknown failure still
        // yields a reason instead of leaving this function.
        return "refused by its reader";
    }
}

}  // namespace quorla::local_db
