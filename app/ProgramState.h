#pragma once
// Program-wide values that live from start-up to exit and are not stored in the model file.
// The initialisers are the start-up values; the editors named beside each one change them.
// (DegToRad is declared in app/Module1.h.)

// Stabilizer bar's effectiveness in percent (stabilizer-bar editor). The tube-beam element
// scales the modulus of tube-coded beams by it / 100.
inline float StabarEffectiveness = 100.0f;

// Factor on the six rates of the sub-frame bushings (bushing components with Show 4): 10000.0
// while the sub-frame editor's "Ground Subframe" box is checked, else 1.0.
inline double SubFrameBushingScale = 1.0;
// The sub-frame editor's "Ground Subframe" state, set together with SubFrameBushingScale.
inline bool SubFrameGrounded = false;
