// libFuzzer target for the solver. Beyond "never crashes", it checks the
// properties that the window relies on:
// - every outcome carries exactly the message, flag and texts of its kind, with
//   X and Y finite for Unique and +0 otherwise, and the same texts give the same
//   outcome again;
// - a display text reads back within the 15-digit rounding of its value, with its
//   sign, and writing that value again gives the same text;
// - no text ever says "inf" or "nan";
// - a text reads as the same bits as its twin typed by a Chinese input method,
//   with full-width digits, signs, point and E, 。 or − (U+2212), and the
//   ideographic space.
//
// Input: six fields separated by '\n'. Each byte is one UTF-16 unit, except that
// 0xFF followed by two bytes (big-endian) is any UTF-16 unit, so that surrogates,
// marks and CJK text are reachable while the seed files stay readable.

#include "solver.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using solver::OutcomeKind;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

void Check(bool condition, const char* what, double value)
{
    if (!condition)
        std::fprintf(stderr, "for the value %a (%.17g):\n", value, value);
    Check(condition, what);
}

std::vector<std::u16string> SplitFields(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::u16string> fields(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            fields.emplace_back();
        } else if (data[i] == 0xFF && i + 2 < size) {
            fields.back() += static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]);
            i += 2;
        } else {
            fields.back() += static_cast<char16_t>(data[i]);
        }
    }
    fields.resize(6);
    return fields;
}

// Every ASCII character that has a form of an input method's takes it; the
// point and the minus sign take each of their forms in turn.
std::u16string InputMethodTwin(const std::u16string& text)
{
    std::u16string twin = text;
    for (std::size_t i = 0; i < twin.size(); ++i) {
        const char16_t c = twin[i];
        const bool other = i % 2 == 1;
        if (c >= u'0' && c <= u'9')
            twin[i] = static_cast<char16_t>(u'\uFF10' + (c - u'0'));
        else if (c == u'.')
            twin[i] = other ? u'\u3002' : u'\uFF0E';
        else if (c == u'-')
            twin[i] = other ? u'\u2212' : u'\uFF0D';
        else if (c == u'+')
            twin[i] = u'\uFF0B';
        else if (c == u'e')
            twin[i] = u'\uFF45';
        else if (c == u'E')
            twin[i] = u'\uFF25';
        else if (c == u' ')
            twin[i] = u'\u3000';
    }
    return twin;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SaysInfOrNan(std::u16string_view text)
{
    std::string lower;
    for (const char16_t c : text)
        lower += c < 0x80 ? static_cast<char>(c | 0x20) : '?';
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

bool IsPositiveZero(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0;
}

void CheckDisplayText(double value)
{
    const solver::DisplayText display = solver::FormatSolutionValue(value);
    const std::u16string_view text = display;
    Check(!SaysInfOrNan(text), "display text says inf or nan", value);
    if (!std::isfinite(value)) {
        Check(text.empty(), "non-finite value has a display text", value);
        return;
    }
    Check(text.size() >= 2, "display text too short", value);
    Check(text[0] == (std::signbit(value) && value != 0.0 ? u'-' : u' '), "sign position", value);

    const double back = solver::ParseCoefficient(text);
    if (value == 0.0) {
        Check(IsPositiveZero(back), "zero does not read back as +0", value);
        return;
    }
    Check(std::signbit(back) == std::signbit(value), "display text loses the sign", value);
    if (std::isinf(back)) {
        // The largest doubles round up, at 15 digits, past the largest double.
        Check(text.substr(1) == u"1.79769313486232E+308", "display text reads back as infinity", value);
        return;
    }
    // Half a unit in the 15th significant digit is at most 5e-15 of the value;
    // reading the text back adds at most half an ulp (2^-53, 1.1e-16, of it), or
    // one subnormal step.
    const double bound = std::fabs(value) * 5.2e-15 + 0x1p-1074;
    Check(std::fabs(back - value) <= bound, "display text is not within 15-digit rounding", value);
    Check(solver::FormatSolutionValue(back) == text, "display text is not stable", value);
}

void CheckOutcome(const solver::SolveOutcome& outcome, const std::vector<std::u16string>& fields)
{
    bool anyEmpty = false;
    for (const auto& field : fields)
        anyEmpty = anyEmpty || field.empty();
    Check(anyEmpty == (outcome.Kind == OutcomeKind::Incomplete), "Incomplete exactly when a field is empty");

    struct Expected {
        OutcomeKind kind;
        const char16_t* message;
        bool clear;
    };
    static constexpr std::array<Expected, 5> kExpected{{
        {OutcomeKind::Incomplete, u"请输入完整数据!", false},
        {OutcomeKind::InfinitelyMany, u"方程组有无穷多组解!", true},
        {OutcomeKind::NoSolution, u"方程组无解!", true},
        {OutcomeKind::Unique, u"", false},
        {OutcomeKind::OutOfRange, u"数据超出范围!", false},
    }};
    bool known = false;
    for (const Expected& expected : kExpected) {
        if (expected.kind != outcome.Kind)
            continue;
        known = true;
        Check(outcome.MessageText == expected.message, "message text of the kind");
        Check(outcome.ClearAfterMessage == expected.clear, "clear flag of the kind");
    }
    Check(known, "unknown outcome kind");

    if (outcome.Kind == OutcomeKind::Unique) {
        Check(std::isfinite(outcome.X) && std::isfinite(outcome.Y), "Unique with a non-finite value");
        Check(outcome.XText == solver::FormatSolutionValue(outcome.X), "XText is not the text of X");
        Check(outcome.YText == solver::FormatSolutionValue(outcome.Y), "YText is not the text of Y");
        CheckDisplayText(outcome.X);
        CheckDisplayText(outcome.Y);
    } else {
        Check(IsPositiveZero(outcome.X) && IsPositiveZero(outcome.Y), "X and Y are +0 without a unique solution");
        Check(outcome.XText.empty() && outcome.YText.empty(), "texts are empty without a unique solution");
    }
    Check(!SaysInfOrNan(outcome.XText) && !SaysInfOrNan(outcome.YText), "result text says inf or nan");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::u16string> fields = SplitFields(data, size);
    for (const auto& field : fields) {
        const double value = solver::ParseCoefficient(field);
        Check(!std::isnan(value), "a text reads as NaN");
        Check(SameBits(solver::ParseCoefficient(InputMethodTwin(field)), value),
              "a text and its input method's twin read differently", value);
        CheckDisplayText(value);
    }

    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        CheckDisplayText(raw);
    }

    const auto solve = [&fields] {
        return solver::SolveSystem(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    };
    const solver::SolveOutcome outcome = solve();
    CheckOutcome(outcome, fields);
    const solver::SolveOutcome again = solve();
    Check(again.Kind == outcome.Kind && again.XText == outcome.XText && again.YText == outcome.YText,
          "the same texts give another outcome");
    return 0;
}
