#pragma once

#include "framework/forms/gorbInformes.h"

#include <QtCore/QString>

namespace dataset {
class GridView;
}
namespace widgets {
class ImageComboBox;
}

// Loading report templates by report key and printing them. The tables are the report tables of
// fcdmReports, or their local copies when local is set. UI thread only.

// Binds the data sources of the report and loads its template: the variant asked for (id of 1
// or more), else the user's variant, else the branch's, else the default template; a variant that
// no longer exists passes to the next choice. A key without report loads no template and binds
// nothing.
void CargaInforme(const QString& clave, int id, bool local);
// "Informe por defecto" (0) and one item per variant the login may use; enabled when the report
// lets users choose.
void CargaComboInformes(const QString& clave, widgets::ImageComboBox& combo, bool local);
// The variant chosen in such a combo: 0, the default, when none.
int InformeElegido(const widgets::ImageComboBox& combo);
// Loads the report (unless cargado), applies the view's filter row to its table (and, with
// ordenar, the view's sort order), previews or prints, and puts the table's filter back.
void ImprimeInforme(const QString& clave, dataset::GridView* vista, int id, bool local, bool previsualizar, bool cargado,
                    bool ordenar);
// The data-source table, or the variants table, filtered to the report of the current row of
// the reports table.
void FiltraTablasInforme(bool local);
void FiltraDetalleInforme(bool local);
TTablasRep ObtieneTablasInforme(bool local);

// The invoicing module's report set (its reports, variants and data sources, no user's or branch's
// choice). Reopens its three tables for the session's branch.
void ReabreInformesSincFactu();
// Binds the report's data sources and loads the variant of that id, else the default template.
void CargaInformeSincFactu(const QString& clave, int id);
// Loads the report (unless cargado), applies the view's filter row (and, with ordenar, its sort
// order) to its table, previews or prints it, and puts the table's filter back.
void ImprimeInformeSincFactu(const QString& clave, dataset::GridView* vista, int id, bool ordenar, bool cargado, bool previsualizar);
