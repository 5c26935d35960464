/*
 * Keeps the chart's point sets consistent and turns axis settings into a drawn range and its label
 * texts. The sets share one length, and the current set number stays within the sets that exist,
 * so the point accessors only need to check the point. For an axis, Compute settles the range and
 * the number of divisions, and Labels then makes one text per division end from that result.
 */
#include "results/ChartSettings.h"

#include <algorithm>
#include <cmath>

#include "util/NumberFormat.h"

ChartSettings::ChartSettings() {
    PrintPlacement.Fill(0);
    setNumbers_.Fill(0);
    // thisSet_ starts at 1, so set 1 must exist before a point can be addressed.
    SetNumSets(1);
}

void ChartSettings::SetNumSets(int n) {
    if (n < 1 || n > kChartMaxSets) throw KvError("Invalid property value", 380);
    // Only added sets take the fill value, which already has points_ zeroed points and so matches
    // the others in length.
    sets_.resize(static_cast<size_t>(n), std::vector<ChartPoint>(static_cast<size_t>(points_)));
    // Shrinking can remove the current set; without this, at() would index past sets_.
    if (thisSet_ > n) thisSet_ = n;
}

void ChartSettings::SetNumPoints(int n) {
    if (n < 0 || n > kMaxTableCount) throw KvError("Invalid property value", 380);
    points_ = n;
    for (auto& s : sets_) s.resize(static_cast<size_t>(n));
}

void ChartSettings::SetThisSet(int s) {
    if (s < 1 || s > NumSets()) throw KvError("Invalid property value", 380);
    thisSet_ = s;
}

ChartPoint& ChartSettings::at(int point) {
    if (point < 1 || point > points_) throw SubscriptOutOfRange();
    return sets_[static_cast<size_t>(thisSet_ - 1)][static_cast<size_t>(point - 1)];
}

const std::vector<ChartPoint>& ChartSettings::Points(int set) const {
    if (set < 1 || set > NumSets()) throw SubscriptOutOfRange();
    return sets_[static_cast<size_t>(set - 1)];
}

namespace ChartScale {

namespace {

constexpr int kTargetDivisions = 8;

// Rounds an eighth of the span to 1, 2, 5 or 10 times a power of ten. The span must be above 0
// because its logarithm is taken. A span of 37 gives raw 4.625, mag 1 and a step of 5.
double NiceStep(double span) {
    double raw = span / kTargetDivisions;
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double f = raw / mag;
    double nice = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    return nice * mag;
}

AxisRange Nice(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
    if (lo > hi) std::swap(lo, hi);
    // Also true when both ends are 0, so NiceStep does not get a zero span. A single value of 50
    // becomes 45 to 55.
    if (hi - lo <= std::max(std::fabs(lo), std::fabs(hi)) * 1e-12) {
        // A single value: a range around it.
        double pad = lo == 0 ? 1.0 : std::fabs(lo) * 0.1;
        lo -= pad;
        hi += pad;
    }
    double step = NiceStep(hi - lo);
    // A little slack so that a value on a division is not pushed to the next one by rounding.
    const double eps = step * 1e-9;
    AxisRange r;
    // Both ends move outward to whole steps: data from 3 to 40 with step 5 give 0 to 40 in 8
    // divisions.
    r.Min = std::floor((lo + eps) / step) * step;
    r.Max = std::ceil((hi - eps) / step) * step;
    r.Divisions = std::max(1, static_cast<int>(std::lround((r.Max - r.Min) / step)));
    return r;
}

// Texts with a fixed number of decimals, "#,##0" grouping kept.
std::vector<std::string> Fixed(const AxisRange& range, int decimals) {
    std::string pattern = "#,##0";
    if (decimals > 0) pattern += "." + std::string(static_cast<size_t>(decimals), '0');
    std::vector<std::string> out;
    for (int i = 0; i <= range.Divisions; ++i) out.push_back(FormatNumber(range.Min + i * range.Step(), pattern));
    return out;
}

bool Distinct(const std::vector<std::string>& labels) {
    for (size_t i = 1; i < labels.size(); ++i)
        if (labels[i] == labels[i - 1]) return false;
    return true;
}

}  // namespace

AxisRange Compute(const ChartAxis& axis, double dataMin, double dataMax) {
    if (!std::isfinite(dataMin) || !std::isfinite(dataMax)) dataMin = dataMax = 0;
    if (axis.ScaleMode == kScaleUser && std::isfinite(axis.Min) && std::isfinite(axis.Max) && axis.Max > axis.Min) {
        AxisRange r;
        r.Min = axis.Min;
        r.Max = axis.Max;
        r.Divisions = std::clamp<int>(axis.Divisions, 1, kMaxDrawnDivisions);
        return r;
    }
    // Data from 20 to 90 are scaled as 0 to 90, in 9 divisions of 10.
    if (axis.ScaleMode == kScaleZeroOrigin) return Nice(std::min(dataMin, 0.0), std::max(dataMax, 0.0));
    return Nice(dataMin, dataMax);
}

std::vector<std::string> Labels(const AxisRange& range, const std::string& format) {
    std::vector<std::string> out;
    const double step = range.Step();
    for (int i = 0; i <= range.Divisions; ++i) {
        double v = range.Min + i * step;
        if (std::fabs(v) < std::fabs(step) * 1e-9) v = 0;  // no "-0.000" from rounding
        out.push_back(format.empty() ? ShortestDouble(v) : FormatNumber(v, format));
    }
    if (Distinct(out)) return out;
    // Here the axis format is given up for plain decimals. A range of 0 to 1 in 5 divisions with
    // format "0" repeats "0", so one decimal is used: "0.0", "0.2" and so on. If 12 decimals do
    // not separate the neighbours either, the texts in the original format are returned.
    for (int decimals = 0; decimals <= 12; ++decimals) {
        std::vector<std::string> fixed = Fixed(range, decimals);
        if (Distinct(fixed)) return fixed;
    }
    return out;
}

}  // namespace ChartScale
