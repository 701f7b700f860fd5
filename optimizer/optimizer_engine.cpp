/*
 * Reads a job from the program through IOptimizer, groups its orders by type, turns each type into
 * a CuttingProblem, searches a plan for it and hands that plan back through AddItemToBeCut and
 * AddOptimizedResult. Small adapter classes carry orders, items and layouts across the callback
 * interfaces. Run gives each type a share of the remaining time in proportion to its pieces and
 * reports progress on the scale of the job's total pieces. SearchAndDeliver chains the searches
 * and keeps the best valid plan. Large problems, or a search that runs out of memory, fall back to
 * sparse layouts.
 */
#include "optimizer_engine.h"

#include "consumed_length_bound.h"
#include "heuristic_search.h"
#include "large_type_layout.h"
#include "pattern_mip.h"
#include "plan_score.h"
#include "type_search.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <new>

namespace kalomax::optimizer {
namespace {

// Writes each value the program sets into the referenced JobOrder; a null text becomes an empty
// string.
class OrderTarget final : public IOrderTarget {
public:
    explicit OrderTarget(JobOrder& order) : order_(order) {}
    void KX_OPTIMIZER_CALL SetProfileCode(const char* text) override { order_.profileCode = Text(text); }
    void KX_OPTIMIZER_CALL SetMaterial(const char* text) override { order_.material = Text(text); }
    void KX_OPTIMIZER_CALL SetColor(const char* text) override { order_.color = Text(text); }
    void KX_OPTIMIZER_CALL SetIdentifier(const char* text) override { order_.identifier = Text(text); }
    void KX_OPTIMIZER_CALL SetLength(double length) override { order_.length = length; }
    void KX_OPTIMIZER_CALL SetQuantity(int32_t quantity) override { order_.quantity = quantity; }
    void KX_OPTIMIZER_CALL SetTypeIndex(int32_t typeIndex) override { order_.typeIndex = typeIndex; }

private:
    static std::string Text(const char* text) { return text ? std::string(text) : std::string(); }
    JobOrder& order_;
};

// Copies the item's identifier map into a vector so the program can ask for identifiers by
// position. The referenced item must outlive the source.
class ItemSource final : public IItemToBeCutSource {
public:
    explicit ItemSource(const JobItem& item)
        : item_(item), identifiers_(item.identifiers.begin(), item.identifiers.end())
    {
    }
    double KX_OPTIMIZER_CALL ItemLength() override { return item_.length; }
    int32_t KX_OPTIMIZER_CALL ItemQuantity() override { return item_.quantity; }
    int32_t KX_OPTIMIZER_CALL IdentifierCount() override
    {
        return static_cast<int32_t>(identifiers_.size());
    }
    // An index out of range yields count 0 and an empty string. The third argument is ignored.
    const char* KX_OPTIMIZER_CALL Identifier(int32_t index, int32_t* count, void*) override
    {
        if (index < 0 || static_cast<size_t>(index) >= identifiers_.size()) {
            if (count)
                *count = 0;
            return "";
        }
        if (count)
            *count = identifiers_[index].second;
        return identifiers_[index].first.c_str();
    }

private:
    const JobItem& item_;
    std::vector<std::pair<std::string, int32_t>> identifiers_;
};

// Keeps a reference to the pieces vector, not a copy. In the sparse Deliver that buffer is
// rewritten after each AddOptimizedResult call, so its contents match this layout only during that
// call.
class ResultSource final : public IOptimizedResultSource {
public:
    ResultSource(double barLength, double usedLength, int32_t barCount, const std::vector<int32_t>& pieces)
        : barLength_(barLength), usedLength_(usedLength), barCount_(barCount), pieces_(pieces)
    {
    }
    double KX_OPTIMIZER_CALL BarLength() override { return barLength_; }
    double KX_OPTIMIZER_CALL UsedLength() override { return usedLength_; }
    int32_t KX_OPTIMIZER_CALL BarCount() override { return barCount_; }
    int32_t KX_OPTIMIZER_CALL ItemCount() override { return static_cast<int32_t>(pieces_.size()); }
    int32_t KX_OPTIMIZER_CALL PiecesOfItem(int32_t index) override
    {
        if (index < 0 || static_cast<size_t>(index) >= pieces_.size())
            return 0;
        return pieces_[index];
    }

private:
    double barLength_, usedLength_;
    int32_t barCount_;
    const std::vector<int32_t>& pieces_;
};

// Saturates instead of wrapping: 3'000'000'000 becomes 2147483647.
int32_t ClampToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

// Rejects NaN, infinities, zero and negative lengths.
bool IsUsableLength(double length)
{
    return std::isfinite(length) && length > 0;
}

// Sends a non-decreasing count between 0 and the total, and the total at the end.
class Progress {
public:
    // The total is clamped to [0, INT32_MAX], so the int passed to Invoke cannot overflow.
    Progress(IDelegate<int>* delegate, int64_t total)
        : delegate_(delegate), total_(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()))
    {
    }
    void Report(double count)
    {
        // The negated comparison also rejects NaN.
        if (!delegate_ || !(count >= 0))
            return;
        // Capping at 4e18 before the cast keeps the conversion inside the int64 range. The result
        // is then capped at the total.
        int64_t value = std::min<int64_t>(static_cast<int64_t>(std::min(count, 4e18)), total_);
        // Only increases are sent, so repeated or smaller counts make no call.
        if (value > last_) {
            last_ = value;
            delegate_->Invoke(static_cast<int>(value));
        }
    }
    // Sends the total if it was not reached yet. With a total of 0 and nothing sent, this is one
    // call with 0.
    void Finish()
    {
        if (delegate_ && last_ < total_) {
            last_ = total_;
            delegate_->Invoke(static_cast<int>(total_));
        } else if (delegate_ && last_ < 0) {
            last_ = 0;
            delegate_->Invoke(0);
        }
    }

private:
    IDelegate<int>* delegate_;
    int64_t total_;
    int64_t last_ = -1;
};

// Every item of the type is handed over before any of its layouts.
void DeliverItems(IOptimizer& optimizer, const JobType& type)
{
    for (const JobItem& item : type.items) {
        ItemSource source(item);
        optimizer.AddItemToBeCut(type.typeIndex, &source);
    }
}

void Deliver(IOptimizer& optimizer, const JobType& type, const CuttingProblem& problem, const Plan& plan)
{
    DeliverItems(optimizer, type);
    for (const Layout& layout : plan) {
        const double barLength = problem.kinds[layout.kind].length;
        ResultSource source(barLength, UsedLength(problem, layout.pieces, barLength),
                            ClampToInt32(layout.barCount), layout.pieces);
        optimizer.AddOptimizedResult(type.typeIndex, &source);
    }
}

// The program reads one entry per item of every layout: one buffer of them,
// cleared again after each layout.
void Deliver(IOptimizer& optimizer, const JobType& type, const CuttingProblem& problem, const SparsePlan& plan)
{
    DeliverItems(optimizer, type);
    // Holds one zeroed entry per piece length, because ResultSource reads a dense vector.
    std::vector<int32_t> pieces(problem.pieceLengths.size(), 0);
    for (const SparseLayout& layout : plan) {
        for (const auto& [item, count] : layout.pieces)
            pieces[item] = count;
        const double barLength = problem.kinds[layout.kind].length;
        ResultSource source(barLength, SparseUsedLength(problem, layout, barLength), ClampToInt32(layout.barCount),
                            pieces);
        optimizer.AddOptimizedResult(type.typeIndex, &source);
        // Resets only the entries this layout set, so each layout costs its own sparse size rather
        // than a pass over every length.
        for (const auto& [item, count] : layout.pieces)
            pieces[item] = 0;
    }
}

} // namespace

// Types come out in ascending type index because the std::map orders its keys.
Job ReadJob(IOptimizer& optimizer)
{
    Job job;
    // A negative count is treated as no orders.
    const int32_t orderCount = std::max(0, optimizer.OrderCount());
    std::map<int32_t, std::vector<JobOrder>> ordersByType;
    for (int32_t i = 0; i < orderCount; ++i) {
        JobOrder order;
        OrderTarget target(order);
        optimizer.ReadOrder(i, &target);
        // Sums every quantity as given, including orders whose length is later skipped.
        job.totalPieces += order.quantity;
        ordersByType[order.typeIndex].push_back(std::move(order));
    }
    job.reuseStubs = optimizer.ReuseStubs() != 0;

    for (const auto& [typeIndex, orders] : ordersByType) {
        JobType type;
        type.typeIndex = typeIndex;
        // One item per distinct length (exact equality), longest first.
        struct Sum {
            int64_t quantity = 0;
            std::map<std::string, int64_t> identifiers;
        };
        // std::greater keys give longest first. Lengths are merged only when exactly equal, so
        // 1000.0 and 1000.0000001 stay separate items.
        std::map<double, Sum, std::greater<double>> byLength;
        for (const JobOrder& order : orders) {
            type.orderedPieces += order.quantity;
            // Non-finite lengths are still counted in orderedPieces, so progress stays on the
            // totalPieces scale.
            if (!std::isfinite(order.length))
                continue;
            Sum& sum = byLength[order.length];
            sum.quantity += order.quantity;
            // Quantities add per identifier. For example, orders A:3, A:-1 and B:2 of one length
            // give quantity 4, with A at 2 and B at 2.
            sum.identifiers[order.identifier] += order.quantity;
        }
        for (const auto& [length, sum] : byLength) {
            // Lengths whose quantities cancel out or are negative produce no item.
            if (sum.quantity <= 0)
                continue; // asks for nothing
            JobItem item;
            item.length = length;
            item.quantity = ClampToInt32(sum.quantity);
            for (const auto& [identifier, count] : sum.identifiers)
                if (count > 0)
                    item.identifiers[identifier] = ClampToInt32(count);
            type.items.push_back(std::move(item));
        }
        type.defaultLength = optimizer.DefaultLength(typeIndex);
        const int32_t stockCount = std::max(0, optimizer.StockBarCount(typeIndex));
        // Stock entries are copied unchecked; MakeProblem filters them.
        for (int32_t k = 0; k < stockCount; ++k) {
            double length = 0;
            int32_t quantity = 0;
            optimizer.ReadStockBar(typeIndex, k, &length, &quantity);
            type.stock.push_back({length, quantity});
        }
        type.minReusedLength = optimizer.MinReusedLength(typeIndex);
        type.maxWasteLength = optimizer.MaxWasteLength(typeIndex);
        job.types.push_back(std::move(type));
    }
    return job;
}

CuttingProblem MakeProblem(const JobType& type, bool reuseStubs, double sawThickness)
{
    CuttingProblem problem;
    // A non-finite or negative saw thickness counts as 0.
    problem.sawThickness = std::isfinite(sawThickness) && sawThickness > 0 ? sawThickness : 0;
    problem.minReusedLength = type.minReusedLength;
    problem.maxWasteLength = type.maxWasteLength;

    // Only the first stock entry of a length counts, as the bars to buy and
    // the stock update look at that entry alone.
    const bool hasDefault = IsUsableLength(type.defaultLength);
    std::vector<double> seen;
    for (const auto& [length, quantity] : type.stock) {
        // The length is marked seen before the usability check. For example, with (6000, 0)
        // followed by (6000, 5), the second entry is ignored and stock adds no 6000 bar.
        if (std::find(seen.begin(), seen.end(), length) != seen.end())
            continue;
        seen.push_back(length);
        if (!IsUsableLength(length) || quantity <= 0)
            continue;
        // Without reuse, only stock entries of the default length remain.
        if (!reuseStubs && !(hasDefault && length == type.defaultLength))
            continue; // stubs are left alone
        problem.kinds.push_back(BarKind{length, quantity, quantity});
    }
    if (hasDefault) {
        auto same = std::find_if(problem.kinds.begin(), problem.kinds.end(),
                                 [&](const BarKind& k) { return k.length == type.defaultLength; });
        // A stock entry of the default length becomes unlimited but keeps its stock quantity as
        // the third value.
        if (same != problem.kinds.end())
            same->available = kUnlimited;
        else
            problem.kinds.push_back(BarKind{type.defaultLength, kUnlimited, 0});
    }
    // Ascending order makes back() the longest bar, which the fit check below relies on.
    std::sort(problem.kinds.begin(), problem.kinds.end(),
              [](const BarKind& a, const BarKind& b) { return a.length < b.length; });

    const double longest = problem.kinds.empty() ? 0 : problem.kinds.back().length;
    for (const JobItem& item : type.items) {
        problem.pieceLengths.push_back(item.length);
        // Every item is kept so problem indexes match type.items. A piece longer than the longest
        // bar plus kFitTolerance gets demand 0: with a longest bar of 6000, a 6500 piece is not
        // cut.
        const bool cuttable = item.length > 0 && item.length <= longest + kFitTolerance;
        problem.demand.push_back(cuttable ? item.quantity : 0);
    }
    return problem;
}

// Optimality is claimed only when a bound is known and nothing is left uncut. It compares bar
// counts when the bound has a count (bars >= 0), otherwise bar length with LengthTolerance.
static TypeResult Assess(const CuttingProblem& problem, const Plan& plan, const LowerBound& bound)
{
    TypeResult result;
    result.bound = bound;
    const PlanScore score = ScorePlan(problem, plan);
    for (const Layout& layout : plan)
        result.bars += layout.barCount;
    result.barLength = score.barLength;
    result.uncutPieces = score.uncutPieces;
    if (bound.known && score.uncutPieces == 0) {
        if (bound.bars >= 0)
            result.provenOptimal = result.bars <= bound.bars;
        else
            result.provenOptimal = score.barLength <= bound.barLength + LengthTolerance(bound.barLength, 0);
    }
    return result;
}

// With reuse stubs on, a plan of the type that leaves its stubs alone is a plan of it too:
// one bar length, which column generation lays out close to the optimum, where the search
// over several lengths relies on the heuristic alone. Its best plan, the kinds taken by
// length into `problem`, competes with the plan of the whole problem. Nothing when the
// type has no stubs to leave out.
static std::optional<Plan> PlanWithoutStubs(ILayoutSearch& search, const JobType& type, const CuttingProblem& problem,
                                            double sawThickness, const SearchControl& control)
{
    // The same type with reuse off. An equal number of kinds means there are no stubs to leave
    // out.
    const CuttingProblem plain = MakeProblem(type, false, sawThickness);
    if (plain.kinds.size() == problem.kinds.size())
        return std::nullopt;
    std::optional<Plan> initial = search.BuildInitialPlan(plain, control);
    if (!initial || !IsValidPlan(plain, *initial))
        return std::nullopt;
    Plan best = std::move(*initial);
    if (!control.ShouldEnd()) {
        Plan improved = search.Improve(plain, best, control);
        // The improved plan replaces the initial one only when it is valid and scores strictly
        // better.
        if (IsValidPlan(plain, improved) && ComparePlanScores(ScorePlan(plain, improved), ScorePlan(plain, best)) < 0)
            best = std::move(improved);
    }
    // Re-indexes each layout's kind by bar length into problem.kinds. If a length is absent there,
    // the whole plan is dropped.
    for (Layout& layout : best) {
        const double length = plain.kinds[layout.kind].length;
        const auto kind = std::find_if(problem.kinds.begin(), problem.kinds.end(),
                                       [&](const BarKind& k) { return k.length == length; });
        if (kind == problem.kinds.end())
            return std::nullopt;
        layout.kind = static_cast<int32_t>(kind - problem.kinds.begin());
    }
    return best;
}

// Starts with the search that MakeTypeSearch returns; SetSearch can replace it.
COptimizerEngine::COptimizerEngine() : search_(MakeTypeSearch()) {}

std::optional<TypeResult> COptimizerEngine::SearchAndDeliver(IOptimizer& optimizer, const JobType& type,
                                                             const CuttingProblem& problem, bool reuseStubs,
                                                             double sawThickness, const SearchControl& control,
                                                             const std::function<void()>& initialPlanBuilt)
{
    // No initial plan means a stop ended the search, and nothing of the type is delivered.
    std::optional<Plan> initial = search_->BuildInitialPlan(problem, control);
    if (!initial)
        return std::nullopt;
    // An invalid initial plan is replaced by an empty one, which later candidates then compete
    // against.
    Plan best = IsValidPlan(problem, *initial) ? std::move(*initial) : Plan{};
    initialPlanBuilt();
    // Bars of several lengths: the bound in consumed length, in at most a quarter of the time.
    ConsumedLengthBound lengthBound;
    if (!HasSingleBarLength(problem) && !control.ShouldEnd()) {
        const SearchClock::time_point start = SearchClock::now();
        // A quarter of the time left to the deadline, or zero time if the deadline has passed. For
        // example, 8 s left gives the bound 2 s.
        const SearchControl quarter(stop_, start + (std::max(control.Deadline(), start) - start) / 4);
        lengthBound = BoundConsumedLength(problem, best, quarter);
    }
    // Adopts a candidate only when it is valid and scores strictly better than the current best.
    auto consider = [&](const std::optional<Plan>& plan) {
        if (plan && IsValidPlan(problem, *plan) && ComparePlanScores(ScorePlan(problem, *plan), ScorePlan(problem, best)) < 0)
            best = *plan;
    };
    if (reuseStubs && !control.ShouldEnd()) {
        // At most half of the type's time, so the whole problem keeps the rest.
        const SearchClock::time_point start = SearchClock::now();
        const SearchControl half(stop_, start + (std::max(control.Deadline(), start) - start) / 2);
        consider(PlanWithoutStubs(*search_, type, problem, sawThickness, half));
    }
    LowerBound bound;
    if (!control.ShouldEnd()) {
        Plan improved = search_->Improve(problem, best, control);
        // The lower bound is read right after Improve, so it belongs to that call.
        bound = search_->LastLowerBound();
        consider(improved);
    }
    // Bars of several lengths: the exact search from the best plan, in the
    // rest of the type's time.
    if (lengthBound.known && HasMipSolver() && !control.ShouldEnd()) {
        const PatternMipResult exact = SearchPatternMip(problem, best, lengthBound, PatternMipLimits{}, control);
        // Only an exhaustive MIP run proves its bound, and the bound can only rise.
        if (exact.exhaustive)
            lengthBound.bound = std::max(lengthBound.bound, exact.bound);
        if (exact.plan) {
            // Its plan has the least bar length found; the later terms of the
            // objective get a short polish.
            consider(exact.plan);
            // The polish starts from best, which already includes the exact plan if that plan was
            // better.
            consider(PolishPlan(problem, best, control));
        }
    }
    if (!bound.known)
        bound = ComputeLowerBound(problem, SearchControl(stop_, SearchClock::now()));
    // The tighter bound wins: the consumed-length bound replaces the bar-length bound when it is
    // larger.
    if (lengthBound.known && (!bound.known || lengthBound.bound > bound.barLength)) {
        bound.known = true;
        bound.barLength = lengthBound.bound;
    }
    // Normalized before delivery so that the program and Assess see the same plan.
    NormalizePlan(best);
    Deliver(optimizer, type, problem, best);
    TypeResult result = Assess(problem, best, bound);
    result.typeIndex = type.typeIndex;
    return result;
}

int32_t COptimizerEngine::Run(IOptimizer& optimizer, double sawThickness)
{
    // One deadline for the whole Run; each type's deadline is carved out of it.
    const SearchClock::time_point deadline = SearchClock::now() + timeLimit_;
    results_.clear();
    const Job job = ReadJob(optimizer);
    Progress progress(progress_, job.totalPieces);

    // Each type gets a share of the remaining time after its pieces.
    std::vector<double> timeWeight;
    double remainingWeight = 0;
    for (const JobType& type : job.types) {
        int64_t pieces = 0;
        for (const JobItem& item : type.items)
            pieces += item.quantity;
        // Weights count only the pieces that made it into items. A type with none still weighs 1.
        timeWeight.push_back(static_cast<double>(std::max<int64_t>(1, pieces)));
        remainingWeight += timeWeight.back();
    }

    double done = 0;
    for (size_t t = 0; t < job.types.size(); ++t) {
        // Checked before each type, so the types already delivered stay complete.
        if (StopRequested())
            return KX_OPTIMIZER_STOPPED;
        const JobType& type = job.types[t];
        // Progress uses orderedPieces, matching the totalPieces scale used by Progress.
        const double progressWeight = static_cast<double>(std::max<int64_t>(0, type.orderedPieces));
        if (type.items.empty()) {
            done += progressWeight;
            progress.Report(done);
            remainingWeight -= timeWeight[t];
            continue;
        }
        const CuttingProblem problem = MakeProblem(type, job.reuseStubs, sawThickness);

        const SearchClock::time_point now = SearchClock::now();
        SearchClock::time_point typeDeadline = now;
        // The time share is the time left times weight over remaining weight. For example, with
        // weights 10, 30 and 60 and 10 s left, the first type gets 1 s; the second then gets 9 s ×
        // 30/90 = 3 s. The last type always gets all that remains.
        if (deadline > now)
            typeDeadline = now + std::chrono::duration_cast<SearchClock::duration>(
                                     (deadline - now) * (timeWeight[t] / remainingWeight));
        remainingWeight -= timeWeight[t];
        // Maps the search's fraction onto 10%–100% of the type's weight. The first 10% is reported
        // when the initial plan is built.
        const SearchControl control(stop_, typeDeadline, [&](double fraction) {
            progress.Report(done + progressWeight * (0.1 + 0.9 * std::clamp(fraction, 0.0, 1.0)));
        });

        std::optional<TypeResult> result;
        // IsLargeProblem is told whether time is already over; a large problem skips the dense
        // search.
        if (!IsLargeProblem(problem, control.ShouldEnd())) {
            try {
                result = SearchAndDeliver(optimizer, type, problem, job.reuseStubs, sawThickness, control,
                                          [&] { progress.Report(done + progressWeight * 0.1); });
                if (!result)
                    return KX_OPTIMIZER_STOPPED; // nothing of this type is delivered
            } catch (const std::bad_alloc&) {
                // Its layouts hold an entry per length: out of memory, the sparse layouts
                // of the sequential heuristic still fit.
            }
        }
        if (!result) {
            // The sparse fallback used for large problems and after bad_alloc. No plan means a
            // stop.
            std::optional<SparsePlan> plan = LayOutLargeProblem(problem, control);
            if (!plan)
                return KX_OPTIMIZER_STOPPED;
            Deliver(optimizer, type, problem, *plan);
            const SparsePlanFigures figures = MeasureSparsePlan(problem, *plan);
            // The bound here comes from piece lengths alone, and optimality is never claimed.
            result = TypeResult{type.typeIndex, PieceLengthBound(problem), figures.bars, figures.barLength,
                                figures.uncutPieces, false};
        }
        results_.push_back(*result);
        done += progressWeight;
        progress.Report(done);
    }
    // A stop after the last type still returns STOPPED, although every type was delivered.
    if (StopRequested())
        return KX_OPTIMIZER_STOPPED;
    // Sends the total if the counts fell short of it, for example when pieces had non-finite
    // lengths.
    progress.Finish();
    return KX_OPTIMIZER_DONE;
}

} // namespace kalomax::optimizer
