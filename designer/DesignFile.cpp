#include "designer/DesignFile.h"

#include "designer/FieldTable.h"
#include "designer/RegulatorPresets.h"
#include "designer/ValueFormat.h"
#include "designer/WholeFile.h"
#include "inputs/ChoiceNames.h"
#include "inputs/InputsJson.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace resivo {

namespace {

// The choices the window offers, the first of each enumeration, for reading a name back: a
// name beyond them is one this version does not know. A search without a window is
// Criterion::None, which the window offers as its way of giving no window.
constexpr std::size_t Topologies = static_cast<std::size_t>(Topology::Divider) + 1;
constexpr std::size_t Criteria = static_cast<std::size_t>(Criterion::None) + 1;
constexpr std::size_t Rankings = static_cast<std::size_t>(Ranking::Parts) + 1;
constexpr std::size_t Distributions = static_cast<std::size_t>(Distribution::Normal) + 1;
constexpr std::size_t Combinations = static_cast<std::size_t>(Combination::Both) + 1;

// The parser's words without the "[json.exception.parse_error.101] " its programmers read: "parse
// error at line 3, column 5: syntax error while parsing object key - …" is what a user needs.
QString ParseFault(const nlohmann::json::exception &error) {
    const std::string text = error.what();
    const auto end = text.find("] ");
    return QString::fromStdString(end == std::string::npos ? text : text.substr(end + 2));
}

[[noreturn]] void Refuse(const QString &fileName, const QString &what) {
    throw DesignFileError(QCoreApplication::translate("resivo::DesignFile", "%1: %2")
                              .arg(fileName, what)
                              .toStdString());
}

// Reads the inputs of one document; every refusal names the key.
class InputsReader {
public:
    // Reads a version 2 file's "texts" where `texts` is set, else "inputs".
    InputsReader(const nlohmann::json &inputs, const QString &fileName, bool texts = false)
        : inputs_(inputs)
        , fileName_(fileName)
        , texts_(texts) {}

    const nlohmann::json &Key(const char *key) const {
        const auto found = inputs_.find(key);
        if (found == inputs_.end()) {
            Refuse(fileName_, (texts_ ? QCoreApplication::translate("resivo::DesignFile",
                                                                    "the texts have no \"%1\"")
                                      : QCoreApplication::translate("resivo::DesignFile",
                                                                    "the inputs have no \"%1\""))
                                  .arg(QLatin1String(key)));
        }
        return *found;
    }
    bool Has(const char *key) const { return inputs_.contains(key); }

    double Number(const nlohmann::json &value, const char *key) const {
        if (!value.is_number()) {
            Refuse(fileName_,
                   QCoreApplication::translate("resivo::DesignFile", "\"%1\" is no number")
                       .arg(QLatin1String(key)));
        }
        return value.get<double>();
    }
    double Number(const char *key) const { return Number(Key(key), key); }

    std::uint64_t Count(const char *key) const {
        const nlohmann::json &value = Key(key);
        if (!value.is_number_unsigned()) {
            Refuse(fileName_,
                   QCoreApplication::translate("resivo::DesignFile", "\"%1\" is no count")
                       .arg(QLatin1String(key)));
        }
        return value.get<std::uint64_t>();
    }
    std::uint64_t Count(const nlohmann::json &object, const char *key) const {
        return InputsReader(object, fileName_).Count(key);
    }

    // A limit's ends, each a number or null for no limit at that end (resivo-cli writes an open
    // end, which is infinite, as null).
    std::array<std::optional<double>, 2> Limit(const char *key) const {
        const nlohmann::json &value = Key(key);
        if (!value.is_object()) {
            Refuse(fileName_,
                   QCoreApplication::translate("resivo::DesignFile", "\"%1\" is no range")
                       .arg(QLatin1String(key)));
        }
        const InputsReader range(value, fileName_);
        const auto end = [&range](const char *name) -> std::optional<double> {
            if (range.Key(name).is_null()) {
                return std::nullopt;
            }
            return range.Number(name);
        };
        return {end("min"), end("max")};
    }

    Interval Range(const char *key) const {
        const nlohmann::json &value = Key(key);
        if (!value.is_object()) {
            Refuse(fileName_,
                   QCoreApplication::translate("resivo::DesignFile", "\"%1\" is no range")
                       .arg(QLatin1String(key)));
        }
        const InputsReader range(value, fileName_);
        return {range.Number("min"), range.Number("max")};
    }

    std::string Text(const nlohmann::json &value, const char *key) const {
        if (!value.is_string()) {
            Refuse(fileName_, QCoreApplication::translate("resivo::DesignFile", "\"%1\" is no text")
                                  .arg(QLatin1String(key)));
        }
        return value.get<std::string>();
    }

    template <typename Enum>
    Enum Named(std::size_t choices, const nlohmann::json &value, const char *key) const {
        const std::string name = Text(value, key);
        for (std::size_t index = 0; index < choices; ++index) {
            if (NameOf(static_cast<Enum>(index)) == name) {
                return static_cast<Enum>(index);
            }
        }
        Unknown(key, name);
    }
    [[noreturn]] void Unknown(const char *key, const std::string &name) const {
        Refuse(fileName_,
               QCoreApplication::translate("resivo::DesignFile",
                                           "\"%1\" is '%2', which this version does not know")
                   .arg(QLatin1String(key), QString::fromStdString(name)));
    }
    template <typename Enum>
    Enum Named(std::size_t choices, const char *key) const {
        return Named<Enum>(choices, Key(key), key);
    }

    ESeries Series(const char *key) const {
        const std::string name = Text(Key(key), key);
        const auto series = SeriesNamed(name);
        if (!series) {
            Refuse(fileName_, QCoreApplication::translate("resivo::DesignFile",
                                                          "\"%1\" is '%2', which is no series")
                                  .arg(QLatin1String(key), QString::fromStdString(name)));
        }
        return *series;
    }

private:
    const nlohmann::json &inputs_;
    QString fileName_;
    bool texts_;
};

std::string Volts(double value) {
    return ValueFormat::ExactSi(value, Quantity::Voltage);
}
std::string Amperes(double value) {
    return ValueFormat::ExactSi(value, Quantity::Current);
}
std::string Ohms(double value) {
    return ValueFormat::ExactSi(value, Quantity::Resistance);
}

void ReadConditions(const InputsReader &reader, DesignTexts &texts) {
    texts.topology = reader.Named<Topology>(Topologies, "topology");
    // resivo-cli names the plain divider's input voltage and load current apart
    const bool plain = texts.topology == Topology::Divider;
    const double vref = reader.Number(plain ? "vin" : "vref");
    const Interval vrefRange = reader.Range(plain ? "vin_range" : "vref_range");
    texts.reference = Volts(vref);
    if (vrefRange.min == vref && vrefRange.max == vref) {
        texts.referenceMode = RangeMode::Tolerance;
        texts.referenceTolerance = "0%";
    } else {
        texts.referenceMode = RangeMode::MinMax;
    }
    texts.referenceMin = Volts(vrefRange.min);
    texts.referenceMax = Volts(vrefRange.max);
    const double ipin = reader.Number(plain ? "iload" : "ipin");
    const Interval ipinRange = reader.Range(plain ? "iload_range" : "ipin_range");
    texts.pinCurrent = Amperes(ipin);
    const bool exact = ipinRange.min == ipin && ipinRange.max == ipin;
    texts.pinCurrentMin = exact ? std::string() : Amperes(ipinRange.min);
    texts.pinCurrentMax = exact ? std::string() : Amperes(ipinRange.max);
    texts.sigma = ShortestText(reader.Number("sigma"));
}

// A leg of a stock list names its file instead of a series, its range only where the range
// cut the list, and its tolerance only where the design gave one to the values without their
// own (a key the design file adds; resivo-cli's inputs leave it out).
void ReadLegs(const InputsReader &reader, DesignTexts &texts) {
    struct LegKeys {
        const char *series;
        const char *values;
        const char *range;
        const char *tolerance;
    };
    constexpr std::array<LegKeys, 2> Keys{{
        {"r1_series", "r1_values", "r1_range", "tol1"},
        {"r2_series", "r2_values", "r2_range", "tol2"},
    }};
    for (std::size_t index = 0; index < 2; ++index) {
        LegTexts &leg = texts.legs[index];
        const LegKeys &keys = Keys[index];
        const bool stocked = reader.Has(keys.values);
        leg.source = stocked ? LegSource::Stock : LegSource::Series;
        if (stocked) {
            leg.valuesFile = reader.Text(reader.Key(keys.values), keys.values);
        } else {
            leg.series = reader.Series(keys.series);
        }
        leg.min.clear();
        leg.max.clear();
        if (!stocked || reader.Has(keys.range)) {
            const Interval range = reader.Range(keys.range);
            leg.min = Ohms(range.min);
            leg.max = Ohms(range.max);
        }
        leg.tolerance.clear();
        if (!stocked || reader.Has(keys.tolerance)) {
            leg.tolerance = ValueFormat::ExactPercent(reader.Number(keys.tolerance));
        }
    }
}

// The legs' parts, written only when a leg may have two: without them each leg is one value.
void ReadParts(const InputsReader &reader, const QString &fileName, DesignTexts &texts) {
    constexpr std::array<const char *, 2> Keys{"r1_parts", "r2_parts"};
    for (std::size_t index = 0; index < 2; ++index) {
        const char *key = Keys[index];
        const std::uint64_t parts = reader.Has(key) ? reader.Count(key) : 1;
        if (parts < 1 || parts > 2) {
            Refuse(fileName, QCoreApplication::translate("resivo::DesignFile",
                                                         "\"%1\" is %2, but a leg has 1 or 2 parts")
                                 .arg(QLatin1String(key))
                                 .arg(parts));
        }
        texts.legs[index].parts = static_cast<unsigned>(parts);
    }
    texts.combine = reader.Has("combine") ? reader.Named<Combination>(Combinations, "combine")
                                          : Combination::Both;
    // named only when on: a search without it kept every way
    texts.oneWayPerValue =
        reader.Has("one_way_per_value") && reader.Key("one_way_per_value") == nlohmann::json(true);
}

// The drift, written only when one was asked for; without it the fields stay empty.
void ReadDrift(const InputsReader &reader, DesignTexts &texts) {
    if (!reader.Has("temperature")) {
        return;
    }
    texts.tcr[0] = ValueFormat::ExactPpm(reader.Number("tcr1"));
    texts.tcr[1] = ValueFormat::ExactPpm(reader.Number("tcr2"));
    const Interval temperature = reader.Range("temperature");
    texts.temperatureMin = ShortestText(temperature.min);
    texts.temperatureMax = ShortestText(temperature.max);
}

void ReadCriterion(const InputsReader &reader, const QString &fileName, DesignTexts &texts) {
    texts.criterion = reader.Named<Criterion>(Criteria, "criterion");
    if (reader.Has("min_yield")) {
        texts.minYield = ShortestText(reader.Number("min_yield"));
    }
    if (reader.Has("mc")) {
        const nlohmann::json &mc = reader.Key("mc");
        if (!mc.is_object()) {
            Refuse(fileName,
                   QCoreApplication::translate("resivo::DesignFile", "\"mc\" is no object"));
        }
        texts.draws = std::to_string(reader.Count(mc, "draws"));
        texts.seed = std::to_string(reader.Count(mc, "seed"));
        const InputsReader settings(mc, fileName);
        texts.distribution = settings.Named<Distribution>(Distributions, "distribution");
    }
    texts.ranking = reader.Named<Ranking>(Rankings, "sort");
    if (reader.Has("target_current")) {
        texts.targetCurrent = Amperes(reader.Number("target_current"));
    }
    texts.top = reader.Has("top") ? std::to_string(reader.Count("top")) : std::string();
}

void ReadLimits(const InputsReader &reader, DesignTexts &texts) {
    texts.currentMin.clear();
    texts.currentMax.clear();
    texts.totalMin.clear();
    texts.totalMax.clear();
    texts.minCurrentRatio.clear();
    if (reader.Has("current")) {
        const auto current = reader.Limit("current");
        texts.currentMin = current[0] ? Amperes(*current[0]) : std::string();
        texts.currentMax = current[1] ? Amperes(*current[1]) : std::string();
    }
    if (reader.Has("total")) {
        const auto total = reader.Limit("total");
        texts.totalMin = total[0] ? Ohms(*total[0]) : std::string();
        texts.totalMax = total[1] ? Ohms(*total[1]) : std::string();
    }
    if (reader.Has("min_current_ratio")) {
        texts.minCurrentRatio = ShortestText(reader.Number("min_current_ratio"));
    }
}

// A preset has a reference, which a plain divider has not; a name this run's library no longer
// holds leaves the figures without a preset.
std::string PresetNamed(const std::string &name, Topology topology) {
    const Regulator *preset =
        topology != Topology::Divider ? RegulatorPresets::Shared().Find(name) : nullptr;
    return preset != nullptr ? preset->name : std::string();
}

// The inputs of version 1 and of resivo-cli's results: what the search was, from which the
// texts are worked out (a window by its ends, every number as its shortest text).
DesignTexts TextsOfInputs(const nlohmann::json &document, const QString &fileName) {
    const auto inputs = document.find("inputs");
    if (inputs == document.end() || !inputs->is_object()) {
        Refuse(fileName,
               QCoreApplication::translate("resivo::DesignFile", "it holds no \"inputs\" object"));
    }
    const InputsReader reader(*inputs, fileName);
    DesignTexts texts;
    texts.target = Volts(reader.Number("vout"));
    ReadConditions(reader, texts);
    ReadLegs(reader, texts);
    ReadParts(reader, fileName, texts);
    ReadDrift(reader, texts);
    ReadCriterion(reader, fileName, texts);
    // a search without a window has none, and its criterion names that
    if (texts.criterion == Criterion::None) {
        texts.criterion = Criterion::WorstCase;
        texts.windowMode = RangeMode::None;
    } else {
        const Interval window = reader.Range("window");
        texts.windowMode = RangeMode::MinMax;
        texts.windowMin = Volts(window.min);
        texts.windowMax = Volts(window.max);
    }
    ReadLimits(reader, texts);
    if (reader.Has("regulator")) {
        texts.regulator =
            PresetNamed(reader.Text(reader.Key("regulator"), "regulator"), texts.topology);
    }
    return texts;
}

std::string_view ChoiceKey(const FieldRow &row, int value) {
    const auto item = std::find_if(row.items.begin(), row.items.end(),
                                   [value](const ChoiceItem &each) { return each.value == value; });
    return item != row.items.end() ? item->key : std::string_view();
}

// One field of version 2: a text as it is, a choice by its name.
void ReadField(const FieldRow &row, const InputsReader &reader, DesignTexts &texts) {
    const std::string key(row.key);
    // a file from before one way per value kept every way, so it opens to the same records
    if (row.field == Field::OneWayPerValue && !reader.Has(key.c_str())) {
        texts.oneWayPerValue = false;
        return;
    }
    const std::string text = reader.Text(reader.Key(key.c_str()), key.c_str());
    if (row.kind != FieldKind::Choice) {
        row.text.write(texts) = text;
        return;
    }
    const auto item = std::find_if(row.items.begin(), row.items.end(),
                                   [&text](const ChoiceItem &each) { return each.key == text; });
    if (item == row.items.end()) {
        reader.Unknown(key.c_str(), text);
    }
    row.choice.write(texts, item->value);
}

// Version 2: the texts as typed, under the field table's keys.
DesignTexts TextsOfTexts(const nlohmann::json &document, const QString &fileName) {
    const auto stored = document.find("texts");
    if (stored == document.end() || !stored->is_object()) {
        Refuse(fileName,
               QCoreApplication::translate("resivo::DesignFile", "it holds no \"texts\" object"));
    }
    const InputsReader reader(*stored, fileName, true);
    DesignTexts texts;
    for (const FieldRow &row : FieldRows()) {
        ReadField(row, reader, texts);
    }
    texts.regulator = PresetNamed(texts.regulator, texts.topology);
    return texts;
}

} // namespace

nlohmann::ordered_json DesignFile::Inputs(const DesignPlan &plan) {
    return SearchInputsJson(plan.search, plan.legs[0], plan.legs[1]);
}

nlohmann::ordered_json DesignFile::Document(const DesignTexts &texts) {
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (const FieldRow &row : FieldRows()) {
        const std::string key(row.key);
        if (row.kind == FieldKind::Choice) {
            stored[key] = ChoiceKey(row, row.choice.read(texts));
        } else {
            stored[key] = row.text.read(texts);
        }
    }
    return {{"version", Version}, {"texts", std::move(stored)}};
}

DesignTexts DesignFile::TextsOf(const nlohmann::json &document, const QString &fileName) {
    if (!document.is_object()) {
        Refuse(fileName,
               QCoreApplication::translate("resivo::DesignFile", "it holds no JSON object"));
    }
    if (document.contains("version")) {
        const nlohmann::json &version = document.at("version");
        if (!version.is_number_unsigned()) {
            Refuse(fileName, QCoreApplication::translate("resivo::DesignFile",
                                                         "its \"version\" is no count"));
        }
        if (version.get<std::uint64_t>() > static_cast<std::uint64_t>(Version)) {
            Refuse(fileName, QCoreApplication::translate(
                                 "resivo::DesignFile",
                                 "it was written by a newer version (format %1; this version "
                                 "reads format %2 and older)")
                                 .arg(version.get<std::uint64_t>())
                                 .arg(Version));
        }
    }
    // a document without a version is resivo-cli's
    const bool typed =
        document.contains("version") && document.at("version").get<std::uint64_t>() >= 2;
    return typed ? TextsOfTexts(document, fileName) : TextsOfInputs(document, fileName);
}

void DesignFile::Save(const QString &fileName, const DesignTexts &texts) {
    const std::string text = Document(texts).dump(4) + "\n";
    if (const auto reason =
            WriteWhole(fileName, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        Refuse(fileName, *reason);
    }
}

DesignTexts DesignFile::Open(const QString &fileName) {
    // A FIFO or device would block the window's thread or never end: refused before opening.
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        Refuse(fileName, QCoreApplication::translate("resivo::DesignFile",
                                                     "it is no regular file (a folder, FIFO or "
                                                     "device)"));
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Refuse(fileName, file.errorString());
    }
    const QByteArray bytes = file.read(static_cast<qint64>(MaxBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        Refuse(fileName, file.errorString());
    }
    if (static_cast<std::size_t>(bytes.size()) > MaxBytes) {
        Refuse(fileName, QCoreApplication::translate("resivo::DesignFile",
                                                     "it holds more than 16 MiB: no design is "
                                                     "that large"));
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const nlohmann::json::exception &error) {
        Refuse(fileName, QCoreApplication::translate("resivo::DesignFile", "it is no JSON: %1")
                             .arg(ParseFault(error)));
    }
    return TextsOf(document, fileName);
}

} // namespace resivo
