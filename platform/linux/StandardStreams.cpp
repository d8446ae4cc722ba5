#include "platform/StandardStreams.h"

namespace tarnwick {

void UseBinaryStandardStreams() {}

}  // namespace tarnwick
