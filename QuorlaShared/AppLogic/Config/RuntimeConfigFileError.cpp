/*
 * Composes the message once, at construction, from path_ rather than the moved-from parameter,
 * which relies on path_ being declared before text_.
 */
#include "AppLogic/Config/RuntimeConfigFileError.h"

#include <utility>

namespace quorla::app_logic {

RuntimeConfigFileError::RuntimeConfigFileError(Reason reason, std::string path)
    : reason_(reason),
      path_(std::move(path)),
      text_((reason == Reason::unreadable ? "the runtime configuration file cannot be read: "
                                          : "the runtime configuration file is no JSON object: ") +
            path_) {}

}  // namespace quorla::app_logic
