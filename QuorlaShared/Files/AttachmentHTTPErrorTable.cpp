/*
 * Reduces whatever ended a transfer to a single AttachmentHTTPError. A finished reply enters
 * through attachmentReplyOutcome, which weighs the network error against the HTTP status and
 * passes the error on to attachmentHTTPError; file and thrown errors can enter there directly. A
 * thrown system error ends in the same helper as a returned code, so both get one disk-full test.
 */
#include "Files/AttachmentHTTPErrorTable.h"

#include <cerrno>

#include "Runtime/CancellationError.h"

namespace quorla::files {
namespace {

using Case = AttachmentHTTPError::Case;

AttachmentHTTPError fileError(const std::error_code& code) {
    // An errno number has its meaning only in these two categories; an equal number in another
    // category says nothing about space.
    const bool isErrno =
        code.category() == std::generic_category() || code.category() == std::system_category();
    if (isErrno && (code.value() == ENOSPC || code.value() == EDQUOT)) {
        return {.code = Case::diskFull};
    }
    return {.code = Case::storage};
}

AttachmentHTTPError thrownError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AttachmentHTTPError& named) {
        return named;
    } catch (const runtime::CancellationError&) {
        return {.code = Case::cancelled};
    } catch (const std::system_error& failure) {
        return fileError(failure.code());
    } catch (...) {
        return {.code = Case::storage};
    }
}

}  // namespace

AttachmentHTTPError attachmentHTTPError(const AttachmentTransferFailure& failure) {
    if (const auto* replyError = std::get_if<QNetworkReply::NetworkError>(&failure)) {
        return {.code = *replyError == QNetworkReply::OperationCanceledError ? Case::cancelled
                                                                             : Case::network};
    }
    if (const auto* code = std::get_if<std::error_code>(&failure)) {
        return fileError(*code);
    }
    const auto& thrown = std::get<std::exception_ptr>(failure);
    // Rethrowing a null exception_ptr is undefined behaviour, so an empty one is answered here.
    return thrown ? thrownError(thrown) : AttachmentHTTPError{.code = Case::storage};
}

std::expected<int, AttachmentHTTPError> attachmentReplyOutcome(QNetworkReply::NetworkError error,
                                                               std::optional<int> statusCode) {
    // Tested before the status, so a reply aborted after a 404 arrived is still `cancelled`.
    if (error == QNetworkReply::OperationCanceledError) {
        return std::unexpected(attachmentHTTPError(error));
    }
    // Tested before the general error: a 404 that also carries a reply error keeps its number,
    // while a 200 whose connection broke falls through to `network`.
    if (statusCode && (*statusCode < 200 || *statusCode > 299)) {
        return std::unexpected(
            AttachmentHTTPError{.code = Case::httpStatus, .statusCode = *statusCode});
    }
    if (error != QNetworkReply::NoError) {
        return std::unexpected(attachmentHTTPError(error));
    }
    if (!statusCode) {
        return std::unexpected(AttachmentHTTPError{.code = Case::invalidResponse});
    }
    return *statusCode;
}

}  // namespace quorla::files
