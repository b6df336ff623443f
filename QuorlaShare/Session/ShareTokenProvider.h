// The ID tokens of the share tool's server calls.
#pragma once

#include "FirebaseAdapters/Auth/SharedUserTokenProvider.h"

namespace quorla::share {

using ShareTokenProvider = firebase_adapters::SharedUserTokenProvider;

}  // namespace quorla::share
