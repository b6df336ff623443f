/*
 * Wraps the generator's next string in the identifier type without looking at its content.
 */
#include "AppLogic/Actions/LocalOperationIDLogic.h"

namespace quorla::app_logic::LocalOperationIDLogic {

sync::LocalOperationId create(UUIDGenerator& generator) {
    return sync::LocalOperationId{generator.generate()};
}

}  // namespace quorla::app_logic::LocalOperationIDLogic
