#include "design/RegulatorLibrary.h"

#include "design/DesignError.h"
#include "design/Divider.h"
#include "design/RegulatorFileError.h"
#include "design/RegulatorFileLocation.h"
#include "design/UnknownRegulatorError.h"
#include "design/detail/BuiltInRegulators.h"
#include "design/detail/FileBytes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <system_error>
#include <utility>

namespace resivo {

namespace {

using Json = nlohmann::json;

// What is wrong with one field of an entry; the caller adds the file and the entry.
struct EntryFault {
    std::string message;
};

// Indexed by Topology.
constexpr std::array<std::string_view, 2> TopologyNames{"feedback", "adjust"};

constexpr std::array<std::string_view, 6> EntryKeys{"name", "topology", "vref",
                                                    "ipin", "source",   "note"};
constexpr std::array<std::string_view, 3> FigureKeys{"min", "typ", "max"};
constexpr std::array<std::string_view, 5> SourceKeys{"title", "maker", "document", "revision",
                                                     "table"};
constexpr std::array<std::string_view, 2> FileKeys{"version", "regulators"};
constexpr int FileVersion = 1;

std::string Folded(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return folded;
}

// A number as the file has it (shortest text that reads back the same, "." in every locale).
std::string NumberText(double value) {
    return Json(value).dump();
}

template <std::size_t N>
void RefuseUnknownKeys(const Json &object, const std::array<std::string_view, N> &keys,
                       const std::string &path) {
    for (const auto &item : object.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            throw EntryFault{path + item.key() + ": is no field of a regulator entry"};
        }
    }
}

const Json &Member(const Json &object, std::string_view key, const std::string &path) {
    const auto found = object.find(key);
    if (found == object.end()) {
        throw EntryFault{path + std::string(key) + ": missing"};
    }
    return *found;
}

const Json &ObjectMember(const Json &object, std::string_view key, const std::string &path) {
    const Json &member = Member(object, key, path);
    if (!member.is_object()) {
        throw EntryFault{path + std::string(key) + ": must be an object"};
    }
    return member;
}

std::string Text(const Json &value, const std::string &path) {
    if (!value.is_string()) {
        throw EntryFault{path + ": must be a text"};
    }
    const std::string text = value.get<std::string>();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw EntryFault{path + ": must not be empty"};
    }
    return text;
}

std::optional<double> Number(const Json &value, const std::string &path, bool nullable) {
    if (nullable && value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number()) {
        throw EntryFault{path + (nullable ? ": must be a number or null" : ": must be a number")};
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        throw EntryFault{path + ": must be a finite number"};
    }
    return number;
}

// "vref.min (1.3)", or "ipin.min (null, so 0)" for an open limit.
std::string Labelled(const std::string &path, std::optional<double> value) {
    return path + " (" + (value ? NumberText(*value) : "null, so 0") + ")";
}

void RequireOrder(const std::string &lowPath, std::optional<double> low,
                  const std::string &highPath, std::optional<double> high) {
    if (low.value_or(0) > high.value_or(0)) {
        throw EntryFault{Labelled(lowPath, low) + " lies above " + Labelled(highPath, high)};
    }
}

// "vref": {"min": …, "typ": …, "max": …}; `openLimits` allows a null limit, which is 0.
RegulatorFigure Figure(const Json &entry, std::string_view key, bool openLimits) {
    const std::string name(key);
    const Json &object = ObjectMember(entry, key, "");
    RefuseUnknownKeys(object, FigureKeys, name + ".");
    RegulatorFigure figure;
    figure.min = Number(Member(object, "min", name + "."), name + ".min", openLimits);
    figure.typical = *Number(Member(object, "typ", name + "."), name + ".typ", false);
    figure.max = Number(Member(object, "max", name + "."), name + ".max", openLimits);
    RequireOrder(name + ".min", figure.min, name + ".typ", figure.typical);
    RequireOrder(name + ".typ", figure.typical, name + ".max", figure.max);
    return figure;
}

Topology TopologyOf(const Json &entry) {
    const std::string text = Text(Member(entry, "topology", ""), "topology");
    const auto found = std::find(TopologyNames.begin(), TopologyNames.end(), text);
    if (found == TopologyNames.end()) {
        throw EntryFault{"topology: '" + text + "' is no topology: expected feedback or adjust"};
    }
    return static_cast<Topology>(found - TopologyNames.begin());
}

RegulatorSource SourceOf(const Json &entry) {
    const Json &object = ObjectMember(entry, "source", "");
    RefuseUnknownKeys(object, SourceKeys, "source.");
    const auto field = [&](std::string_view key) {
        return Text(Member(object, key, "source."), "source." + std::string(key));
    };
    return {field("title"), field("maker"), field("document"), field("revision"), field("table")};
}

void RequirePositiveReference(const RegulatorFigure &vref) {
    if (*vref.min <= 0) {
        throw EntryFault{"vref.min (" + NumberText(*vref.min) +
                         ") is no reference: it must be above zero (a negative regulator's "
                         "reference is given by its magnitude)"};
    }
}

Regulator EntryOf(const Json &entry, const std::string &origin) {
    if (!entry.is_object()) {
        throw EntryFault{"must be an object"};
    }
    RefuseUnknownKeys(entry, EntryKeys, "");
    Regulator regulator;
    regulator.name = Text(Member(entry, "name", ""), "name");
    regulator.topology = TopologyOf(entry);
    regulator.vref = Figure(entry, "vref", false);
    RequirePositiveReference(regulator.vref);
    regulator.ipin = Figure(entry, "ipin", true);
    regulator.source = SourceOf(entry);
    if (entry.contains("note")) {
        regulator.note = Text(entry.at("note"), "note");
    }
    regulator.origin = origin;
    try {
        ValidateConditions(ConditionsOf(regulator));
    } catch (const DesignInputError &error) {
        throw EntryFault{MessageOf(error)};
    }
    return regulator;
}

// "entry 3 ('LM317X')", or "entry 3" before the name is known.
std::string EntryPlace(const Json &entry, std::size_t index) {
    std::string place = "entry " + std::to_string(index + 1);
    if (entry.is_object() && entry.contains("name") && entry.at("name").is_string()) {
        place += " ('" + entry.at("name").get<std::string>() + "')";
    }
    return place;
}

// nlohmann's messages start with "[json.exception.parse_error.101] ", which is for its
// programmers; the rest ("parse error at line 3, column 5: …") is for the user.
std::string ParseFault(const std::exception &error) {
    const std::string text = error.what();
    const auto end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

const Json &RegulatorsOf(const Json &document, const std::string &origin) {
    if (!document.is_object()) {
        throw RegulatorFileError(origin, "must be a JSON object with a \"regulators\" list");
    }
    for (const auto &item : document.items()) {
        if (std::find(FileKeys.begin(), FileKeys.end(), item.key()) == FileKeys.end()) {
            throw RegulatorFileError(origin, item.key() + ": is no field of a regulator file");
        }
    }
    if (document.contains("version") && document.at("version") != FileVersion) {
        throw RegulatorFileError(origin, "version: " + document.at("version").dump() +
                                             " is not a version this program reads (1)");
    }
    const auto regulators = document.find("regulators");
    if (regulators == document.end() || !regulators->is_array()) {
        throw RegulatorFileError(origin, "regulators: must be a list of regulator entries");
    }
    return *regulators;
}

// Where the parser stands when it fails, read again only when it has: the keys and list places
// it is in, and the name of the entry when it came before. A handler of the parser's events,
// keeping nothing but the place, so the second reading costs no more than the first.
class JsonPlace {
public:
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const std::string &) { return Value(); }
    bool string(std::string &text) {
        if (stack_.size() == 3 && !stack_.back().array && stack_.back().key == "name") {
            entryName_ = text;
        }
        return Value();
    }
    bool binary(Json::binary_t &) { return Value(); }
    bool start_object(std::size_t) { return Start(false); }
    bool key(std::string &key) {
        stack_.back().key = key;
        return true;
    }
    bool end_object() { return End(); }
    bool start_array(std::size_t) { return Start(true); }
    bool end_array() { return End(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) {
        return false;
    }

    // "entry 3 ('LM317X'): vref.max" inside the list of regulators, else the keys' path.
    std::string Text() const {
        const bool inEntry = stack_.size() >= 3 && stack_[0].key == "regulators" && stack_[1].array;
        std::string text;
        std::size_t from = 0;
        if (inEntry) {
            text = "entry " + std::to_string(stack_[1].index + 1) +
                   (entryName_.empty() ? "" : " ('" + entryName_ + "')") + ": ";
            from = 2;
        }
        std::string path;
        for (std::size_t level = from; level < stack_.size(); ++level) {
            const Level &at = stack_[level];
            path += at.array ? "[" + std::to_string(at.index + 1) + "]"
                             : (path.empty() ? "" : ".") + at.key;
        }
        return text + path;
    }

private:
    struct Level {
        bool array;
        std::size_t index;
        std::string key;
    };

    bool Start(bool array) {
        if (stack_.size() == 2) {
            entryName_.clear();
        }
        stack_.push_back({array, 0, {}});
        return true;
    }
    bool End() {
        stack_.pop_back();
        return Value();
    }
    bool Value() {
        if (!stack_.empty() && stack_.back().array) {
            ++stack_.back().index;
        }
        return true;
    }

    std::vector<Level> stack_;
    std::string entryName_;
};

Json Parsed(std::string_view text, const std::string &origin) {
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error &error) {
        throw RegulatorFileError(origin, "is no JSON: " + ParseFault(error));
    } catch (const Json::out_of_range &) {
        // a number such as 1e999 or of 400 digits, which no double holds
        JsonPlace place;
        Json::sax_parse(text.begin(), text.end(), &place, nlohmann::detail::input_format_t::json,
                        true, true);
        throw RegulatorFileError(origin, place.Text() +
                                             ": is a number beyond the range of a double "
                                             "(about 1.8e308)");
    }
}

std::vector<Regulator> EntriesOf(std::string_view text, const std::string &origin) {
    const Json document = Parsed(text, origin);
    const Json &list = RegulatorsOf(document, origin);
    std::vector<Regulator> entries;
    std::map<std::string, std::size_t, std::less<>> byName;
    for (std::size_t index = 0; index < list.size(); ++index) {
        try {
            Regulator entry = EntryOf(list[index], origin);
            const auto [same, added] = byName.try_emplace(Folded(entry.name), entries.size());
            if (!added) {
                throw EntryFault{"name: '" + entry.name + "' is named already by entry " +
                                 std::to_string(same->second + 1)};
            }
            entries.push_back(std::move(entry));
        } catch (const EntryFault &fault) {
            throw RegulatorFileError(origin, EntryPlace(list[index], index) + ": " + fault.message);
        }
    }
    return entries;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// How near a name is to what was typed, nearest first: the edit distance, except that a name
// starting with the text ("LM2596-ADJ" for "LM2596") is one step away, since the user knew the
// part and not the library's suffix; among equals such a name comes first, then the alphabet.
struct Nearness {
    std::size_t distance;
    bool notPrefix;
    std::string name;

    auto operator<=>(const Nearness &) const = default;
};

Nearness NearnessOf(const std::string &typed, const std::string &name) {
    const std::string folded = Folded(name);
    const bool prefix = !typed.empty() && folded.starts_with(typed);
    const std::size_t distance = EditDistance(typed, folded);
    return {prefix ? std::min<std::size_t>(distance, 1) : distance, !prefix, name};
}

} // namespace

const RegulatorLibrary &RegulatorLibrary::BuiltIn() {
    static const RegulatorLibrary library = [] {
        RegulatorLibrary built;
        built.Add(detail::BuiltInRegulatorsText(), std::string(BuiltInOrigin));
        return built;
    }();
    return library;
}

RegulatorLibrary RegulatorLibrary::ForUser(std::span<const std::filesystem::path> files) {
    RegulatorLibrary library = BuiltIn();
    if (const std::optional<std::filesystem::path> user = UserRegulatorFile()) {
        std::error_code error;
        if (std::filesystem::exists(*user, error)) {
            library.AddFile(*user, true);
        }
    }
    for (const std::filesystem::path &file : files) {
        library.AddFile(file);
    }
    return library;
}

void RegulatorLibrary::Add(std::string_view text, const std::string &origin) {
    for (Regulator &entry : EntriesOf(text, origin)) {
        const auto [same, added] = byName_.try_emplace(Folded(entry.name), entries_.size());
        if (added) {
            entries_.push_back(std::move(entry));
        } else {
            entries_[same->second] = std::move(entry);
        }
    }
}

void RegulatorLibrary::AddFile(const std::filesystem::path &path, bool regularOnly) {
    const std::string origin = PathText(path);
    const detail::FileBytes read = detail::ReadFileBytes(path, RegulatorFileMaxBytes, regularOnly);
    if (read.fault == detail::FileFault::Directory) {
        throw RegulatorFileError(origin, "is a folder, not a file", true);
    }
    if (read.fault == detail::FileFault::TooLarge) {
        throw RegulatorFileError(origin, "holds more than " +
                                             std::to_string(RegulatorFileMaxBytes) +
                                             " bytes: expected a regulator file of at most 16 MiB");
    }
    if (read.fault != detail::FileFault::None) {
        throw RegulatorFileError(origin, detail::FileFaultText(read), true);
    }
    if (read.bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
        throw RegulatorFileError(origin, "is empty");
    }
    Add(read.bytes, origin);
}

const Regulator *RegulatorLibrary::Find(std::string_view name) const {
    const auto found = byName_.find(Folded(name));
    return found == byName_.end() ? nullptr : &entries_[found->second];
}

const Regulator &RegulatorLibrary::Named(std::string_view name) const {
    if (const Regulator *found = Find(name)) {
        return *found;
    }
    throw UnknownRegulatorError(std::string(name), ClosestNames(name));
}

std::vector<std::string> RegulatorLibrary::ClosestNames(std::string_view name,
                                                        std::size_t count) const {
    const std::string typed = Folded(name);
    // Beyond this many edits the name is another part, not a slip.
    const std::size_t limit = std::max<std::size_t>(2, typed.size() / 3);
    std::vector<Nearness> near;
    for (const Regulator &entry : entries_) {
        Nearness nearness = NearnessOf(typed, entry.name);
        if (nearness.distance <= limit) {
            near.push_back(std::move(nearness));
        }
    }
    std::sort(near.begin(), near.end());
    std::vector<std::string> names;
    for (std::size_t index = 0; index < near.size() && index < count; ++index) {
        names.push_back(near[index].name);
    }
    return names;
}

std::string PathText(const std::filesystem::path &path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace resivo
