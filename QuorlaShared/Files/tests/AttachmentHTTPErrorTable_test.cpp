/*
 * Checks the two pure functions that turn transfer results into AttachmentHTTPError, without any
 * network or disk. The first takes one failure, given as an exception pointer, a Qt reply error or
 * an error code, and names its case. The second takes the error and status of a finished reply and
 * returns either the status or a failure. Both tests are tables, so a new rule needs only a new
 * row.
 */
#include "Files/AttachmentHTTPErrorTable.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Files/AttachmentFileStoreError.h"
#include "Runtime/CancellationError.h"

namespace quorla::files {
namespace {

using Case = AttachmentHTTPError::Case;

// Keeps the status at 0 for failures that carry none, because comparisons include it.
AttachmentHTTPError failureOf(Case code, int statusCode = 0) {
    return {.code = code, .statusCode = statusCode};
}

TEST(AttachmentHTTPErrorTableTest, NamesEveryFailureOfATransfer) {
    struct Row {
        std::string name;
        AttachmentTransferFailure failure;
        AttachmentHTTPError expected;
    };
    // Errors that are already named pass through with their status. ENOSPC and EDQUOT mean
    // diskFull whether they come as a code or inside an exception, but only in the generic or
    // system category: the same number in iostream_category is storage. An empty exception pointer
    // can't be rethrown, so it has to be caught beforehand; it ends as storage, like any unknown
    // exception.
    const std::vector<Row> rows = {
        {"a named error", std::make_exception_ptr(failureOf(Case::httpStatus, 412)),
         failureOf(Case::httpStatus, 412)},
        {"a named invalid request", std::make_exception_ptr(failureOf(Case::invalidRequest)),
         failureOf(Case::invalidRequest)},
        {"the task's cancellation", std::make_exception_ptr(runtime::CancellationError()),
         failureOf(Case::cancelled)},
        {"an aborted reply", QNetworkReply::OperationCanceledError, failureOf(Case::cancelled)},
        {"a refused connection", QNetworkReply::ConnectionRefusedError, failureOf(Case::network)},
        {"a timed-out reply", QNetworkReply::TimeoutError, failureOf(Case::network)},
        {"a TLS failure", QNetworkReply::SslHandshakeFailedError, failureOf(Case::network)},
        {"no space", std::error_code(ENOSPC, std::generic_category()), failureOf(Case::diskFull)},
        {"no quota", std::error_code(EDQUOT, std::system_category()), failureOf(Case::diskFull)},
        {"an I/O error", std::error_code(EIO, std::generic_category()), failureOf(Case::storage)},
        {"ENOSPC's number in another category", std::error_code(ENOSPC, std::iostream_category()),
         failureOf(Case::storage)},
        {"a thrown system error without space",
         std::make_exception_ptr(std::system_error(ENOSPC, std::generic_category())),
         failureOf(Case::diskFull)},
        {"a file system error without space",
         std::make_exception_ptr(std::filesystem::filesystem_error(
             "write", std::error_code(ENOSPC, std::generic_category()))),
         failureOf(Case::diskFull)},
        {"a thrown permission error",
         std::make_exception_ptr(std::system_error(EACCES, std::generic_category())),
         failureOf(Case::storage)},
        {"a store error", std::make_exception_ptr(AttachmentFileStoreError::invalidFile),
         failureOf(Case::storage)},
        {"anything else", std::make_exception_ptr(std::runtime_error("x")),
         failureOf(Case::storage)},
        {"nothing", std::exception_ptr(), failureOf(Case::storage)},
    };
    // A row converts to the one failure type whichever of its three forms it holds, so the loop
    // needs no cases.
    for (const auto& [name, failure, expected] : rows) {
        SCOPED_TRACE(name);

        EXPECT_EQ(attachmentHTTPError(failure), expected);
    }
}

// An abort outranks the status: a 200 head followed by an abort is cancelled, not a success.
TEST(AttachmentHTTPErrorTableTest, TheStatusDecidesAFinishedReplyUnlessItWasAbortedOrBroke) {
    struct Row {
        std::string name;
        QNetworkReply::NetworkError replyError;
        std::optional<int> status;
        std::expected<int, AttachmentHTTPError> expected;
    };
    // Qt reports a 404 as an error of its own, yet the status decides, so the result is httpStatus
    // 404 and not network. A 2xx status counts only if the reply ended without an error: 200 with
    // a closed connection is network. The rows 199, 299 and 302 mark the edges of the range. With
    // neither status nor error, no answer can be named, which gives invalidResponse.
    const std::vector<Row> rows = {
        {"200", QNetworkReply::NoError, 200, 200},
        {"201", QNetworkReply::NoError, 201, 201},
        {"299", QNetworkReply::NoError, 299, 299},
        {"a redirect not followed", QNetworkReply::NoError, 302,
         std::unexpected(failureOf(Case::httpStatus, 302))},
        {"304", QNetworkReply::NoError, 304, std::unexpected(failureOf(Case::httpStatus, 304))},
        {"404 as Qt reports it", QNetworkReply::ContentNotFoundError, 404,
         std::unexpected(failureOf(Case::httpStatus, 404))},
        {"412 as Qt reports it", QNetworkReply::UnknownContentError, 412,
         std::unexpected(failureOf(Case::httpStatus, 412))},
        {"503 as Qt reports it", QNetworkReply::ServiceUnavailableError, 503,
         std::unexpected(failureOf(Case::httpStatus, 503))},
        {"199", QNetworkReply::NoError, 199, std::unexpected(failureOf(Case::httpStatus, 199))},
        {"aborted after a 200 head", QNetworkReply::OperationCanceledError, 200,
         std::unexpected(failureOf(Case::cancelled))},
        {"aborted before any answer", QNetworkReply::OperationCanceledError, std::nullopt,
         std::unexpected(failureOf(Case::cancelled))},
        {"a 200 body cut short", QNetworkReply::RemoteHostClosedError, 200,
         std::unexpected(failureOf(Case::network))},
        {"no connection", QNetworkReply::ConnectionRefusedError, std::nullopt,
         std::unexpected(failureOf(Case::network))},
        {"no status and no error", QNetworkReply::NoError, std::nullopt,
         std::unexpected(failureOf(Case::invalidResponse))},
    };
    for (const auto& [name, replyError, status, expected] : rows) {
        SCOPED_TRACE(name);

        // Compares the whole std::expected, so a success with the wrong status fails as surely as
        // a wrong error.
        EXPECT_EQ(attachmentReplyOutcome(replyError, status), expected);
    }
}

}  // namespace
}  // namespace quorla::files
