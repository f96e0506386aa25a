#pragma once

#include "ui/TThread.h"

namespace resivo {

class TForm1;

// Writes the records of the combination list into the main window's result memo, one line per
// record, each handed to the user-interface thread on its own so that a stop leaves exactly the
// lines written so far. Starts at once on construction.
class ThreadM : public TThread {
    Q_OBJECT
public:
    explicit ThreadM(TForm1 &form);
    ~ThreadM() override;

protected:
    void Execute() override;

private:
    TForm1 &form_;
};

} // namespace resivo
