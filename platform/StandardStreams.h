#pragma once

namespace tarnwick {

// Makes standard output and standard error carry bytes as written. On Windows they would
// otherwise turn every "\n" into "\r\n", so a picture written to standard output breaks and
// the same JSON text differs between systems; elsewhere this does nothing.
void UseBinaryStandardStreams();

// A window program on Windows has no console of its own: started from one, with its output
// sent nowhere else, its standard output and error are joined to that console so that
// --help, errors and a run's summary reach it. Output redirected to a file or a pipe stays
// there. Elsewhere this does nothing.
void JoinStartingConsole();

}  // namespace tarnwick
