#pragma once
// The per-case result tables of a solve run, and the run values that the design factors, the
// result views, the viewer and the design-goal solver read.
//
// The run (modRun, solver/Run.h) sizes the tables afresh before its first case, all zero or
// empty; the case driver (Module2::cansgo) and the design-factor evaluation fill one case at a
// time. They keep their contents until the next run sizes them again, so cases a run did not get
// to stay zero. Every index is 1-based and checked: anything outside the sized bounds raises
// KvError "Subscript out of range".
//
// Index order: the load case always comes first, then the item (point, body, assembly, SDF,
// leaf spring), then the value within the item:
//   CasePointPositions(case, point, coordinate 1..3)
//   CaseBodyPositions(case, body, unknown 1..6)
//   CaseAssemblyForces(case, assembly, frame 1..2, load 1..12)
//   SdfValues(case, SDF 1..93, slot 1..3)          slots: 1 left, 2 average, 3 right
//   SdfComments(case, SDF 1..93)
//   SdfExtraValues(case, slot 1..3, extra 1..2)    slots: 1 average, 2 left, 3 right
//   CaseLeafStations(case, spring, row 1..17, value 1..6)
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/KvError.h"
#include "solver/PrepState.h"

// A dense table of Rank 1-based indexes, each running from 1 to its upper bound.
template <class T, int Rank>
class ResultArray {
    static_assert(Rank >= 1);

public:
    using Bounds = std::array<int, Rank>;

    // Fresh table with these upper bounds, every element value-initialised (0, "").
    void Size(const Bounds& upper) {
        size_t n = 1;
        for (int r = 0; r < Rank; ++r) {
            upper_[r] = upper[r] > 0 ? upper[r] : 0;
            n *= static_cast<size_t>(upper_[r]);
        }
        cells_.assign(n, T{});
    }
    // Sets the upper bound of the first index (the case) to n, keeping the elements of the cases
    // below it and value-initialising the new ones.
    void ResizeFirst(int n) {
        if (n < 0) n = 0;
        upper_[0] = n;
        size_t inner = 1;
        for (int r = 1; r < Rank; ++r) inner *= static_cast<size_t>(upper_[r]);
        cells_.resize(static_cast<size_t>(n) * inner, T{});
    }
    // Upper bound of index dim (1..Rank); 0 for an unsized table.
    int Upper(int dim) const {
        if (dim < 1 || dim > Rank) throw SubscriptOutOfRange();
        return upper_[dim - 1];
    }
    bool Empty() const { return cells_.empty(); }

    template <class... I>
    T& operator()(I... index) {
        return cells_[offset(index...)];
    }
    template <class... I>
    const T& operator()(I... index) const {
        return cells_[offset(index...)];
    }

private:
    template <class... I>
    size_t offset(I... index) const {
        static_assert(sizeof...(I) == Rank, "one index per dimension");
        const int at[Rank] = {static_cast<int>(index)...};
        size_t o = 0;
        for (int r = 0; r < Rank; ++r) {
            if (at[r] < 1 || at[r] > upper_[r]) throw SubscriptOutOfRange();
            o = o * static_cast<size_t>(upper_[r]) + static_cast<size_t>(at[r] - 1);
        }
        return o;
    }
    Bounds upper_{};
    std::vector<T> cells_;
};

inline constexpr int kLeafStationRows = 17;

// ---- Per-case results ----
extern ResultArray<double, 3> CasePointPositions;       // solved X, Y, Z of every point
extern ResultArray<double, 3> CaseBodyPositions;        // BodyPositions: 1-3 origin, 4-6 rotation vector (rad)
extern ResultArray<double, 4> CaseAssemblyForces;       // frame 1 AssemblyForcesLocal, 2 AssemblyForcesGlobal
extern ResultArray<double, 3> SdfValues;                // written by the design-factor step only
extern ResultArray<std::string, 2> SdfComments;         // written by the design-factor evaluation
// SDFs 91 (extra 1) and 92 (extra 2). The case driver sets its case bound to the case it files,
// keeping the earlier cases; the run does not size it.
extern ResultArray<float, 3> SdfExtraValues;
// Values 1-3 the station's solved position, 4-6 its orientation values; sized with no cases when
// the model has no leaf springs.
extern ResultArray<float, 4> CaseLeafStations;

// Track width of the design position (left wheel centre minus right, lateral), written by the
// design-factor evaluation.
extern float DesignTrackWidth;

// ---- Values of the run under way ----
extern int16_t CurrentLoadCase;  // index in LoadCases of the case being solved
// The point coordinates of the design position, taken by the case driver on the first case of a
// run (before any case moves a point); the run writes them back into Points when it ends.
extern RunArray<Values3> DesignPointPositions;
// Value of the current case's component-input statement (0 when it has none), times 57.29578
// for a component whose P6 is above 3.
extern float ComponentInputValue;
// Set by a run that ends with "Solution Stopped"; the design-goal solver clears it when its
// solve starts and stops when it is set.
extern bool DesignStopRequested;

// Sizes CasePointPositions, CaseBodyPositions, CaseAssemblyForces, SdfValues, SdfComments and
// CaseLeafStations for caseCount cases of the current model, all zero or empty.
void SizeResultTables(int caseCount);
