/*
 * Both functions have empty bodies, as this platform needs no setup.
 */
#include "platform/StandardStreams.h"

namespace tarnwick {

void UseBinaryStandardStreams() {}

void JoinStartingConsole() {}

}  // namespace tarnwick
