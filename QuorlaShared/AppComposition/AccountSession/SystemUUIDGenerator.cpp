/*
 * Makes each identifier by passing the system's random bytes to the shared version 4 UUID maker,
 * in lower case.
 */
#include "AppComposition/AccountSession/SystemUUIDGenerator.h"

#include "RPCContract/Common/UuidV4.h"

namespace quorla::app_composition {

std::string SystemUUIDGenerator::generate() {
    return rpc_contract::makeUuidV4(rpc_contract::systemUuidRandomBytes,
                                    rpc_contract::UuidLetterCase::lower);
}

}  // namespace quorla::app_composition
