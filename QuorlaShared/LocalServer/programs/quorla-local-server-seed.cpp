// quorla-local-server-seed: writes open tasks into the local server's store of a run's HOME, as the
// launch benchmark does, for the scale measurements of scripts/bench-scale.
//
//   quorla-local-server-seed STORE-FILE COUNT
//
// STORE-FILE is the server's store (<data folder>/server.sqlite3) holding the one account a first
// run made; no server may have it open. COUNT tasks "t00000" ... go into that account's first list.
#include <charconv>
#include <exception>
#include <iostream>
#include <string_view>

#include "LocalServer/testing/ServerDocuments.h"

int main(int argc, char** argv) {
    int count = 0;
    const std::string_view countText = argc == 3 ? argv[2] : "";
    const auto parsed =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (argc != 3 || parsed.ec != std::errc{} ||
        parsed.ptr != countText.data() + countText.size() || count < 0) {
        std::cerr << "usage: quorla-local-server-seed STORE-FILE COUNT\n";
        return 2;
    }
    try {
        quorla::local_server::testing::seedSoleAccountTasks(argv[1], count);
    } catch (const std::exception& error) {
        std::cerr << "quorla-local-server-seed: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
