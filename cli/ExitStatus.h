#pragma once

namespace resivo {

// The statuses of sysexits.h that the program ends with, so scripts can tell a mistyped command
// from bad data.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitFailure = 1,
    ExitUsage = 64,       // EX_USAGE: an unknown option, a missing argument
    ExitData = 65,        // EX_DATAERR: a text that is no value, inputs that make no design
    ExitNoInput = 66,     // EX_NOINPUT: an input file that cannot be read
    ExitOutput = 74,      // EX_IOERR: standard output could not be written
    ExitBrokenPipe = 141, // what a shell reports for a program ended by SIGPIPE
};

} // namespace resivo
