#pragma once
// The File menu's "&Export Vantiro Data...": asks for the parameter file and writes it from the
// solved model.
namespace modVantiroExport {
void ExportVantiroParsfile();
}
