/*
 * Builds display texts: numbers in shortest form, filled-in templates, vertical writing and sprite
 * tags, together with the rounding helpers that game values use. Both FloatToString overloads
 * share FormatShortest, which takes its digits from std::to_chars and lays them out itself.
 * Vertical writing and sprite tags work on the pieces from SplitCharacters, so a multi-byte
 * character stays whole. No state is kept between calls.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Tools.h"
#include "engine/log/Log.h"

namespace Game {
namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty search text matches at every position, so the loop below would not end.
    if (what.empty()) {
        return;
    }
    std::size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), with);
        // Continues behind the inserted text, so a replacement that itself contains the search
        // text is not replaced again and the loop ends.
        pos += with.size();
    }
}

void EraseChar(std::string& text, char c) {
    std::erase(text, c);
}

// Shortest round-trip digits, written like the numbers the tables and texts were made with: plain
// notation unless the exponent is below -4 or reaches the type's precision, then "1E+07" style.
template <class F>
std::string FormatShortest(F value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    char buf[64];
    // Without a precision argument to_chars writes the fewest digits that read back as the same
    // value. Scientific form always has one digit before the point, which makes digits and
    // exponent easy to separate: 12.5 becomes "1.25e+01", then "125" and 1.
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));

    bool negative = !sci.empty() && sci.front() == '-';
    if (negative) {
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // from_chars does not accept a leading plus sign.
    if (!expText.empty() && expText.front() == '+') {
        expText.remove_prefix(1);
    }
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    std::string out = negative ? "-" : "";
    // The sign is already in out, so negative zero gives "-0".
    if (value == 0) {
        return out + "0";
    }
    // With precision 7, 1234567 has exponent 6 and stays plain, while 10000000 has exponent 7 and
    // becomes "1E+07".
    if (exponent < -4 || exponent >= precision) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) {
            e.insert(0, "0");
        }
        return out + e;
    }
    // 0.00123 has digits "123" and exponent -3: two zeros follow the point, then the digits.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        return out + digits;
    }
    const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    // The shortest digits omit trailing zeros, so they are filled up here: 120 arrives as "12"
    // with three integer digits.
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
        return out;
    }
    out += digits.substr(0, intDigits);
    out += '.';
    out += digits.substr(intDigits);
    return out;
}

// Expects one whole character as cut by SplitCharacters, because the ideographic space takes three
// bytes in UTF-8.
bool IsBlank(std::string_view ch) {
    return ch == " " || ch == "\t" || ch == "\r" || ch == "\n" || ch == "\v" || ch == "\f" || ch == "\u3000";
}

}  // namespace

// The pieces are views into text, so they are valid only as long as the caller keeps its
// characters alive.
std::vector<std::string_view> Tools::SplitCharacters(std::string_view text) {
    std::vector<std::string_view> chars;
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and
        // fail the comparisons below.
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t len = 1;
        if (lead >= 0xF0 && lead <= 0xF7) {
            len = 4;
        } else if (lead >= 0xE0) {
            len = lead <= 0xEF ? 3 : 1;
        } else if (lead >= 0xC0) {
            len = 2;
        }
        if (len > 1) {
            // The length is checked first so that a character cut off at the end is not read past
            // the text. If a continuation byte is wrong, only the lead byte is taken and decoding
            // resumes at the next byte.
            bool valid = i + len <= text.size();
            for (std::size_t k = 1; valid && k < len; ++k) {
                valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            }
            if (!valid) {
                len = 1;
            }
        }
        chars.push_back(text.substr(i, len));
        i += len;
    }
    return chars;
}

std::string Tools::FloatToString(float value) {
    return FormatShortest(value, 7);
}

std::string Tools::FloatToString(double value) {
    return FormatShortest(value, 15);
}

int Tools::TruncWhole(double value) {
    // The slack moves the value away from zero before the cut: 22.9999995 gives 23 and -22.9999995
    // gives -23, while 22.5 still gives 22. The result has to fit an int.
    return static_cast<int>(value < 0 ? std::ceil(value - kWholeSlack) : std::floor(value + kWholeSlack));
}

int Tools::CeilWhole(double value) {
    // The slack is taken off first, so 132.000003 stays 132 while 132.5 goes up to 133.
    return static_cast<int>(std::ceil(value - kWholeSlack));
}

double Tools::RoundToEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5) {
        return lower + 1.0;
    }
    if (diff < 0.5) {
        return lower;
    }
    // Exactly halfway: takes whichever neighbour is even. For -2.5 lower is -3, which is odd, so
    // the result is -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double Tools::RoundToEven(double value, int digits) {
    digits = std::clamp(digits, 0, 15);
    const double power = std::pow(10.0, digits);
    const double scaled = value * power;
    // Beyond 2^52 every double is whole already; scaling back would only add error.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) {
        return value;
    }
    // 0.125 with two digits scales to 12.5, rounds to the even 12 and returns as 0.12.
    return RoundToEven(scaled) / power;
}

std::string Tools::GetDescription(std::string_view templ, std::string_view text) {
    std::string result(templ);
    ReplaceAll(result, "{0}", text);
    return result;
}

std::string Tools::GetDescription(std::string_view templ, float value, bool isF) {
    if (!isF) {
        std::string result = GetDescription(templ, FloatToString(value));
        EraseChar(result, '-');
        return result;
    }
    const float scaled = value * 100.0f;
    // Rounding comes before formatting so that no decimals appear: -0.125 scales to -12.5, rounds
    // to -12 and shows as "12%".
    std::string number = FloatToString(RoundToEven(static_cast<double>(scaled)));
    EraseChar(number, '-');
    return GetDescription(templ, number + "%");
}

std::string Tools::HandleDescribeText(std::string_view des, std::string_view changeContent) {
    const std::size_t open = des.find('{');
    if (open == std::string_view::npos) {
        return std::string(des);
    }
    const std::size_t close = des.find('}');
    if (close == std::string_view::npos || close < open) {
        engine::Log::Warning("Tools.HandleDescribeText: no closed placeholder in \"" + std::string(des) +
                             "\"");
        return std::string(des);
    }
    // Looks for the brace that ends the kept tail; it is not copied itself. When there is none,
    // the whole rest of the text is kept.
    const std::size_t next = des.find('}', close + 1);
    std::string result(des.substr(0, open));
    result += changeContent;
    result +=
        des.substr(close + 1, next == std::string_view::npos ? std::string_view::npos : next - close - 1);
    return result;
}

std::string Tools::GetStrCombine(std::initializer_list<std::string_view> parts) {
    std::string result;
    for (auto p : parts) {
        result += p;
    }
    return result;
}

std::string Tools::GetStrCombine(std::span<const std::string> parts) {
    std::string result;
    for (const auto& p : parts) {
        result += p;
    }
    return result;
}

std::string Tools::GetCrowText(std::string_view content, int columnMaxCount) {
    if (columnMaxCount <= 0) {
        engine::Log::Error("Tools.GetCrowText: column length " + std::to_string(columnMaxCount) +
                           " is not positive");
        return std::string(content);
    }
    // Fills the empty cells of the last column with a full-width stop whose colour has zero alpha,
    // so each row has the same number of characters.
    static constexpr std::string_view kInvisibleStop = "<color=#FFFFFF00>。</color>";
    const auto chars = SplitCharacters(content);
    const std::size_t perColumn = static_cast<std::size_t>(columnMaxCount);
    // Rounds up, so a partly filled last column counts. Capping the rows at the character count
    // avoids rows made only of fillers when the text is shorter than one column.
    const std::size_t columns = (chars.size() + perColumn - 1) / perColumn;
    const std::size_t rows = std::min(perColumn, chars.size());
    std::string result;
    for (std::size_t row = 0; row < rows; ++row) {
        if (row > 0) {
            result += "\r\n";
        }
        for (std::size_t column = 0; column < columns; ++column) {
            // Reads down the columns while writing across the rows: "ABCDE" with three per column
            // gives the rows "AD", "BE" and "C" plus the filler.
            const std::size_t index = column * perColumn + row;
            if (index < chars.size()) {
                result += chars[index];
            } else {
                result += kInvisibleStop;
            }
        }
    }
    return result;
}

std::string Tools::SpriteNumText(int n) {
    std::string result;
    for (char c : std::to_string(n)) {
        // Skips the minus sign, so -12 gives the same sprites as 12.
        if (c >= '0' && c <= '9') {
            result += "<sprite=";
            result += c;
            result += '>';
        }
    }
    return result;
}

std::string Tools::SpriteNumText(std::string_view info) {
    std::string result;
    for (std::string_view ch : SplitCharacters(info)) {
        if (IsBlank(ch)) {
            continue;
        }
        result += "<sprite=";
        if (ch == ":" || ch == "：") {
            result += "10";
        } else {
            // Any other character is put into the tag as it stands, so "1:30" gives sprites 1, 10,
            // 3 and 0.
            result += ch;
        }
        result += '>';
    }
    return result;
}

}  // namespace Game
