// The network namespace of a test executable's own (OwnNetworkNamespace.cpp, compiled into it).
#pragma once

namespace quorla::app::testing {

// Whether the tests run in a network namespace of their own: its ports, 18880 among them, are
// theirs alone. False where the machine refused one and the tests share the machine's.
[[nodiscard]] bool testsHaveANetworkOfTheirOwn();

}  // namespace quorla::app::testing
