#include "app/Module1.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "app/ModelTables.h"
#include "util/UserPrompt.h"
#include "util/NumberFormat.h"

float DegToRad = static_cast<float>(1.0 / 57.29578);

namespace Module1 {

namespace {

// One relative point of the pass: its position, its control point's and its relationship's.
struct RelativeJob {
    int point;
    int control;
    int relationship;
};

void MoveRowUp(GridTarget& grid, int row) {
    const int rows = grid.Rows();
    const int cols = grid.Cols();
    for (int r = row; r <= rows - 2; ++r) {
        for (int c = 0; c < cols; ++c) grid.SetTextMatrix(r, c, grid.TextMatrix(r + 1, c));
        grid.SetRowHeight(r, grid.RowHeight(r + 1));  // hidden rows stay hidden
    }
    grid.SetRows(rows - 1);
}

}  // namespace

std::vector<int> RelativeLoop(const Table<PointRecord>& points) {
    const int n = points.Count();
    // The first point of every number, as the pass finds a control point: (number, index) sorted,
    // so the lowest index of a number comes first. Every open and save runs this, so it stays
    // small where the model is.
    std::vector<std::pair<int, int>> byNumber;
    byNumber.reserve(static_cast<size_t>(n));
    for (int j = 1; j <= n; ++j) byNumber.emplace_back(points[j].PointNumber, j);
    std::sort(byNumber.begin(), byNumber.end());
    std::vector<int> control(static_cast<size_t>(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
        const int number = points[j].RelativePoint;
        if (number == 0) continue;
        const auto at = std::lower_bound(byNumber.begin(), byNumber.end(), std::make_pair(number, 0));
        if (at != byNumber.end() && at->first == number) control[j] = at->second;
    }

    // Each chain is followed once: 1 while on the chain being followed, 2 once it is done.
    std::vector<char> state(static_cast<size_t>(n) + 1, 0);
    std::vector<int> chain;
    for (int j = 1; j <= n; ++j) {
        if (state[j] != 0) continue;
        chain.clear();
        int at = j;
        for (; at != 0 && state[at] == 0; at = control[at]) {
            state[at] = 1;
            chain.push_back(at);
        }
        if (at != 0 && state[at] == 1) {
            std::vector<int> loop(std::find(chain.begin(), chain.end(), at), chain.end());
            std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
            return loop;
        }
        for (int c : chain) state[c] = 2;
    }
    return {};
}

std::string RelativeLoopText(const Table<PointRecord>& points, const std::vector<int>& loop) {
    if (loop.empty()) return {};
    auto point = [&](int at) { return std::to_string(points[at].PointNumber) + " (" + points[at].Name + ")"; };
    constexpr size_t kShown = 6;
    std::string text = "Point " + point(loop[0]);
    for (size_t i = 1; i < loop.size() && i < kShown; ++i)
        text += (i == 1 ? " is placed from point " : ", which is placed from point ") + point(loop[i]);
    if (loop.size() > kShown) {
        text += ", and so on through the " + std::to_string(loop.size()) + " points of the loop back to point " +
                point(loop[0]);
    } else {
        text += (loop.size() == 1 ? " is placed from point " : ", which is placed from point ") + point(loop[0]);
    }
    return text + "; relative points cannot place one another in a loop.";
}

Placing PlaceRelativePoints(Table<PointRecord>& points, const Table<RelationshipRecord>& relationships,
                           int* failedPoint) {
    auto pointAt = [&](int number) {
        for (int i = 1; i <= points.Count(); ++i)
            if (points[i].PointNumber == number) return i;
        return -1;
    };
    auto relationshipAt = [&](int number) {
        for (int i = 1; i <= relationships.Count(); ++i)
            if (relationships[i].Number == number) return i;
        return -1;
    };
    // Every relative point is checked before any coordinate changes, so a bad control point or
    // relationship leaves the whole table as it was.
    std::vector<RelativeJob> jobs;
    for (int j = 1; j <= points.Count(); ++j) {
        const PointRecord& p = points[j];
        if (p.RelativePoint == 0) continue;
        const int c = pointAt(p.RelativePoint);
        const int r = relationshipAt(p.RelativeType);
        if (c == -1 && r == -1) continue;  // neither exists: the point stays where it is
        if (c == -1 || r == -1) {
            if (failedPoint) *failedPoint = j;
            return Placing::ControlMissing;
        }
        jobs.push_back({j, c, r});
    }
    // A loop would move its points again at every pass, that is at every open and save.
    if (const std::vector<int> loop = RelativeLoop(points); !loop.empty()) {
        if (failedPoint) *failedPoint = loop.front();
        return Placing::Loop;
    }

    // The pass runs on a copy of the coordinates, in table order: a control point earlier in
    // the table is already updated, one later is not. Partial sums are stored term by term.
    std::vector<std::array<double, 4>> xyz(static_cast<size_t>(points.Count()) + 1);
    for (int j = 1; j <= points.Count(); ++j)
        for (int k = 1; k <= 3; ++k) xyz[j][k] = points[j].Coord(k);
    for (const RelativeJob& job : jobs) {
        const RelationshipRecord& rel = relationships[job.relationship];
        for (int k = 1; k <= 3; ++k) {
            xyz[job.point][k] = static_cast<double>(rel.At(k, 4));
            for (int l = 1; l <= 3; ++l) {
                xyz[job.point][k] += static_cast<double>(rel.At(k, l)) * xyz[job.control][l];
                if (!std::isfinite(xyz[job.point][k])) {
                    if (failedPoint) *failedPoint = job.point;
                    return Placing::Overflow;
                }
            }
        }
    }
    for (const RelativeJob& job : jobs)
        for (int k = 1; k <= 3; ++k) points[job.point].Coord(k) = xyz[job.point][k];
    return Placing::Placed;
}

bool Cleanoffs() {
    switch (PlaceRelativePoints(Points, Relationships)) {
    case Placing::Placed: return true;
    case Placing::ControlMissing: MsgBox("Problem the in Cleanoffs Function\r\nMaybe related to control points"); break;
    case Placing::Loop:
        MsgBox("Problem the in Cleanoffs Function\r\n" + RelativeLoopText(Points, RelativeLoop(Points)));
        break;
    case Placing::Overflow: {
        const KvError e = Overflow();
        MsgBox("Error occurred in the Cleanoffs function.\r\nError Number: " + std::to_string(e.Number()) + "\r\n" +
               e.what());
        break;
    }
    }
    return false;
}

int FindPnt(int pointNumber) {
    for (int i = 1; i <= Points.Count(); ++i)
        if (Points[i].PointNumber == pointNumber) return i;
    return -1;
}

int BodyIndex(int bodyNumber) {
    for (int i = 1; i <= Bodies.Count(); ++i)
        if (Bodies[i].Number == bodyNumber) return i;
    return 0;
}

void CrossProduct(float ax, float ay, float az, float bx, float by, float bz, float& cx, float& cy,
                  float& cz, float length) {
    // Each result is stored as a Single; a value beyond that range stops here.
    auto store = [](float& target, double v) {
        if (!FitsSingle(v)) return false;
        target = static_cast<float>(v);
        return true;
    };
    const double dax = ax, day = ay, daz = az, dbx = bx, dby = by, dbz = bz;
    if (!store(cx, day * dbz - daz * dby)) return;
    if (!store(cy, daz * dbx - dax * dbz)) return;
    if (!store(cz, dax * dby - day * dbx)) return;
    if (std::fabs(length) > 0) {
        const double sum = static_cast<double>(cx) * cx + static_cast<double>(cy) * cy +
                           static_cast<double>(cz) * cz;
        float s = 0;  // a zero product has no direction: it stays (0, 0, 0)
        if (sum > 0 && !store(s, static_cast<double>(length) / std::sqrt(sum))) return;
        if (!store(cx, static_cast<double>(cx) * s)) return;
        if (!store(cy, static_cast<double>(cy) * s)) return;
        store(cz, static_cast<double>(cz) * s);
    }
}

void InsertGridRow(GridTarget& grid) {
    grid.SetRows(grid.Rows() + 1);
    const int row = grid.Rows() - 1;
    grid.SetRow(row);
    for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(row, c, "");
}

bool DeleteGridRow(GridTarget& grid, int column, std::string& text, int ask, bool withTwin) {
    if (ask == kKeep) ask = 1;
    if (grid.Row() < 0 || grid.Row() >= grid.Rows()) throw SubscriptOutOfRange();
    if (ask == 1) {
        if (text.empty()) text = grid.TextMatrix(grid.Row(), column);
        if (MsgBox("Are you sure you want to delete - " + text, MsgButtons::YesNo) == MsgResult::No)
            return false;
    }
    // The twin is the row that follows; the last row has none, and deleting a second time would
    // take the row above it instead.
    const bool hasFollower = grid.Row() + 1 < grid.Rows();
    MoveRowUp(grid, grid.Row());
    if (withTwin && hasFollower) MoveRowUp(grid, grid.Row());
    return true;
}

void Pause(int seconds) {
    if (seconds <= 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now()) {
        Prompt().DoEvents();
        std::this_thread::sleep_until(std::min(until, now + std::chrono::milliseconds(20)));
    }
}

}  // namespace Module1
