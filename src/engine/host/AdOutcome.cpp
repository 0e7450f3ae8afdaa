/*
 * Maps advert outcomes to their names and back through one table, so both directions agree.
 * Matching is exact and case-sensitive: "No Fill" parses to nothing, and a value missing from the
 * table is named "?".
 */
#include "engine/host/AdOutcome.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<AdOutcome, std::string_view>, 4> kNames{{
    {AdOutcome::Completed, "completed"},
    {AdOutcome::Skipped, "skipped"},
    {AdOutcome::NoFill, "no fill"},
    {AdOutcome::NotReady, "not ready"},
}};

}  // namespace

std::string_view AdOutcomeName(AdOutcome outcome) {
    for (auto& [value, name] : kNames)
        if (value == outcome)
            return name;
    return "?";
}

std::optional<AdOutcome> ParseAdOutcome(std::string_view name) {
    for (auto& [value, text] : kNames)
        if (text == name)
            return value;
    return std::nullopt;
}

}  // namespace engine
