#pragma once
// The app quotes what it refuses as the platform's log lines do.
#include "platform/core/quote.h"

namespace app {

using platform::kMostQuoted;
using platform::Quote;

}  // namespace app
