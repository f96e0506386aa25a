#pragma once

#include "records/OutputStream.h"

#include <string>

namespace resivo {

// Collects the text in memory; never fails short of memory.
class StringOutput : public OutputStream {
public:
    void Write(std::string_view text) override;

    const std::string &Text() const noexcept { return text_; }
    // Hands the text over and leaves the stream empty.
    std::string Take() noexcept;

private:
    std::string text_;
};

} // namespace resivo
