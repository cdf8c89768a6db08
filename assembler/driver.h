#pragma once
// corvac's whole run: command line, files, both passes, outputs, exit status.

namespace corvac {

/// Exit statuses of a run.
constexpr int kExitClean = 0;         // every output written, no line in error, program fits
constexpr int kExitSourceFaults = 1;  // lines in error or memory exceeded; outputs written
constexpr int kExitFileFailure = 2;   // no argument, a file could not be opened, created or written,
                                      // or an output is the source or another output

/// Assembles the source named by argv[1] (further arguments are ignored) and
/// returns the exit status above; every outcome is also told on the console, line by
/// line as it happens when the console is a terminal.
int CorvacMain(int argc, char** argv);

/// True when `name` has the extension of an output file (.hex, .lst or .bin in
/// any letter case), so that writing the outputs would overwrite the source.
bool HasOutputExtension(const char* name);

}  // namespace corvac
