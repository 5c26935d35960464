#pragma once
// Append, replace and remove single records of the model tables.
//
// Create: an index of kKeep (-9999) appends a record; any other index names the position
// (1..count) that is replaced. In the point, body, component and assembly operations a field
// argument equal to the keep sentinel (kKeep, kKeepD exactly, or the text kKeepText) keeps the
// value stored in that field; graphics, load cases and load statements store every argument as
// given. Delete: removes exactly the record at the position given; later records move down one.
//
// None of them sets ModelChanged or ModelSolved, checks AddRemoveEnabled, or checks identifiers
// for uniqueness. A failing step is reported through ReportError ("in
// Kinevra.modCreateDelete.<operation> at line <step>") and the operation goes on with the next
// step. A position that the table does not hold, a full table or an exhausted number allocator
// is reported once and changes nothing. Numbers that do not fit a 16-bit Integer field are
// reported as "Overflow" and leave that field as it was.
#include <string>

#include "app/ModelTables.h"

namespace modCreateDelete {

// Load statements and load cases (no keep). On append CreateLoadStatement leaves the new
// position in index; CreateCaseStatement leaves the caller's index alone.
void CreateLoadStatement(int caseNumber, int elementNumber, int axis, double value, int kind,
                         int& index);
void CreateCaseStatement(const std::string& name, int index);

// A point. A new point whose relativePoint and relativeType are both kKeep is independent (0, 0).
void CreatePointStatement(const std::string& name, int pointNumber, double x, double y, double z,
                          int relativePoint, int relativeType, const std::string& letter,
                          int show, int index);

// A graphic element (no keep).
void CreateGraphicsStatement(int point1, int point2, float param1, float param2, float param3,
                             int graphicType, int color, float alpha, const std::string& name,
                             int index);
// The same record inserted before position index (1..count + 1): the records from index on
// move up one. A position outside that range or a full table is reported and changes nothing.
void InsertGraphicsStatement(int point1, int point2, float param1, float param2, float param3,
                             int graphicType, int color, float alpha, const std::string& name,
                             int index);

// An assembly. A new assembly's references passed as kKeep become 0.
void CreateAssmStatement(const std::string& name, int component, int position, int connection,
                         int reference1, int reference2, int show, const std::string& letter,
                         int index);

// A new assembly inserted before position `before` (1..count+1; later records move up one),
// written as CreateAssmStatement writes a record.
void InsertAssmStatement(const std::string& name, int component, int position, int connection,
                         int reference1, int reference2, int show, const std::string& letter,
                         int before);

// A component. number kKeep keeps the stored number, or on append takes
// modMCS::NextComponentNumber. componentType: a code greater than 0 is stored as it is; kKeep
// keeps the stored code; a text that reads as a number is that number; any other text is a
// catalogue name, turned into its code by modMCS::LookupComponentType (mode 2) with the
// parameters just stored (they choose between the "Constraint" entries).
void CreateCompStatement(const std::string& name, double p1, double p2, double p3, double p4,
                         double p5, double p6, int number, int componentType, int show, int index);
void CreateCompStatement(const std::string& name, double p1, double p2, double p3, double p4,
                         double p5, double p6, int number, const std::string& componentType,
                         int show, int index);

// A body; returns its Number (0 when nothing was written). On append it takes
// modMCS::NextBodyNumber and index receives the new position; symmetric 1 also writes the twin
// named name + "(SYM)" (number modMCS::MirrorBodyNumber, Show 0): on append at the next
// position, on update over the record that carries the twin's number (appended when there is
// none). letter kKeepText and show kKeep keep the stored values (empty and 0 for a new body) and
// hand them back in the caller's variables; symmetric kKeep keeps the stored twin number.
int CreateBodyStatement(const std::string& name, int symmetric, std::string& letter, int& show,
                        int& index);

// Position deletes. An index outside 1..count is reported and changes nothing.
void DeletePointStatement(int index);
void DeleteBodyStatement(int index);
void DeleteCompStatement(int index);
void DeleteAssmStatement(int index);
void DeleteGraphicsStatement(int index);

// Removes the body (by Number, or by exact Name) and then the body named its name + "(SYM)".
void DeleteBodyAndSymmetric(int number);
void DeleteBodyAndSymmetric(const std::string& name);

}  // namespace modCreateDelete
