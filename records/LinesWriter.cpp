#include "records/LinesWriter.h"

#include "calc/ValueTexts.h"

#include <utility>

namespace resivo {

namespace {

constexpr double OhmsPerKiloOhm = 1000.0;

} // namespace

ResistanceUnit UseListingUnit(DesignSearchInputs &search) {
    const bool limitsReadUnits = search.limits.current || search.limits.total;
    const bool compound = search.r1Making.parts > 1 || search.r2Making.parts > 1;
    if (!HasNoPinCurrent(search.conditions) || limitsReadUnits || compound) {
        return ResistanceUnit::Ohm;
    }
    for (auto *values : {&search.r1Values, &search.r2Values}) {
        for (double &value : *values) {
            value /= OhmsPerKiloOhm;
        }
    }
    return ResistanceUnit::KiloOhm;
}

LinesWriter::LinesWriter(std::vector<Column> columns, ResistanceUnit unit, OutputStream &out)
    : RecordWriter(std::move(columns))
    , unit_(unit)
    , out_(out) {
    line_.reserve(96);
    const std::vector<Column> &all = Columns();
    for (std::size_t index = 0; index + 2 < all.size(); ++index) {
        if (all[index].key == "r1_parts" && all[index + 1].key == "r2_parts" &&
            all[index + 2].key == "parts") {
            partsColumn_ = index;
        }
    }
}

void LinesWriter::Begin() {}

double LinesWriter::KiloOhms(double resistance) const {
    return unit_ == ResistanceUnit::KiloOhm ? resistance : resistance / OhmsPerKiloOhm;
}

void LinesWriter::Write(std::span<const Cell> cells) {
    line_.assign("R1 = ");
    line_ += NumberToText(KiloOhms(cells[0].number));
    line_ += "K,  R2 = ";
    line_ += NumberToText(KiloOhms(cells[1].number));
    line_ += "K;    Vout = ";
    line_ += FormatVolts(cells[2].number);
    line_ += " V   ( ";
    line_ += FormatVolts(cells[3].number);
    line_ += " ~ ";
    line_ += FormatVolts(cells[4].number);
    line_ += ")";
    constexpr double TwoResistors = 2.0;
    if (partsColumn_ > 0 && cells[partsColumn_ + 2].number > TwoResistors) {
        line_ += "   R1: ";
        line_ += cells[partsColumn_].text;
        line_ += "  R2: ";
        line_ += cells[partsColumn_ + 1].text;
    }
    line_ += "\n";
    out_.Write(line_);
    out_.RecordDone();
}

void LinesWriter::End() {}

} // namespace resivo
