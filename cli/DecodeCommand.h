#pragma once

#include "cli/FormatOption.h"
#include "records/OutputStream.h"

#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace resivo {

// `decode TEXT...`: the resistance of each RKM text, SI text or printed marking code, and how it
// was read.
class DecodeCommand {
public:
    explicit DecodeCommand(CLI::App &program);
    // The command's name and description alone, without its options: what the program's own
    // help lists of a command that is not run.
    static CLI::App *Declare(CLI::App &program);
    static constexpr std::string_view Name = "decode";
    DecodeCommand(const DecodeCommand &) = delete;
    DecodeCommand &operator=(const DecodeCommand &) = delete;

    bool Chosen() const;
    void Run(OutputStream &out) const;

private:
    CLI::App *command_;
    std::vector<std::string> texts_;
    FormatOption format_;
};

} // namespace resivo
