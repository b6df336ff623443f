/*
 * Derives the identifiers of a state view and its parts from one base text.
 */
#include "UI/Identifiers/AppStateViewIdentifiers.h"

#include <utility>

namespace quorla::ui {

// `root` is declared first, so it is initialised before the members that read it; `base` is
// already moved from by then.
AppStateViewIdentifiers::AppStateViewIdentifiers(std::string base)
    : root(std::move(base)),
      indicator(root + std::string(indicatorSuffix)),
      icon(root + std::string(iconSuffix)),
      title(root + std::string(titleSuffix)),
      message(root + std::string(messageSuffix)),
      actions(root + std::string(actionsSuffix)),
      primaryAction(root + std::string(primaryActionSuffix)),
      secondaryAction(root + std::string(secondaryActionSuffix)) {}

}  // namespace quorla::ui
