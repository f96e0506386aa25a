#include "designer/AxisTicks.h"

#include "designer/ValueFormat.h"

#include <QCategoryAxis>

#include <array>
#include <charconv>
#include <cmath>

namespace resivo {

namespace {

constexpr std::array<int, 3> StepMantissas{1, 2, 5};
// 10^22 is the largest power of ten a double holds exactly.
constexpr int ExactPowers = 22;

double PowerOfTen(int exponent) {
    double power = 1;
    for (int step = 0; step < std::abs(exponent); ++step) {
        power *= 10;
    }
    return exponent < 0 ? 1 / power : power;
}

// count × 10^exponent rounded once: the integer and the power are exact, so one multiplication
// or division gives the double nearest the decimal.
double Decimal(long long count, int exponent) {
    const auto whole = static_cast<double>(count);
    if (exponent >= 0) {
        return whole * PowerOfTen(std::min(exponent, ExactPowers));
    }
    return whole / PowerOfTen(std::min(-exponent, ExactPowers));
}

std::string ShortestNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::vector<double> RoundTicks(double low, double high, int most) {
    if (!(low < high) || !std::isfinite(low) || !std::isfinite(high) || most < 2) {
        return {};
    }
    // the smallest round step that leaves at most `most` ticks
    const int first = static_cast<int>(std::floor(std::log10((high - low) / most))) - 1;
    for (int exponent = first; exponent <= first + 3; ++exponent) {
        for (const int mantissa : StepMantissas) {
            const double step = Decimal(mantissa, exponent);
            const auto start = static_cast<long long>(std::ceil(low / step));
            const auto end = static_cast<long long>(std::floor(high / step));
            if (end - start + 1 > most) {
                continue;
            }
            std::vector<double> ticks;
            for (long long index = start; index <= end; ++index) {
                ticks.push_back(Decimal(index * mantissa, exponent));
            }
            return ticks;
        }
    }
    return {};
}

std::vector<double> DecadeTicks(double low, double high) {
    if (!(low > 0) || !(low < high) || !std::isfinite(high)) {
        return {};
    }
    const int first = static_cast<int>(std::ceil(std::log10(low)));
    const int last = static_cast<int>(std::floor(std::log10(high)));
    const bool fewDecades = last - first + 1 < 3;
    std::vector<double> ticks;
    for (int exponent = first - 1; exponent <= last; ++exponent) {
        for (const int mantissa : StepMantissas) {
            if (mantissa != 1 && !fewDecades) {
                continue;
            }
            const double tick = Decimal(mantissa, exponent);
            if (tick >= low && tick <= high) {
                ticks.push_back(tick);
            }
        }
    }
    return ticks;
}

std::string SiTickText(double value, Quantity quantity) {
    // a round tick needs few digits: the fewest that read back to it
    return value == 0 ? std::string("0") : ValueFormat::ExactSi(value, quantity);
}

std::string PercentTickText(double percent) {
    return ShortestNumber(percent) + " %";
}

void ShowTicks(QCategoryAxis &axis, const std::vector<double> &ticks,
               std::string (*text)(double tick), double (*position)(double tick)) {
    for (const QString &label : axis.categoriesLabels()) {
        axis.remove(label);
    }
    axis.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const double tick : ticks) {
        axis.append(QString::fromStdString(text(tick)), position ? position(tick) : tick);
    }
}

} // namespace resivo
