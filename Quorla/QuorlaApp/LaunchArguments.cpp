/*
 * Sorts command-line text by exact option names and by URL scheme. A start is first classed as
 * help, version or run from plain strings; a running start then turns its Qt argument list into a
 * request, passing each argument through the same scheme test.
 */
#include "Quorla/QuorlaApp/LaunchArguments.h"

#include <algorithm>

#include <QString>
#include <QUrl>

namespace quorla::app {
namespace {

constexpr char kAppScheme[] = "quorla";

}  // namespace

std::optional<LaunchURLKind> launchURLKind(std::string_view url,
                                           std::string_view appleCallbackScheme) {
    // Strict mode rejects malformed text where the tolerant mode would try to repair it.
    const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                      QUrl::StrictMode);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    // QUrl keeps schemes in lower case.
    const QString scheme = parsed.scheme();
    const QString appleScheme =
        QString::fromUtf8(appleCallbackScheme.data(),
                          static_cast<qsizetype>(appleCallbackScheme.size()))
            .toLower();
    // A bare word such as "notes" parses as a valid URL with an empty scheme, so without the
    // emptiness check an empty callback scheme would match it.
    if (scheme == QLatin1String(kAppScheme) || (!appleScheme.isEmpty() && scheme == appleScheme)) {
        return LaunchURLKind::openURL;
    }
    if (scheme == QLatin1String("https")) {
        return LaunchURLKind::webBrowsing;
    }
    return std::nullopt;
}

LaunchCommand launchCommand(const std::vector<std::string>& arguments) {
    const auto given = [&arguments](std::string_view option) {
        return std::ranges::find(arguments, option) != arguments.end();
    };
    if (given("--help") || given("-h")) {
        return LaunchCommand::printUsage;
    }
    return given("--version") ? LaunchCommand::printVersion : LaunchCommand::run;
}

std::string launchUsage() {
    return "Usage: quorla [LINK]...\n"
           "       quorla --quit\n"
           "\n"
           "Opens Quorla's window, or brings forward the one already open for this user and hands\n"
           "it the links.\n"
           "\n"
           "  LINK          a quorla: link, or an https invitation link, to open\n"
           "  --quit        ends the Quorla that runs for this user\n"
           "  --version     shows the version\n"
           "  --help, -h    shows this text\n";
}

InstanceRequest launchRequest(const QStringList& arguments, std::string_view appleCallbackScheme) {
    // Quit wins over links given beside it: they are dropped and `activate` is not set here.
    if (arguments.contains(QStringLiteral("--quit"))) {
        return {.quit = true};
    }
    InstanceRequest request{.activate = true};
    for (const QString& argument : arguments) {
        const std::string url = argument.toStdString();
        // Repeated links stay repeated: nothing here removes duplicates.
        if (launchURLKind(url, appleCallbackScheme)) {
            request.urls.push_back(url);
        }
    }
    return request;
}

}  // namespace quorla::app
