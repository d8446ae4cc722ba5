#pragma once

namespace tarnwick {

// Makes standard output and standard error carry bytes as written. On Windows they would
// otherwise turn every "\n" into "\r\n", so a picture written to standard output breaks and
// the same JSON text differs between systems; elsewhere this does nothing.
void UseBinaryStandardStreams();

}  // namespace tarnwick
