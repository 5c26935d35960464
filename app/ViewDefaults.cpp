#include "app/ViewDefaults.h"

#include "app/ModelTables.h"
#include "app/Module1.h"

void SetViewSettingsDefaults() {
    ViewSettingsRecord& v = ViewSettings;
    for (int i = 0; i < 3; ++i) v.Record1[i] = 2000.0f;
    for (int i = 3; i < 8; ++i) v.Record1[i] = 0.0f;
    v.Record1[8] = 1.0f;
    v.Record2a = 80.0f;
    v.Record2b = 5000.0f;
    v.Record2c = 0;
    v.Record3 = v.Record1[2];
    v.Record4a = 2000.0f;
    v.Record4b = 0;
    v.Record4c = 1;
    v.Record4d = 0;
    v.VerticalScale = static_cast<float>(5.0 * static_cast<double>(DegToRad));
    v.HorizontalScale = static_cast<float>(5.0 * static_cast<double>(DegToRad));
    v.Record5[0] = 1;
    v.Record5[1] = 1;
    v.Record5[2] = 0;
    v.Record5[3] = 0;
    v.Record6a = 0;
    v.Record6b = 0;
    v.FrontClippingScale = 2.0f;
    v.RearClippingScale = 2.0f;
    v.AmbientColour[0] = 0.2f;
    v.AmbientColour[1] = 0.2f;
    v.AmbientColour[2] = 0.2f;
    v.AmbientColour[3] = 1.0f;

    // Two lights, six rows of four values each: filled with 0.25 (1.0 in the last column) and
    // then the rows that differ from that fill.
    for (auto& light : v.LightTable)
        for (auto& row : light)
            for (int c = 0; c < 4; ++c) row[c] = c == 3 ? 1.0f : 0.25f;
    auto setRow = [&](int a, int b, float c1, float c2, float c3, float c4) {
        float* row = v.LightTable[a - 1][b - 1];
        row[0] = c1;
        row[1] = c2;
        row[2] = c3;
        row[3] = c4;
    };
    setRow(1, 1, 0.2f, 0.2f, 0.2f, 1.0f);
    setRow(1, 4, 5000.0f, 5000.0f, 5000.0f, 1.0f);
    setRow(1, 5, -0.3f, -0.3f, -0.3f, 0.0f);
    setRow(1, 6, 180.0f, 0.25f, 0.0f, 0.0f);
    setRow(2, 1, 0.0f, 0.0f, 0.0f, 1.0f);
    setRow(2, 4, -5000.0f, -5000.0f, -5000.0f, 1.0f);
    setRow(2, 5, 1.0f, 1.0f, 1.0f, 0.0f);
    setRow(2, 6, 180.0f, 0.25f, 0.0f, 0.0f);

    v.Record8[0] = 1;
    v.Record8[1] = 0;
    v.Record9 = 0;
}

Table<RelationshipRecord> BuiltInRelationships() {
    static const char* const kNames[kBuiltInRelationshipCount] = {"Equal", "Symmetric-1", "Symmetric-2",
                                                                  "Symmetric-3"};
    Table<RelationshipRecord> out;
    for (int i = 1; i <= kBuiltInRelationshipCount; ++i) {
        RelationshipRecord r;  // every matrix entry and offset 0
        r.Name = kNames[i - 1];
        r.Number = static_cast<int16_t>(i);
        for (int k = 1; k <= 3; ++k) r.At(k, k) = 1.0f;
        if (i > 1) r.At(i - 1, i - 1) = -1.0f;  // Symmetric-n negates model axis n
        out.Append(r);
    }
    return out;
}

void CreateBuiltInRelationships() {
    // The table holds exactly these four, with a count that agrees with its storage, so a lookup
    // finds them also before the first model is read.
    Relationships.Reset();
    for (const RelationshipRecord& r : BuiltInRelationships()) Relationships.Append(r);
}
