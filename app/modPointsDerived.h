#pragma once
// The points that follow from others (tire contact patch and its ground copy, spindle reference,
// rack centre, each with its mirror twin), and the point-creation operations of the generators.
//
// Every record is written through modCreateDelete; a derived point is a relative point whose
// stored coordinates are only placeholders (its control point's) until Module1::Cleanoffs
// recomputes the relative points, which every caller runs afterwards.
//
// The built-in relationships 1..4 are shared by every model and are never rewritten here: a
// point that needs an offset relationship of its own gets a new one instead.
#include <string>

namespace modPoints {

// The number argument of SetRelationship that asks for a new relationship.
inline constexpr int kNewRelationship = -999;

// Creates the derived points that are missing and brings the existing ones up to date with the
// current tire radius, wheel centre and inner tie-rod end. May show the rack-centre message.
void CreateDerivedPoints();

// Writes the relationship numbered number (kNewRelationship: a new one, appended with the lowest
// free number, which number receives) with this name, the identity matrix and the offset
// (dx, dy, dz) as Singles; returns its number. A built-in relationship (1..4) or a number that no
// relationship carries raises KvError and changes nothing.
int SetRelationship(const std::string& name, double dx, double dy, double dz, int& number);
inline int SetRelationship(const std::string& name, double dx, double dy, double dz, const int& number) {
    int n = number;
    return SetRelationship(name, dx, dy, dz, n);
}

// A point on a body. When a point named name exists, it (and its "(SYM)" twin, when there is
// one) only gets the new X, Y, Z and letter. Otherwise the point is appended on the body (by
// number; -9999 changes nothing; or by name), relative to relativePoint by relativeType
// (relativePoint -9999: independent), and with symmetric also its twin "(SYM)", the mirror image
// of relativePoint, or of the new point itself when it is independent.
void CreateBodyPoint(const std::string& name, double x, double y, double z, const std::string& letter,
                     int body, int show, bool symmetric, int relativePoint, int relativeType);
void CreateBodyPoint(const std::string& name, double x, double y, double z, const std::string& letter,
                     const std::string& body, int show, bool symmetric, int relativePoint,
                     int relativeType);

// A point at offset (dx, dy, dz) in model axes from the point named controlName, on the control
// point's body, with its "(SYM)" twin; both Show 0. When the point exists only its offset is
// set again. Nothing happens when there is no control point.
void CreateRelativePoint(const std::string& controlName, double dx, double dy, double dz,
                         const std::string& name, const std::string& letter);

// True when relativeType names an offset relationship a point may own: present in the table and
// not one of the built-in relationships 1..4.
bool IsOwnRelationship(int relativeType);

// Deletes the point at index (1..count) and the point carrying its mirror-twin number, wherever
// that stands in the table. An index below 1 does nothing.
void DeletePointAndTwin(int index);

}  // namespace modPoints
