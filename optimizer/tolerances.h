// The tolerances of the optimizer's floating-point work, in one place.
// Lengths are millimetres; values are dual values, fill ratios or LP values.
#ifndef KALOMAX_OPTIMIZER_TOLERANCES_H
#define KALOMAX_OPTIMIZER_TOLERANCES_H

#include <algorithm>
#include <cmath>

namespace kalomax::optimizer {

// Sums of floating-point lengths that are equal on paper still fit a bar
// this much shorter.
inline constexpr double kFitTolerance = 1e-7;

// Two totals of bar length closer than this are equal when plans are
// compared: an absolute part and a part relative to the longer total.
inline constexpr double kLengthTolerance = 1e-6;
inline constexpr double kRelativeLengthTolerance = 1e-12;
inline double LengthTolerance(double a, double b)
{
    return kLengthTolerance + kRelativeLengthTolerance * std::max(std::fabs(a), std::fabs(b));
}

// A value (fill ratio, dual value) counts as larger than another only by more than this.
inline constexpr double kValueTolerance = 1e-12;
// The same in the knapsack searches of the heuristics, whose values are lengths.
inline constexpr double kSearchValueTolerance = 1e-9;

// A lower bound from an LP value is rounded up after giving away this much
// (absolute, relative) against rounding noise in the sums of dual values.
inline constexpr double kBoundSlack = 1e-6;
inline constexpr double kRelativeBoundSlack = 1e-9;

// An LP variable this close to a whole number counts as that number; the
// rounding of the LP solution takes a column this close to 1 as used.
inline constexpr double kIntegralityTolerance = 1e-6;
inline constexpr double kRoundingTolerance = 1e-9;

// Lengths this close to a grid point lie on the grid: in grid steps for the
// column generation's pricing, relative to the steps for the bound in length.
inline constexpr double kGridTolerance = 1e-6;
inline constexpr double kRelativeGridTolerance = 1e-9;

// A layout prices out of the bound in length when it carries more dual value
// than its cost by this (relative part: kRelativeBoundSlack).
inline constexpr double kPricingTolerance = 1e-7;
// A cell of the knapsack's dynamic programme takes a part only when it gains
// more than this, so equal values keep the earlier choice.
inline constexpr double kProgrammeTolerance = 1e-15;
// Slack of the exact packing on the values of bars against rounding: it can
// only let the search look at more bars, never accept one that does not fit.
inline constexpr double kPackingSlack = 1e-7;

} // namespace kalomax::optimizer

#endif
