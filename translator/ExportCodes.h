#pragma once
// The three answers of the export kind dialog (frmVerify) that the SDF export writes into its
// "Average Data" line, where the translator reads them back. They keep the last answers until
// the next export.
#include <cstdint>
#include <string>

enum AxleType : int16_t { kAxleIndependent = 1, kAxleSolid = 2, kAxleTwist = 3 };

extern int16_t ExportFrontRear;          // 1 front, 2 rear; 0 before the first answer
extern std::string ExportStabilizerBar;  // "T" or "F"; "" before the first answer
extern int16_t ExportAxleType;           // AxleType; 0 before the first answer

namespace ExportKind {

// What the dialog proposes for the open model.
struct Proposal {
    bool StabilizerBar = false;  // the model has an assembly named "Stabar Center"
    bool Front = false;          // SuspensionEnd is 1
    int AxleType = kAxleIndependent;
};
// Solid axle when the tire static loaded radius (VehicleValues slot 3) is negative on a front
// suspension or positive on a rear one; else twist axle when the model file name holds "twist"
// in any letter case; else independent.
Proposal Propose();

// Stores the confirmed answers in the three codes.
void Store(bool stabilizerBar, bool front, int axleType);

}  // namespace ExportKind
