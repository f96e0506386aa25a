#pragma once

#include "cli/FormatOption.h"
#include "records/OutputStream.h"

#include <string>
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
