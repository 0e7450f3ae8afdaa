/*
 * Turns the JSON text of table files into typed values and reports what did not fit. Parse gives
 * the document, the Column overloads convert a cell each, and TableProblems collects the
 * complaints. A bad cell leaves its column's default in place, while a document that cannot be
 * used yields no table and an error text.
 */
#include "tables/TableReader.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace Game {

using nlohmann::json;

void TableProblems::Add(std::string line) {
    // Counts dropped lines too, so the log can tell how many were left out.
    ++total_;
    if (lines_.size() < kMaxKept)
        lines_.push_back(std::move(line));
}

namespace TableRead {
namespace {

// A short picture of a value for a log line: scalars as written, containers by kind.
std::string Shown(const json& value) {
    if (value.is_array() || value.is_object())
        return value.type_name();
    // The replace handler keeps dump from throwing on invalid UTF-8, as its default mode would.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr size_t kMax = 40;
    if (text.size() > kMax) {
        // If a three-byte character fills bytes 39 to 41, byte 40 is a continuation byte, so the
        // cut moves back to 39 and the whole character is dropped.
        size_t cut = kMax;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;  // never split a UTF-8 sequence
        text = text.substr(0, cut) + "...";
    }
    return text;
}

std::string Expected(std::string_view type, const json& value) {
    return "expected " + std::string(type) + ", got " + Shown(value);
}

bool TakeInt(const json& value, int& out) {
    // is_number_integer is also true for unsigned values, which is why they are excluded here; the
    // parser stores -3 as signed but 7 as unsigned.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        auto v = value.get<json::number_integer_t>();
        if (v < INT_MIN || v > INT_MAX)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_unsigned()) {
        auto v = value.get<json::number_unsigned_t>();
        if (v > static_cast<json::number_unsigned_t>(INT_MAX))
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        // 5.0 is an int; 5.5 and anything outside the range are not (the cast would be undefined).
        double d = value.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d) || d < INT_MIN || d > INT_MAX)
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool TakeFloat(const json& value, float& out) {
    if (!value.is_number())
        return false;
    double d = value.get<double>();
    // Checked before the cast, since converting a double beyond float's range is undefined: 1e39
    // is refused. Whole numbers such as 5 are accepted.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        return false;
    out = static_cast<float>(d);
    return true;
}

bool TakeText(const json& value, std::string& out) {
    if (!value.is_string())
        return false;
    out = value.get<std::string>();
    return true;
}

// All elements or none: a half-read array would pair wrongly with its parallel column.
template <class T, class Take>
std::optional<std::string> TakeArray(const json& value, std::vector<T>& out, std::string_view type,
                                     Take take) {
    if (!value.is_array())
        return Expected(std::string(type) + " array", value);
    std::vector<T> read;
    read.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        T element{};
        // For an int column, [1, 2.5, 3] stops here with "expected int array, got 2.5 at [1]".
        if (!take(value[i], element))
            return "expected " + std::string(type) + " array, got " + Shown(value[i]) + " at [" +
                   std::to_string(i) + "]";
        read.push_back(std::move(element));
    }
    // The only write to the column, reached once every element has passed; an empty array replaces
    // the default with an empty list.
    out = std::move(read);
    return std::nullopt;
}

}  // namespace

std::optional<json> Parse(std::string_view text, std::string& error) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
        std::string what = e.what();
        size_t tag = what.find("] ");
        error = tag == std::string::npos ? what : what.substr(tag + 2);
    } catch (const json::exception& e) {
        // Reached for errors other than syntax, such as a number too large for a double; the
        // library's tag stays in the text.
        error = e.what();
    }
    return std::nullopt;
}

// An empty result means success, so callers test for a reason, not for a value. FillRow picks the
// overload through the column's C++ type.
std::optional<std::string> Column(const json& value, int& out) {
    if (TakeInt(value, out))
        return std::nullopt;
    return Expected("int", value);
}

std::optional<std::string> Column(const json& value, float& out) {
    if (TakeFloat(value, out))
        return std::nullopt;
    return Expected("float", value);
}

std::optional<std::string> Column(const json& value, bool& out) {
    // No conversion from numbers or text: 0, 1 and "true" are all refused.
    if (!value.is_boolean())
        return Expected("bool", value);
    out = value.get<bool>();
    return std::nullopt;
}

std::optional<std::string> Column(const json& value, std::string& out) {
    if (TakeText(value, out))
        return std::nullopt;
    return Expected("text", value);
}

std::optional<std::string> Column(const json& value, std::vector<int>& out) {
    return TakeArray(value, out, "int", TakeInt);
}

std::optional<std::string> Column(const json& value, std::vector<float>& out) {
    return TakeArray(value, out, "float", TakeFloat);
}

std::optional<std::string> Column(const json& value, std::vector<std::string>& out) {
    return TakeArray(value, out, "text", TakeText);
}

// Row 3 of SignTable with Id 12 and 5.5 in RewardNum gives "SignTable: row 3 (Id 12) column
// RewardNum: expected int, got 5.5; the default is kept". Rows count from 1.
std::string CellProblem(std::string_view row, size_t number, int id, std::string_view column,
                        std::string_view why) {
    return std::string(row) + ": row " + std::to_string(number) + " (Id " + std::to_string(id) + ") column " +
           std::string(column) + ": " + std::string(why) + "; the default is kept";
}

}  // namespace TableRead

TableText ReadTableConfig(std::string_view text) {
    TableText out;
    std::optional<json> doc = TableRead::Parse(text, out.error);
    if (!doc)
        return out;
    if (!doc->is_object()) {
        out.error = "the top level is not a JSON object";
        return out;
    }
    auto config = std::make_unique<TableConfig>();
    if (auto it = doc->find("Id"); it != doc->end())
        if (auto why = TableRead::Column(*it, config->Id))
            out.problems.Add("TableConfig: Id: " + *why + "; the default is kept");
    // A missing key is accepted and leaves the list empty, but a list with one non-text entry
    // fails the whole document, unlike a bad Id, which is only noted.
    if (auto it = doc->find("tables"); it != doc->end()) {
        if (auto why = TableRead::Column(*it, config->tables)) {
            out.error = "\"tables\": " + *why;
            return out;
        }
    }
    // Set only on success, so a null table is how the caller recognises failure.
    out.table = std::move(config);
    return out;
}

}  // namespace Game
