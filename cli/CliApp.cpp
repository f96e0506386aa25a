#include "cli/CliApp.h"

#include "calc/Error.h"
#include "cli/CliError.h"
#include "cli/DecodeCommand.h"
#include "cli/DescriptorOutput.h"
#include "cli/ExitStatus.h"
#include "cli/ForwardCommand.h"
#include "cli/HelpFormatter.h"
#include "cli/RegulatorsCommand.h"
#include "cli/SearchCommand.h"
#include "cli/SeriesCommand.h"
#include "cli/Terminal.h"
#include "cli/UnknownOption.h"
#include "design/RegulatorFileError.h"
#include "design/StockListError.h"
#include "inputs/InputError.h"
#include "inputs/MessageText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace resivo {

namespace {

constexpr std::string_view ProgramName = "resivo-cli";

constexpr std::string_view Description =
    "Sizes the feedback divider of a regulated power supply: the output of a resistor pair, the "
    "pairs of standard values for an output window, the values of a series and the value of "
    "printed codes. Data goes to standard output (a table on a terminal, CSV otherwise), "
    "messages to standard error.";

constexpr std::string_view Footer =
    R"(Values take RKM and SI forms ("4K7", "4.7k", "4700", "4.7e3", "4.7 kΩ"),
percentages "1%" or "1", ranges MIN..MAX; "." is the decimal point in every locale.

Exit status: 0 success, 64 usage error, 65 bad data, 66 input file that cannot be read,
74 output error, 1 other failure.

Examples:
  resivo-cli forward 4K7 1K5 --vref 0.8
  resivo-cli search --vout 3.3 --window 3.0..3.6 --vref 0.8 --series E24
  resivo-cli search --vout 5 --vout-tol 2% --vref 1.25 --sort error --top 5 --format json
  resivo-cli search --vout 2.5 --vout-tol 2% --topology divider --vin 12 --tol 0.1%
  resivo-cli series E96 --range 10k..20k
  resivo-cli decode 103 1002 01C 4K7

Run "resivo-cli COMMAND --help" for the options of each command.)";

std::string VersionText() {
    return std::string(ProgramName) + " " + RESIVO_CLI_VERSION;
}

// Messages of the option parser and of the engine carry the user's texts as given: escaping
// the whole message keeps it one line whoever built it.
void Report(std::ostream &errors, std::string_view message) {
    errors << ProgramName << ": " << Escaped(message) << '\n';
}

DescriptorOutput::Flushing FlushingForStandardOutput() {
    return IsTerminal(StandardStream::Output) ? DescriptorOutput::Flushing::EveryRecord
                                              : DescriptorOutput::Flushing::Chunks;
}

// The help and the version go through a buffered stream, whose failure (a full disk, a closed
// descriptor) shows when it flushes, at a line end or here; the failed write leaves the system's
// reason in errno, which the caller cleared before the text. A reader that went away ends the
// program quietly, as it does for records.
int TextWritten(std::ostream &out, std::ostream &errors) {
    out.flush();
    if (out) {
        return ExitSuccess;
    }
    const int reason = errno == 0 ? EIO : errno;
    if (reason == EPIPE) {
        return ExitBrokenPipe;
    }
    Report(errors, std::string("standard output: ") + std::strerror(reason));
    return ExitOutput;
}

// A closed pipe shows up as a failed write, which ends the run quietly, instead of a signal
// that would end it before the buffer is dropped.
void IgnoreBrokenPipeSignal() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

// The parser would only say that a command is missing; naming the text helps more. An unknown
// option is named before the parser can report a required one as missing.
void RefuseUnknownWords(const CLI::App &program, int argc, const char *const *argv) {
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    if (arguments.empty() || arguments.front().starts_with('-')) {
        if (const auto message = UnknownOptionMessage(program, arguments)) {
            throw CLI::ParseError(*message, CLI::ExitCodes::ExtrasError);
        }
        return;
    }
    for (const CLI::App *command : program.get_subcommands({})) {
        if (command->get_name() == arguments.front()) {
            const auto options = std::span(arguments).subspan(1);
            if (const auto message = UnknownOptionMessage(*command, options)) {
                throw CLI::ParseError(*message, CLI::ExitCodes::ExtrasError);
            }
            return;
        }
    }
    throw CLI::ParseError(Quoted(arguments.front()) +
                              " is not a command: expected forward, search, series, "
                              "decode or regulators",
                          CLI::ExitCodes::ExtrasError);
}

// Whether an argument is the command's name: only such a command can be the one that runs (a
// value that happens to be a name costs only the setting up of its options).
bool Named(std::string_view name, int argc, const char *const *argv) {
    return std::any_of(argv + std::min(argc, 1), argv + argc,
                       [name](const char *argument) { return argument == name; });
}

// Setting up the options of every command took most of a short run's time; a command that is not
// named is declared with its name and description alone, which is all the program's help and the
// parser's choice of command read of it.
template <typename Command>
void AddCommand(std::optional<Command> &command, CLI::App &program, int argc,
                const char *const *argv) {
    if (Named(Command::Name, argc, argv)) {
        command.emplace(program);
    } else {
        Command::Declare(program);
    }
}

template <typename Command>
bool Runs(const std::optional<Command> &command) {
    return command && command->Chosen();
}

} // namespace

int CliApp::Run(int argc, const char *const *argv) {
    UseBinaryStandardOutput();
    return Run(argc, argv, std::cout, std::cerr);
}

int CliApp::Run(int argc, const char *const *argv, std::ostream &helpOut, std::ostream &errors) {
    // The user's locale for the terminal's character set; numbers never read it.
    std::setlocale(LC_ALL, "");
    IgnoreBrokenPipeSignal();

    CLI::App program{std::string(Description), std::string(ProgramName)};
    // As GNU tools do: a repeated option's last value counts, so a script can override a
    // default it was given.
    program.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    program.set_version_flag("--version", VersionText(), "Show the version and exit");
    program.require_subcommand(1);
    program.footer(std::string(Footer));
    // Before the commands are added: each takes its parent's formatter.
    program.formatter(std::make_shared<HelpFormatter>(HelpFormatter::WidthForStandardOutput()));
    // in the order the help lists them
    std::optional<ForwardCommand> forward;
    std::optional<SearchCommand> search;
    std::optional<SeriesCommand> series;
    std::optional<DecodeCommand> decode;
    std::optional<RegulatorsCommand> regulators;
    AddCommand(forward, program, argc, argv);
    AddCommand(search, program, argc, argv);
    AddCommand(series, program, argc, argv);
    AddCommand(decode, program, argc, argv);
    AddCommand(regulators, program, argc, argv);

    try {
        RefuseUnknownWords(program, argc, argv);
        program.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            errno = 0;
            program.exit(error, helpOut, errors);
            return TextWritten(helpOut, errors);
        }
        Report(errors, MessageOf(error));
        errors << "Run \"" << ProgramName << " --help\" for the commands and their options.\n";
        return ExitUsage;
    }

    DescriptorOutput out(DescriptorOf(StandardStream::Output), FlushingForStandardOutput());
    std::optional<std::string> notice;
    try {
        if (Runs(forward)) {
            forward->Run(out);
        } else if (Runs(search)) {
            notice = search->Run(out);
        } else if (Runs(series)) {
            series->Run(out);
        } else if (Runs(decode)) {
            decode->Run(out);
        } else if (Runs(regulators)) {
            regulators->Run(out);
        }
        out.Finish();
        if (notice) {
            Report(errors, *notice);
        }
        return ExitSuccess;
    } catch (const BrokenPipeError &) {
        return ExitBrokenPipe;
    } catch (const OutputError &error) {
        Report(errors, MessageOf(error));
        return ExitOutput;
    } catch (const UsageError &error) {
        Report(errors, MessageOf(error));
        return ExitUsage;
    } catch (const StockListError &error) {
        Report(errors, MessageOf(error));
        return error.Fault() == StockFault::Unreadable ? ExitNoInput : ExitData;
    } catch (const RegulatorFileError &error) {
        Report(errors, MessageOf(error));
        return error.Unreadable() ? ExitNoInput : ExitData;
    } catch (const InputError &error) {
        Report(errors, MessageOf(error));
        return error.Kind() == RefusalKind::Usage ? ExitUsage : ExitData;
    } catch (const Error &error) {
        // The option's own refusals and the engine's: a text that is no value, inputs that make
        // no design, arithmetic that leaves the range of a double.
        Report(errors, MessageOf(error));
        return ExitData;
    } catch (const std::exception &error) {
        Report(errors, MessageOf(error));
        return ExitFailure;
    }
}

} // namespace resivo
