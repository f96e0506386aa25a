#include "designer/ValueFormat.h"

#include "calc/Error.h"
#include "designer/DesignReading.h"

#include <charconv>
#include <cmath>

namespace resivo {

namespace {

constexpr int MostDigits = 17;
const QString NoFigure = QStringLiteral("—");

std::string GeneralText(double value, int digits) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

} // namespace

QString ValueFormat::Si(double value, Quantity quantity, int digits) {
    try {
        return QString::fromStdString(FormatSi(value, quantity, digits));
    } catch (const Error &) {
        return NoFigure;
    }
}

QString ValueFormat::Rkm(double ohms) {
    try {
        return QString::fromStdString(FormatRkm(ohms, 3));
    } catch (const Error &) {
        return NoFigure;
    }
}

QString ValueFormat::Percent(double fraction, int digits) {
    if (!std::isfinite(fraction)) {
        return NoFigure;
    }
    return PercentNumber(fraction, digits) + QStringLiteral(" %");
}

QString ValueFormat::PercentNumber(double fraction, int digits) {
    if (!std::isfinite(fraction)) {
        return NoFigure;
    }
    return QString::fromStdString(GeneralText(fraction * 100, digits));
}

std::string ValueFormat::ExactSi(double value, Quantity quantity) {
    for (int digits = 1; digits <= MostDigits; ++digits) {
        try {
            std::string text = FormatSi(value, quantity, digits);
            if (ParseValue(text, quantity) == value) {
                return text;
            }
        } catch (const Error &) {
            break;
        }
    }
    return ShortestText(value);
}

std::string ValueFormat::ExactPercent(double fraction) {
    for (int digits = 1; digits <= MostDigits; ++digits) {
        std::string text = GeneralText(fraction * 100, digits) + "%";
        try {
            if (ReadPercent(text) == fraction) {
                return text;
            }
        } catch (const Error &) {
            break;
        }
    }
    return ShortestText(fraction * 100) + "%";
}

std::string ValueFormat::ExactPpm(double fraction) {
    for (int digits = 1; digits <= MostDigits; ++digits) {
        std::string text = GeneralText(fraction * 1e6, digits);
        // "1e+02" would be read as ppm ÷ 10^6, not with the point moved, and reads badly
        if (text.find('e') != std::string::npos) {
            continue;
        }
        try {
            if (ReadPartsPerMillion(text) == fraction) {
                return text;
            }
        } catch (const Error &) {
            break;
        }
    }
    return ShortestText(fraction * 1e6);
}

} // namespace resivo
