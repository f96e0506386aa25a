#include "ui/ResultLine.h"

#include "calc/ValueTexts.h"

namespace resivo {

std::string ResultLine(const ResistorCombination &combination) {
    std::string line;
    line.reserve(96);
    line += "R1 = ";
    line += NumberToText(combination.R1);
    line += "K,  R2 = ";
    line += NumberToText(combination.R2);
    line += "K;    Vout = ";
    line += FormatVolts(combination.Vout);
    line += " V   ( ";
    line += FormatVolts(combination.VoutMin);
    line += " ~ ";
    line += FormatVolts(combination.VoutMax);
    line += ")";
    return line;
}

} // namespace resivo
