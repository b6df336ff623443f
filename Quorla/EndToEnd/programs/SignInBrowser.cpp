// quorla-sign-in-browser URL NAME EMAIL: a person's browser on the local server's sign-in page,
// for the end-to-end tests whose second person of a computer runs as another user. It opens the
// authorization URL the app opened, signs in as someone new (NAME and EMAIL) from the page's
// origin and follows the redirect to the app's listener, all as the user it runs as: the page
// serves each user of the computer by who made the connection. Exit status 0 when the app's
// listener answered, 1 otherwise, 2 for other arguments.
#include <cstdio>

#include <QCoreApplication>

#include "LocalServer/testing/SignInBrowser.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("usage: quorla-sign-in-browser URL NAME EMAIL\n", stderr);
        return 2;
    }
    const bool signedIn = quorla::local_server::testing::signInOnPage(
        argv[1], {.name = argv[2], .email = argv[3], .known = false});
    if (!signedIn) {
        std::fputs("quorla-sign-in-browser: the page did not send the browser on to the app\n",
                   stderr);
    }
    return signedIn ? 0 : 1;
}
