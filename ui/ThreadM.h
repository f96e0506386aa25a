#pragma once

#include "ui/TThread.h"

#include <QString>

#include <cstdint>
#include <deque>

namespace resivo {

class TForm1;

// Writes the records of the combination list into the main window's result memo, one line per
// record, each handed to the user-interface thread on its own so that a stop leaves exactly the
// lines written so far. Starts at once on construction, and throws there when the system cannot
// create its thread.
class ThreadM : public TThread {
    Q_OBJECT
public:
    explicit ThreadM(TForm1 &form);
    ~ThreadM() override;

protected:
    void Execute() override;

private:
    static bool BuildLineIfListed(std::uint32_t position, QString &line);
    static bool Listed(std::uint32_t position);
    bool BuildNextLineAhead();

    TForm1 &form_;
    // Lines built while the user-interface thread was busy with an earlier one, in list order,
    // for the positions from the next to be handed over up to nextToBuild_.
    std::deque<QString> linesAhead_;
    std::uint32_t nextToBuild_ = 0;
};

} // namespace resivo
