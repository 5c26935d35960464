/*
 * Appends, replaces, inserts and removes single records in the model tables. The operations run as
 * numbered steps through a Steps object, which reports a failing step and decides whether the
 * following ones still run. The point, component and assembly operations first replace keep
 * sentinels by stored values, then append if index is kKeep, and finally write field by field
 * through Stored, so append and update share the same writing code. The insert operations make
 * room first and then let the matching create operation fill the record as an update. Deletes
 * shift later positions, so a position must be looked up again after each one.
 */
#include "app/modCreateDelete.h"

#include <cstdint>
#include <limits>

#include "util/KvError.h"
#include "util/UserPrompt.h"
#include "app/modMCSLists.h"
#include "app/modMCSLookups.h"
#include "util/NumberFormat.h"

namespace modCreateDelete {

namespace {

// A record position that the table does not hold: reported once, and the operation stops so
// that nothing is half written.
struct BadPosition : KvError {
    BadPosition() : KvError("Subscript out of range", 9) {}
};

// Runs the numbered steps of one operation: a failing step is reported with its number and the
// next step runs, except after a bad position or a refused append, which end the operation.
class Steps {
public:
    explicit Steps(const char* procedure) : procedure_(procedure) {}

    // The number only labels the report; the order of the calls sets the order of the work. The
    // result is true only when the step ran to its end, so a caller can make later work depend on
    // it.
    template <class F>
    bool operator()(int line, F&& step) {
        if (stopped_) return false;
        // BadPosition is itself a KvError, so its handler must stay first; otherwise the general
        // handler would take it and the remaining steps would run and report the same bad position
        // again.
        try {
            step();
            return true;
        } catch (const BadPosition& e) {
            ReportError(e.what(), "modCreateDelete", procedure_, line);
            stopped_ = true;
        } catch (const KvError& e) {
            ReportError(e.what(), "modCreateDelete", procedure_, line);
        }
        return false;
    }
    // Like operator(), but a failure ends the operation (appends, allocations).
    template <class F>
    bool Must(int line, F&& step) {
        // A step skipped because the operation had already stopped also counts as failed here, so
        // Must never lets a caller continue after an earlier stop.
        if (!(*this)(line, std::forward<F>(step))) stopped_ = true;
        return !stopped_;
    }
    bool Stopped() const { return stopped_; }

private:
    const char* procedure_;
    bool stopped_ = false;
};

// The stored record at index. On append (index kKeep) there is none to take a value from:
// that step fails and the operation goes on; any other position outside the table stops it.
template <class R>
R& Stored(Table<R>& table, int index) {
    // The two errors differ on purpose: a missing source value costs one step, while BadPosition
    // sets stopped_ and ends them all. This test must come first, because kKeep is not a valid
    // position either.
    if (index == kKeep) throw SubscriptOutOfRange();
    if (!table.Valid(index)) throw BadPosition();
    return table[index];
}

// A number going into a 16-bit Integer field.
int16_t ToInteger(int v) {
    // The throw comes before the assignment in the calling step, so the field keeps its value. For
    // example, 32767 is stored, while 32768 is reported as Overflow.
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) throw Overflow();
    return static_cast<int16_t>(v);
}

// The type argument of CreateCompStatement: a number, or a text that may read as one.
struct ComponentTypeArg {
    bool isNumber = false;
    double number = 0;
    std::string text;
};

// Common body of both CreateCompStatement overloads. Arguments are copied to locals because kept
// values must be read while index still names the caller's record or kKeep; after the append it
// names the new record. index is passed by value, so the caller does not learn the new position.
void CreateComp(const std::string& name, const double (&p)[6], int number, ComponentTypeArg type,
                int show, int index) {
    Steps st("CreateCompStatement");
    std::string nm = name;
    double par[6] = {p[0], p[1], p[2], p[3], p[4], p[5]};
    int num = number, sh = show;

    if (nm == kKeepText) st(102, [&] { nm = Stored(Components, index).Name; });
    // Each parameter has its own step number, so a report tells which one failed: for k = 2,
    // reading is step 114 and writing, further down, is step 158.
    for (int k = 0; k < 6; ++k)
        if (par[k] == kKeepD) st(106 + 4 * k, [&] { par[k] = Stored(Components, index).P[k]; });
    if (num == kKeep && index != kKeep) st(130, [&] { num = Stored(Components, index).Number; });
    else if (num == kKeep && index == kKeep) {
        // The number is taken before the append, so that an exhausted allocator ends the operation
        // with the table unchanged.
        if (!st.Must(134, [&] { num = modMCS::NextComponentNumber(); })) return;
    }
    // Number and text are both replaced, because the choice further down tests the number but may
    // pass the text to the lookup. A stored code 12 becomes 12 and "12", and is then written back
    // as a number.
    if (type.isNumber && type.number == kKeep)
        st(138, [&] {
            type.number = Stored(Components, index).ComponentType;
            type.text = std::to_string(static_cast<int>(type.number));
        });
    if (sh == kKeep) st(142, [&] { sh = Stored(Components, index).Show; });

    // From here on index is a real position in both cases, and the writing steps need not know
    // whether the record is new.
    if (index == kKeep && !st.Must(146, [&] { index = Components.Append(); })) return;

    st(152, [&] { Stored(Components, index).Name = nm; });
    for (int k = 0; k < 6; ++k) st(154 + 2 * k, [&] { Stored(Components, index).P[k] = par[k]; });
    st(166, [&] { Stored(Components, index).Number = ToInteger(num); });
    // Only a number above 0 is taken as a finished code. A catalogue name, but also a zero or
    // negative number, goes to the lookup as text.
    if (type.isNumber && type.number > 0) {
        st(170, [&] { Stored(Components, index).ComponentType = CInt(type.number); });
    } else {
        st(172, [&] {
            // The lookup receives index and depends on the parameters in that record, so this step
            // must stay after the parameter writes. If the lookup finds nothing or its answer is
            // not a number, the throw leaves ComponentType as it was.
            ComponentRecord& rec = Stored(Components, index);
            std::optional<std::string> code = modMCS::LookupComponentType(2, 0, type.text, index);
            if (!code) throw KvError("\"" + type.text + "\" is not a component type of the catalogue.");
            double value = 0;
            if (!ParseNumber(*code, value)) throw KvError("Type mismatch", 13);
            rec.ComponentType = CInt(value);
        });
    }
    st(174, [&] { Stored(Components, index).Show = ToInteger(sh); });
}

}  // namespace

void CreateLoadStatement(int caseNumber, int elementNumber, int axis, double value, int kind,
                         int& index) {
    Steps st("CreateLoadStatement");
    // index is the caller's variable, so the new position reaches the caller through this
    // assignment. A refused append throws before assigning and leaves it at kKeep.
    if (index == kKeep && !st.Must(102, [&] { index = LoadStatements.Append(); })) return;
    st(108, [&] { Stored(LoadStatements, index).CaseNumber = ToInteger(caseNumber); });
    st(110, [&] { Stored(LoadStatements, index).ElementNumber = ToInteger(elementNumber); });
    st(112, [&] { Stored(LoadStatements, index).Axis = ToInteger(axis); });
    st(114, [&] { Stored(LoadStatements, index).Value = value; });
    st(116, [&] { Stored(LoadStatements, index).Kind = ToInteger(kind); });
}

void CreateCaseStatement(const std::string& name, int index) {
    Steps st("CreateCaseStatement");
    if (index == kKeep && !st.Must(102, [&] { index = LoadCases.Append(); })) return;
    st(108, [&] { Stored(LoadCases, index) = name; });
}

// Kept fields are read into locals first, then the record is appended if needed, then everything
// is written. A field that fails to read or write does not hold back the others.
void CreatePointStatement(const std::string& name, int pointNumber, double x, double y, double z,
                          int relativePoint, int relativeType, const std::string& letter,
                          int show, int index) {
    Steps st("CreatePointStatement");
    std::string nm = name, let = letter;
    int num = pointNumber, rp = relativePoint, rt = relativeType, sh = show;
    double c[3] = {x, y, z};

    if (nm == kKeepText) st(102, [&] { nm = Stored(Points, index).Name; });
    if (num == kKeep) st(106, [&] { num = Stored(Points, index).PointNumber; });
    // k counts from 0 but Coord counts from 1, so k = 0, 1, 2 reads Coord(1), Coord(2), Coord(3)
    // under steps 110, 114 and 118.
    for (int k = 0; k < 3; ++k)
        if (c[k] == kKeepD) st(110 + 4 * k, [&] { c[k] = Stored(Points, index).Coord(k + 1); });
    // This must come before the two reads below, which would otherwise fail on append. It needs
    // both arguments to be kKeep: a new point given relativePoint 7 and relativeType kKeep still
    // reports step 132.
    if (rp == kKeep && rt == kKeep && index == kKeep) rp = rt = 0;  // a new point is independent
    if (rp == kKeep) st(128, [&] { rp = Stored(Points, index).RelativePoint; });
    if (rt == kKeep) st(132, [&] { rt = Stored(Points, index).RelativeType; });
    if (let == kKeepText) st(136, [&] { let = Stored(Points, index).Letter; });
    if (sh == kKeep) st(140, [&] { sh = Stored(Points, index).Show; });

    if (index == kKeep && !st.Must(144, [&] { index = Points.Append(); })) return;

    st(156, [&] { Stored(Points, index).Name = nm; });
    st(158, [&] { Stored(Points, index).PointNumber = ToInteger(num); });
    for (int k = 0; k < 3; ++k) st(160 + 2 * k, [&] { Stored(Points, index).Coord(k + 1) = c[k]; });
    st(166, [&] { Stored(Points, index).RelativePoint = ToInteger(rp); });
    st(168, [&] { Stored(Points, index).RelativeType = ToInteger(rt); });
    st(170, [&] { Stored(Points, index).Letter = let; });
    st(172, [&] { Stored(Points, index).Show = ToInteger(sh); });
}

void CreateGraphicsStatement(int point1, int point2, float param1, float param2, float param3,
                             int graphicType, int color, float alpha, const std::string& name,
                             int index) {
    Steps st("CreateGraphicsStatement");
    // There is no reading stage because this operation has no keep rule: kKeep passed as a point
    // or color is stored as the number -9999. Only index gives it a special meaning.
    if (index == kKeep && !st.Must(102, [&] { index = Graphics.Append(); })) return;
    st(110, [&] { Stored(Graphics, index).Name = name; });
    st(112, [&] { Stored(Graphics, index).Point1 = ToInteger(point1); });
    st(114, [&] { Stored(Graphics, index).Point2 = ToInteger(point2); });
    st(116, [&] { Stored(Graphics, index).Param1 = param1; });
    st(118, [&] { Stored(Graphics, index).Param2 = param2; });
    st(120, [&] { Stored(Graphics, index).Param3 = param3; });
    st(122, [&] { Stored(Graphics, index).Alpha = alpha; });
    st(124, [&] { Stored(Graphics, index).GraphicType = ToInteger(graphicType); });
    st(126, [&] { Stored(Graphics, index).Color = ToInteger(color); });
}

void InsertGraphicsStatement(int point1, int point2, float param1, float param2, float param3,
                             int graphicType, int color, float alpha, const std::string& name,
                             int index) {
    Steps st("InsertGraphicsStatement");
    if (!st.Must(100, [&] {
            // Count() + 1 is allowed and puts the record at the end: with 3 records, positions 1
            // to 4 pass, while 0 and 5 are refused. kKeep is below 1 and is refused too, so the
            // call below can never turn into an append.
            if (index < 1 || index > Graphics.Count() + 1) throw BadPosition();
            Graphics.Insert(index);
        }))
        return;
    // The record now exists at index, so this runs as an update of it. Errors in its fields are
    // reported under CreateGraphicsStatement, not under the insert.
    CreateGraphicsStatement(point1, point2, param1, param2, param3, graphicType, color, alpha, name, index);
}

void CreateAssmStatement(const std::string& name, int component, int position, int connection,
                         int reference1, int reference2, int show, const std::string& letter,
                         int index) {
    Steps st("CreateAssmStatement");
    std::string nm = name, let = letter;
    int comp = component, pos = position, con = connection, r1 = reference1, r2 = reference2, sh = show;

    if (nm == kKeepText) st(102, [&] { nm = Stored(Assemblies, index).Name; });
    if (comp == kKeep) st(106, [&] { comp = Stored(Assemblies, index).Component; });
    if (pos == kKeep) st(110, [&] { pos = Stored(Assemblies, index).Position; });
    if (con == kKeep) st(114, [&] { con = Stored(Assemblies, index).Connection; });
    // Only the two references have a default on append. The other fields passed as kKeep have no
    // stored value to read then, so each is reported as a failed step.
    if (r1 == kKeep) {
        if (index == kKeep) r1 = 0;
        else st(122, [&] { r1 = Stored(Assemblies, index).Reference1; });
    }
    if (r2 == kKeep) {
        if (index == kKeep) r2 = 0;
        else st(130, [&] { r2 = Stored(Assemblies, index).Reference2; });
    }
    if (sh == kKeep) st(134, [&] { sh = Stored(Assemblies, index).Show; });
    if (let == kKeepText) st(138, [&] { let = Stored(Assemblies, index).Letter; });

    if (index == kKeep && !st.Must(142, [&] { index = Assemblies.Append(); })) return;

    st(148, [&] { Stored(Assemblies, index).Name = nm; });
    st(150, [&] { Stored(Assemblies, index).Component = ToInteger(comp); });
    st(152, [&] { Stored(Assemblies, index).Position = ToInteger(pos); });
    st(154, [&] { Stored(Assemblies, index).Connection = ToInteger(con); });
    st(156, [&] { Stored(Assemblies, index).Reference1 = ToInteger(r1); });
    st(158, [&] { Stored(Assemblies, index).Reference2 = ToInteger(r2); });
    st(160, [&] { Stored(Assemblies, index).Show = ToInteger(sh); });
    st(162, [&] { Stored(Assemblies, index).Letter = let; });
}

void InsertAssmStatement(const std::string& name, int component, int position, int connection,
                         int reference1, int reference2, int show, const std::string& letter,
                         int before) {
    Steps st("InsertAssmStatement");
    // If the insert fails, the return is essential: the create call would otherwise overwrite the
    // record already standing at that position.
    if (!st.Must(102, [&] { Assemblies.Insert(before); })) return;
    // Keep sentinels now read from the inserted record itself, not from the one that was moved up
    // to before + 1.
    CreateAssmStatement(name, component, position, connection, reference1, reference2, show, letter, before);
}

void CreateCompStatement(const std::string& name, double p1, double p2, double p3, double p4,
                         double p5, double p6, int number, int componentType, int show, int index) {
    ComponentTypeArg type;
    type.isNumber = true;
    type.number = componentType;
    // The text is filled in as well because a code that is not above 0 is looked up by its text.
    type.text = std::to_string(componentType);
    CreateComp(name, {p1, p2, p3, p4, p5, p6}, number, type, show, index);
}

void CreateCompStatement(const std::string& name, double p1, double p2, double p3, double p4,
                         double p5, double p6, int number, const std::string& componentType,
                         int show, int index) {
    ComponentTypeArg type;
    type.text = componentType;
    // A text such as "12" parses and follows the same path as the number 12. A name does not
    // parse, so isNumber stays false and the text goes to the catalogue lookup.
    type.isNumber = ParseNumber(componentType, type.number);
    CreateComp(name, {p1, p2, p3, p4, p5, p6}, number, type, show, index);
}

// Writes a body and, when symmetric is 1, its twin. letter, show and index are the caller's
// variables and may be changed. The returned number is the body's even if some later field step
// failed; 0 comes back only from the early exits.
int CreateBodyStatement(const std::string& name, int symmetric, std::string& letter, int& show,
                        int& index) {
    Steps st("CreateBodyStatement");
    int number = 0;
    const bool appended = index == kKeep;
    if (appended) {
        // Room and number first, so that a refusal leaves the table as it was.
        const int added = symmetric == 1 ? 2 : 1;
        if (!st.Must(symmetric == 1 ? 104 : 108, [&] {
                // Both records must fit before either is added. With one free place left, a plain
                // body passes, but a symmetric one needs two and is refused whole.
                if (Bodies.Count() + added > kMaxTableCount) throw Overflow();
            }))
            return 0;
        if (!st.Must(116, [&] { number = modMCS::NextBodyNumber(); })) return 0;
        // These appends need no step of their own, since room was checked above. The twin's record
        // must directly follow the body's, because the twin is later addressed as index + 1.
        index = Bodies.Append();
        if (added == 2) Bodies.Append();
    } else if (!st.Must(118, [&] { number = Stored(Bodies, index).Number; })) {
        return 0;
    }

    // Unlike in the other operations, kept values are read after the append, so for a new body
    // they come from its own fresh record instead of failing.
    if (letter == kKeepText) st(122, [&] { letter = Stored(Bodies, index).Letter; });
    // A twin number of 0 means no twin. It stays 0 unless symmetric is kKeep or 1, so an update
    // with symmetric 0 clears the number stored in this record.
    int twin = 0;
    if (symmetric == kKeep) st(126, [&] { twin = Stored(Bodies, index).SymmetricBodyNumber; });
    else if (symmetric == 1) twin = modMCS::MirrorBodyNumber(number);
    if (show == kKeep) st(136, [&] { show = Stored(Bodies, index).Show; });

    st(138, [&] { Stored(Bodies, index).Name = name; });
    st(140, [&] { Stored(Bodies, index).Number = ToInteger(number); });
    st(142, [&] { Stored(Bodies, index).SymmetricBodyNumber = ToInteger(twin); });
    st(144, [&] { Stored(Bodies, index).Letter = letter; });
    st(146, [&] { Stored(Bodies, index).Show = ToInteger(show); });

    // A body whose mirror number is its own gets no separate twin. A kept symmetric does not enter
    // here either, so such an update leaves the twin's record untouched.
    if (symmetric == 1 && twin != number) {
        // The twin is the record carrying the twin's number: on append the one just added after
        // the body; on update wherever it is, appended when the table has none.
        int t = 0;
        // Settling t is a guarded step of its own: if there is no mirror number or the append is
        // refused, the writes below are skipped, as t would not name the twin's record.
        if (st(148, [&] {
                if (twin == 0)
                    throw KvError("Body " + std::to_string(number) + " has no mirror body number.");
                if (appended) {
                    t = index + 1;
                    return;
                }
                t = modMCS::FindBody(twin);
                if (t < 0) t = Bodies.Append();
            })) {
            // DeleteBodyAndSymmetric finds the twin by exactly this suffix, so the text must be
            // the same in both places. An update that renames the body renames the twin with it.
            st(150, [&] { Bodies[t].Name = name + "(SYM)"; });
            st(152, [&] { Bodies[t].Number = ToInteger(twin); });
            // The link runs both ways: the body holds the twin's number and the twin holds the
            // body's.
            st(154, [&] { Bodies[t].SymmetricBodyNumber = ToInteger(number); });
            st(156, [&] { Bodies[t].Letter = letter; });
            st(158, [&] { Bodies[t].Show = 0; });
        }
    }
    return number;
}

namespace {
// Removes the record at index; later records move down one and an emptied table keeps one
// blank record. A position outside the table changes nothing.
template <class R>
void DeleteAt(Table<R>& table, int index, const char* procedure) {
    Steps st(procedure);
    st(100, [&] {
        // The test is made here rather than through Stored, so that kKeep counts as a bad position
        // like any other; a delete has no append case.
        if (!table.Valid(index)) throw BadPosition();
        table.Delete(index);
    });
}
}  // namespace

void DeletePointStatement(int index) { DeleteAt(Points, index, "DeletePointStatement"); }
void DeleteBodyStatement(int index) { DeleteAt(Bodies, index, "DeleteBodyStatement"); }
void DeleteCompStatement(int index) { DeleteAt(Components, index, "DeleteCompStatement"); }
void DeleteAssmStatement(int index) { DeleteAt(Assemblies, index, "DeleteAssmStatement"); }
void DeleteGraphicsStatement(int index) { DeleteAt(Graphics, index, "DeleteGraphicsStatement"); }

void DeleteBodyAndSymmetric(int number) {
    const int i = modMCS::FindBody(number);
    if (i < 0) return;  // no body, so no name whose twin could be looked for
    // The name is copied because the record is gone after the delete, and the twin can only be
    // found through it.
    const std::string name = Bodies[i].Name;
    DeleteBodyStatement(i);
    // The search must follow the first delete, since later records have moved down. With the body
    // at 2 and its twin at 5, the twin is found at 4.
    const int t = modMCS::FindBody(name + "(SYM)");
    if (t > 0) DeleteBodyStatement(t);
}

void DeleteBodyAndSymmetric(const std::string& name) {
    const int i = modMCS::FindBody(name);
    if (i > 0) DeleteBodyStatement(i);
    // This search does not depend on the first one: a record named name + "(SYM)" is removed even
    // when no body has the plain name.
    const int t = modMCS::FindBody(name + "(SYM)");
    if (t > 0) DeleteBodyStatement(t);
}

}  // namespace modCreateDelete
