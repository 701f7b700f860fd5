/*
 * Computes a proven lower bound on the bar length that any plan for one type consumes.
 * BoundConsumedLength scales every length to an integer grid and builds an LP with a demand row
 * per item and a stock row per limited length. It seeds columns with single-item layouts on new
 * bars and with the start plan's layouts, then alternates Clp solves with GridKnapsack pricing
 * over the row duals. At each round it keeps the best Lagrangian value found at the kinks of
 * theta. The best bound is then raised by CoverBound, which counts whole bars, and rounded up by
 * LeastConsumable to a sum of usable bar lengths.
 */
#include "consumed_length_bound.h"

#include "knapsack.h"
#include "tolerances.h"

#include <coin/ClpSimplex.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <numeric>
#include <set>

namespace kalomax::optimizer {

namespace {

// Work limits: the knapsack's table of chosen parts and the list of sums of
// limited bars (bits both).
constexpr double kMaxPricingTableBits = 8e8;
// Above this total of limited bar length in grid steps, LeastConsumable skips the reachable-sum
// bitset and returns the plain rounded-up target.
constexpr int64_t kMaxConsumableSums = 50'000'000;

// Grid steps per millimetre on which every length lies, or 0.
int64_t GridScale(const std::vector<double>& lengths)
{
    // Scales are tried in this order and the first that puts every length on the grid wins; for
    // example, 1500.5 mm fails at 1 but gives 3001 steps at 2.
    for (int64_t scale : {1, 2, 4, 10, 20, 100}) {
        const bool onGrid = std::all_of(lengths.begin(), lengths.end(), [&](double length) {
            const double steps = length * static_cast<double>(scale);
            // The tolerance grows with the step count, so large lengths that carry floating-point
            // noise still count as on the grid.
            return std::abs(steps - std::round(steps)) < kRelativeGridTolerance * std::max(1.0, steps);
        });
        if (onGrid)
            return scale;
    }
    // 0 tells the caller that no grid up to 100 steps per millimetre fits, and BoundConsumedLength
    // then gives up without a bound.
    return 0;
}

int64_t Steps(double length, int64_t scale) { return std::llround(length * static_cast<double>(scale)); }

// Bits of the taken-parts table of the knapsack over `capacity`, at most.
double TableBits(const std::vector<int64_t>& weights, const std::vector<int64_t>& demand, int64_t capacity)
{
    double parts = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        parts += GridKnapsack::PartsOf(std::min<int64_t>(demand[i], capacity / weights[i]));
    return parts * static_cast<double>(capacity + 64);
}

// The least sum of usable bar lengths (in grid steps) that is at least
// `bound`; `bound` rounded up when the sums of the limited bars are too many
// to list or a stop is requested.
int64_t LeastConsumable(const std::vector<int64_t>& lengths, const std::vector<BarKind>& bars, double bound,
                        const SearchControl& control)
{
    const int64_t target = static_cast<int64_t>(std::ceil(bound));
    int64_t unlimited = 0, limitedTotal = 0;
    for (size_t j = 0; j < bars.size(); ++j) {
        if (IsUnlimited(bars[j]))
            unlimited = std::max(unlimited, lengths[j]);
        else
            limitedTotal += lengths[j] * bars[j].available;
        // This limit is checked while summing, so a huge stock returns the rounded-up target
        // before the bitset is allocated.
        if (limitedTotal > kMaxConsumableSums)
            return target;
    }
    // Bit s: the limited bars can add up to s. Each part shifts the bits up by its length.
    const size_t words = static_cast<size_t>(limitedTotal / 64 + 1);
    std::vector<uint64_t> reachable(words, 0);
    reachable[0] = 1;
    for (size_t j = 0; j < bars.size(); ++j) {
        if (IsUnlimited(bars[j]))
            continue;
        if (control.StopRequested())
            return target;
        // Availability is split into parts 1, 2, 4, … and a remainder, so every count from 0 to
        // the stock is reachable; for example, 5 bars become parts of 1, 2 and 2.
        int64_t left = bars[j].available;
        for (int64_t take = 1; left > 0; take *= 2) {
            OrShiftedUp(reachable.data(), words, lengths[j] * std::min(take, left));
            left -= std::min(take, left);
        }
    }
    int64_t least = std::numeric_limits<int64_t>::max();
    for (int64_t s = 0; s <= limitedTotal; ++s) {
        if (!(reachable[static_cast<size_t>(s / 64)] >> (s % 64) & 1))
            continue;
        int64_t total = s;
        // A limited-bar sum short of the target is topped up with whole new bars of the longest
        // unlimited length; for example, target 7000, s = 2000 and unlimited 6000 give 2000 + 6000
        // = 8000.
        if (total < target) {
            // Without new bars a short sum cannot be raised, so it is no candidate.
            if (unlimited == 0)
                continue;
            total += (target - s + unlimited - 1) / unlimited * unlimited;
        }
        least = std::min(least, total);
    }
    // If no sum qualifies this is the int64 maximum; BoundConsumedLength only calls this when an
    // unlimited kind exists.
    return least;
}

} // namespace

std::optional<int64_t> CoverBound(const std::vector<int64_t>& lengths, const std::vector<int64_t>& lower,
                                  const std::vector<int64_t>& upper, const std::vector<double>& carried,
                                  double demanded, int64_t most, const SearchControl& control)
{
    // All lengths are divided by their gcd to shrink the knapsack; for example, 6000 and 4000 give
    // a unit of 2000 and weights 3 and 2.
    int64_t unit = 0;
    for (int64_t length : lengths)
        unit = std::gcd(unit, length);
    if (unit <= 0)
        return std::nullopt;
    // The bars every plan of the node has, then knapsack parts for the others.
    int64_t offset = 0;
    // The demanded value is lowered by the same slack the bound uses, so rounding cannot make the
    // cover claim more than is proven.
    double need = demanded * (1 - kRelativeBoundSlack) - kBoundSlack;
    for (size_t j = 0; j < lengths.size(); ++j) {
        offset += lower[j] * lengths[j];
        need -= static_cast<double>(lower[j]) * carried[j];
    }
    // The forced bars alone already exceed `most`, which is reported as `most` + 1.
    if (offset > most)
        return most + 1;
    if (need <= 0)
        return offset;
    const int64_t capacity = (most - offset) / unit;
    std::vector<int64_t> weights;
    std::vector<std::pair<size_t, int64_t>> chosen;
    std::vector<int64_t> counts(lengths.size(), 0);
    for (size_t j = 0; j < lengths.size(); ++j) {
        weights.push_back(lengths[j] / unit);
        if (!(carried[j] > 0))
            continue;
        // More bars of one length than ceil(need / carried) + 1 cannot help the cover, so the
        // count is capped there; the cap of 4e18 keeps the cast in range.
        const int64_t useful = static_cast<int64_t>(std::min(std::ceil(need / carried[j]) + 1, 4e18));
        const int64_t count = std::min({upper[j] - lower[j], capacity / weights[j], useful});
        if (count > 0) {
            chosen.push_back({j, count});
            counts[j] = count;
        }
    }
    if (TableBits(weights, counts, capacity) > kMaxPricingTableBits)
        return std::nullopt;
    GridKnapsack cover;
    if (!cover.Solve(chosen, weights, carried, capacity, control))
        return std::nullopt;
    // The first capacity whose best carried value reaches `need` is the least whole-bar length.
    for (int64_t c = 0; c <= capacity; ++c)
        if (cover.Best(c) >= need)
            return offset + c * unit;
    return most + 1;
}

ConsumedLengthBound BoundConsumedLength(const CuttingProblem& problem, const Plan& start,
                                        const SearchControl& control)
{
    ConsumedLengthBound result;
    const std::vector<BarKind>& bars = problem.kinds;
    std::vector<double> all{problem.sawThickness};
    // Only the items asked for are rows; the others are left out of every layout.
    std::vector<size_t> rowOfItem(problem.pieceLengths.size(), SIZE_MAX);
    std::vector<size_t> items;
    for (size_t i = 0; i < problem.pieceLengths.size(); ++i)
        if (problem.demand[i] > 0) {
            rowOfItem[i] = items.size();
            items.push_back(i);
            all.push_back(problem.pieceLengths[i]);
        }
    for (const BarKind& bar : bars)
        all.push_back(bar.length);
    const int64_t scale = GridScale(all);
    // Returning the default result leaves `known` false, so callers treat the bound as absent.
    if (scale == 0 || items.empty() || bars.empty())
        return result;

    // A piece takes its length and a saw cut of a bar its length and a saw cut.
    const int64_t saw = Steps(problem.sawThickness, scale);
    std::vector<int64_t> weights, lengths, capacities, demand;
    for (size_t i : items) {
        // A bar holding n pieces needs sum l + (n−1)k ≤ L, which is sum (l + k) ≤ L + k. For
        // example, with L = 6000, k = 4 and pieces of 1000, 5 pieces fit (5020 ≤ 6004) but 6 do
        // not (6024).
        weights.push_back(Steps(problem.pieceLengths[i], scale) + saw);
        demand.push_back(problem.demand[i]);
    }
    int64_t longest = 0;
    size_t unlimited = bars.size();
    for (size_t j = 0; j < bars.size(); ++j) {
        lengths.push_back(Steps(bars[j].length, scale));
        capacities.push_back(lengths.back() + saw);
        longest = std::max(longest, capacities.back());
        // The loop keeps the last unlimited kind, and its capacity sizes the single-item columns
        // and thetaMax.
        if (IsUnlimited(bars[j]))
            unlimited = j;
    }
    if (unlimited == bars.size())
        return result; // without new bars the LP may have no solution
    // The pricing knapsack is solved at the longest capacity each round, so its table size is
    // checked once here.
    if (TableBits(weights, demand, longest) > kMaxPricingTableBits)
        return result;
    GridKnapsack pricing;

    // Rows: the demand of each item, then at most the stock of each limited length.
    ClpSimplex model;
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    std::vector<int> stockRow(bars.size(), -1);
    int rowCount = static_cast<int>(items.size());
    for (size_t j = 0; j < bars.size(); ++j)
        if (!IsUnlimited(bars[j]))
            stockRow[j] = rowCount++;
    model.resize(rowCount, 0);
    for (size_t r = 0; r < items.size(); ++r) {
        model.setRowLower(static_cast<int>(r), static_cast<double>(demand[r]));
        model.setRowUpper(static_cast<int>(r), COIN_DBL_MAX);
    }
    for (size_t j = 0; j < bars.size(); ++j)
        if (stockRow[j] >= 0) {
            model.setRowLower(stockRow[j], -COIN_DBL_MAX);
            model.setRowUpper(stockRow[j], static_cast<double>(bars[j].available));
        }
    // Columns by bar and pieces per row.
    std::set<std::pair<size_t, std::vector<int32_t>>> known;
    auto addColumn = [&](size_t bar, const std::vector<int32_t>& pieces) {
        // Duplicate layouts are not added again; the return value tells the pricing loop whether
        // anything new entered the LP.
        if (!known.insert({bar, pieces}).second)
            return false;
        std::vector<int> rows;
        std::vector<double> elements;
        for (size_t r = 0; r < pieces.size(); ++r)
            if (pieces[r] > 0) {
                rows.push_back(static_cast<int>(r));
                elements.push_back(pieces[r]);
            }
        if (stockRow[bar] >= 0) {
            rows.push_back(stockRow[bar]);
            elements.push_back(1);
        }
        model.addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0, COIN_DBL_MAX,
                        static_cast<double>(lengths[bar]));
        return true;
    };
    // As many pieces of one item as a new bar holds: the LP is always feasible.
    for (size_t r = 0; r < items.size(); ++r) {
        std::vector<int32_t> single(items.size(), 0);
        single[r] = static_cast<int32_t>(std::min<int64_t>(demand[r], capacities[unlimited] / weights[r]));
        // A piece no new bar holds makes the demand row infeasible, so no bound is given.
        if (single[r] <= 0)
            return result; // a piece longer than a new bar
        addColumn(unlimited, single);
    }
    for (const Layout& layout : start) {
        // Layouts with an unknown kind or a pieces vector of the wrong size are skipped rather
        // than rejected.
        if (layout.kind < 0 || static_cast<size_t>(layout.kind) >= bars.size() ||
            layout.pieces.size() != rowOfItem.size())
            continue;
        std::vector<int32_t> pieces(items.size(), 0);
        for (size_t i = 0; i < layout.pieces.size(); ++i)
            if (rowOfItem[i] != SIZE_MAX)
                pieces[rowOfItem[i]] = layout.pieces[i];
        addColumn(static_cast<size_t>(layout.kind), pieces);
    }

    double best = 0;
    double bestDemanded = 0;          // the dual value of the demand at the best bound
    std::vector<double> bestCarried;  // and the most one bar of each length carries
    for (;;) {
        model.primal(1);
        // Any solver status other than optimal ends the search with `known` still false.
        if (model.status() != 0)
            return result;
        ++result.rounds;
        const double* price = model.getRowPrice();
        std::vector<double> values(items.size());
        double demanded = 0;
        for (size_t r = 0; r < items.size(); ++r) {
            // Negative or non-finite duals are clamped to 0, so that theta * y stays a valid dual
            // point for the bound.
            values[r] = std::isfinite(price[r]) ? std::max(0.0, price[r]) : 0.0;
            demanded += values[r] * static_cast<double>(demand[r]);
        }
        std::vector<std::pair<size_t, int64_t>> chosen;
        for (size_t r = 0; r < items.size(); ++r)
            if (values[r] > 0)
                chosen.push_back({r, std::min<int64_t>(demand[r], longest / weights[r])});
        // When the knapsack does not solve, the loop ends and keeps the best bound found so far.
        if (!pricing.Solve(chosen, weights, values, longest, control))
            break;

        // The Lagrangian bound of the header is concave in theta, so its best
        // lies at a kink.
        const double newBar = pricing.Best(capacities[unlimited]);
        // Theta shrinks the duals until the best new-bar layout carries no more than its length;
        // for example, L = 6000 and newBar = 7500 give theta = 0.8.
        const double thetaMax = newBar > 0 ? std::min(1.0, static_cast<double>(lengths[unlimited]) / newBar) : 1.0;
        auto lagrangian = [&](double theta) {
            double value = theta * demanded;
            for (size_t j = 0; j < bars.size(); ++j)
                if (stockRow[j] >= 0)
                    value -= static_cast<double>(bars[j].available) *
                             std::max(0.0, theta * pricing.Best(capacities[j]) - static_cast<double>(lengths[j]));
            return value;
        };
        // The duals of the best bound so far are kept for the exact search.
        auto consider = [&](double theta) {
            const double value = lagrangian(theta);
            // Only a strict improvement replaces the stored duals, so the first theta reaching the
            // best value is the one kept.
            if (!(value > best))
                return;
            best = value;
            bestDemanded = demanded;
            bestCarried.clear();
            for (size_t j = 0; j < bars.size(); ++j)
                bestCarried.push_back(pricing.Best(capacities[j]));
            result.duals.valid = true;
            result.duals.itemValues.assign(problem.pieceLengths.size(), 0);
            for (size_t r = 0; r < items.size(); ++r)
                result.duals.itemValues[items[r]] = theta * values[r] / static_cast<double>(scale);
            result.duals.barPenalties.assign(bars.size(), 0);
            for (size_t j = 0; j < bars.size(); ++j)
                if (stockRow[j] >= 0)
                    result.duals.barPenalties[j] =
                        std::max(0.0, theta * pricing.Best(capacities[j]) - static_cast<double>(lengths[j])) /
                        static_cast<double>(scale);
            result.duals.value = value / static_cast<double>(scale);
        };
        consider(thetaMax);
        for (size_t j = 0; j < bars.size(); ++j) {
            const double carried = pricing.Best(capacities[j]);
            // Each limited length adds a kink at L_j / best_j, where its penalty term starts to
            // grow; only kinks below thetaMax are feasible.
            if (stockRow[j] >= 0 && carried > 0 && static_cast<double>(lengths[j]) / carried < thetaMax)
                consider(static_cast<double>(lengths[j]) / carried);
        }

        size_t priced = 0;
        bool added = false;
        for (size_t j = 0; j < bars.size(); ++j) {
            // Stock rows are ≤ rows, so their duals in this minimisation are nonpositive; their
            // negation acts as a penalty added to the bar's cost.
            const double stockPrice = stockRow[j] >= 0 ? std::min(0.0, price[stockRow[j]]) : 0.0;
            const double cost = static_cast<double>(lengths[j]) - stockPrice;
            if (pricing.Best(capacities[j]) > cost * (1 + kRelativeBoundSlack) + kPricingTolerance) {
                ++priced;
                std::vector<int32_t> pieces(items.size(), 0);
                pricing.Trace(capacities[j], pieces);
                added |= addColumn(j, pieces);
            }
        }
        const double gapClosed = model.objectiveValue() * (1 - kRelativeBoundSlack) - kBoundSlack;
        // Convergence means either no layout prices out, or the Lagrangian already reaches the
        // slackened LP value, so no new column can raise the bound.
        if (priced == 0 || best >= gapClosed) {
            result.converged = true;
            break;
        }
        // When every priced layout was already known, another solve would give the same duals, so
        // the loop stops without convergence.
        if (!added || control.ShouldEnd())
            break;
    }
    const double proven = best * (1 - kRelativeBoundSlack) - kBoundSlack;
    result.known = true;
    result.gridScale = scale;
    // The set orders the columns by kind and then by pieces, and each becomes a one-bar layout
    // over all items, with 0 for items not asked for.
    for (const auto& [bar, pieces] : known) {
        Layout layout{static_cast<int32_t>(bar), std::vector<int32_t>(problem.pieceLengths.size(), 0), 1};
        for (size_t r = 0; r < items.size(); ++r)
            layout.pieces[items[r]] = pieces[r];
        result.columns.push_back(std::move(layout));
    }
    result.lpBound = proven / static_cast<double>(scale);
    // Whole bars: the cover bound, up to the fractional one and a bar of each length more.
    double raised = std::max(0.0, proven);
    if (!bestCarried.empty()) {
        // The cover searches up to the fractional bound plus one bar of each length.
        int64_t most = static_cast<int64_t>(std::ceil(proven));
        for (int64_t length : lengths)
            most += length;
        std::vector<int64_t> lower(bars.size(), 0), upper;
        for (const BarKind& bar : bars)
            upper.push_back(IsUnlimited(bar) ? kUnlimited : bar.available);
        const std::optional<int64_t> cover = CoverBound(lengths, lower, upper, bestCarried, bestDemanded, most, control);
        // A cover of `most` + 1 means nothing was found within range, so it does not raise the
        // bound.
        if (cover && *cover <= most)
            raised = std::max(raised, static_cast<double>(*cover));
    }
    // For example, at scale 1 with one unlimited length of 6000 and no stock, a raised value of
    // 8500 rounds up to 12000.
    result.bound = static_cast<double>(LeastConsumable(lengths, bars, raised, control)) / static_cast<double>(scale);
    return result;
}

} // namespace kalomax::optimizer
