// Weighted draws, counted the way the game counts them: each float weight becomes a whole percent
// (Weights.h) and the draw runs 1..100.
#include "CheckSupport.h"
#include "Checks.h"
#include "Rules.h"
#include "Weights.h"

namespace datacheck {

namespace {

// The weight as written in the file, for messages.
std::string Written(const Row& row, std::string_view column, std::size_t i) {
    auto it = row.Object().find(column);
    return it != row.Object().end() && it->is_array() && i < it->size() ? (*it)[i].dump() : "?";
}

std::string Breakdown(const std::vector<float>& weights) {
    if (weights.size() == 1) {
        return std::to_string(WeightToPercent(weights[0]));
    }
    std::string terms;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        terms += (i ? " + " : "") + std::to_string(WeightToPercent(weights[i]));
    }
    return terms + " = " + std::to_string(PercentSum(weights));
}

// Every weight a chance between 0 and 1 that the draw can reach.
void EachWeight(Report& report, const Table& t, const Row& row, std::string_view column,
                const std::vector<float>& weights) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        if (w < 0.0f || w > 1.0f) {
            report.Add(t, row, rules::At(column, i),
                       Written(row, column, i) + " is not a chance between 0 and 1");
        } else if (w > 0.0f && WeightToPercent(w) == 0) {
            report.Add(t, row, rules::At(column, i),
                       Written(row, column, i) + " counts 0 percent after rounding, so it is never drawn");
        }
    }
}

// A draw that must always pick something: the percents sum to exactly 100.
void FullDraw(const DataSet& data, Report& report, std::string_view table) {
    ForRows(data, table, [&](const Table& t, const Row& row) {
        const std::vector<float> weights = row.Floats("ProbabilityPercent");
        EachWeight(report, t, row, "ProbabilityPercent", weights);
        const int sum = PercentSum(weights);
        if (weights.empty()) {
            report.Add(t, row, "ProbabilityPercent", "empty, so the draw never picks anything");
        } else if (sum < 100) {
            report.Add(t, row, "ProbabilityPercent",
                       "weights count " + Breakdown(weights) + " percent after rounding; " +
                           std::to_string(100 - sum) + " of the 100 draws pick nothing");
        } else if (sum > 100) {
            report.Add(t, row, "ProbabilityPercent",
                       "weights count " + Breakdown(weights) +
                           " percent after rounding; the draw runs 1..100, so the last " +
                           std::to_string(sum - 100) + " percent are never drawn");
        }
    });
}

// A draw that may pick nothing, but whose entries must all be reachable.
void PartialDraw(Report& report, const Table& t, const Row& row, std::string_view column,
                 const std::vector<float>& weights) {
    int before = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const int percent = WeightToPercent(weights[i]);
        if (percent > 0 && before >= 100) {
            report.Add(
                t, row, rules::At(column, i),
                "never drawn: the weights before it already count " + std::to_string(before) + " percent");
        }
        before += percent;
    }
}

void DropChances(const DataSet& data, Report& report, std::string_view table) {
    ForRows(data, table, [&](const Table& t, const Row& row) {
        const std::vector<float> weights = row.Floats("DropProbabilityPercent");
        EachWeight(report, t, row, "DropProbabilityPercent", weights);
        // One candidate is an independent chance; several share one weighted draw.
        if (weights.size() > 1) {
            PartialDraw(report, t, row, "DropProbabilityPercent", weights);
        }
    });
}

}  // namespace

void CheckWeights(const DataSet& data, Report& report) {
    FullDraw(data, report, "PropDropTableTable");
    FullDraw(data, report, "TreasureChestTableTable");
    DropChances(data, report, "MonsterRefreshTable");
    DropChances(data, report, "MonsterTableTable");
    // Decoration blocks are drawn over all block rows at once; a short sum only leaves some blocks empty.
    if (const Table* blocks = data.Get("MapRefreshTable")) {
        int before = 0;
        for (const Row& row : blocks->Rows()) {
            const float w = row.Float("RefreshPercentPercent");
            const int percent = WeightToPercent(w);
            if (w < 0.0f || w > 1.0f) {
                report.Add(*blocks, row, "RefreshPercentPercent", "not a chance between 0 and 1");
            } else if (w > 0.0f && percent == 0) {
                report.Add(*blocks, row, "RefreshPercentPercent",
                           "counts 0 percent after rounding, so it is never drawn");
            } else if (percent > 0 && before >= 100) {
                report.Add(
                    *blocks, row, "RefreshPercentPercent",
                    "never drawn: the rows before it already count " + std::to_string(before) + " percent");
            }
            before += percent;
        }
    }
}

}  // namespace datacheck
