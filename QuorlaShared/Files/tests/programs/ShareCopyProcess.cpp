// One process's share copy, for the test of what becomes of the copies when processes end:
// share-copy-process <runtime folder> <source file> <name> [abrupt]. Prints the copy's path, then
// ends normally, or with "abrupt" at once, skipping the exit handlers as a crash would.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <QString>

#include "Files/AttachmentShareCopies.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: share-copy-process <runtime folder> <source> <name> [abrupt]\n", stderr);
        return 2;
    }
    try {
        const auto copy =
            quorla::files::makeAttachmentShareCopy(argv[1], argv[2], QString::fromUtf8(argv[3]));
        std::printf("%s\n", copy.c_str());
        std::fflush(stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (argc > 4 && std::strcmp(argv[4], "abrupt") == 0) {
        std::_Exit(0);
    }
    return 0;
}
