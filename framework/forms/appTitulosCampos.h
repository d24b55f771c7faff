#pragma once

#include <QtCore/QStringList>

class QWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class GridTableView;
}

// The customer's names for the custom fields, reference and remarks of shipments and pickups
// (TitulosEnvio, TitulosRecogida), loaded from the preference tables and applied to grid columns
// and form labels.

// Every caption to its default, then, when the table has rows, each replaced by the current row's
// V_DES_CAMPO_1 .. V_DES_CAMPO_5, V_DES_REF, V_DES_OBS (and V_DES_OBS_DES) when not empty. The
// shipment captions also go to the delivery-note label tables (data/TitulosCampos.h).
void CargaTitulosCamposEnvio(const dataset::MemTable& preferencias);
void CargaTitulosCamposRecogida(const dataset::MemTable& preferencias);

// Columns by field name: V_OBS, V_REF, V_CAMPO_1 .. V_CAMPO_4, B_CAMPO_5 (and V_OBS_DES); the
// others are left alone.
void TitulosCamposEnvio(widgets::GridTableView& vista);
void TitulosCamposRecogida(widgets::GridTableView& vista);

// Labels (or check boxes) of custom fields 1 to 5, reference and remarks, then two more controls
// of field 5 (pickups: the destination remarks' label before them); any may be null.
void TitulosControlesEnvio(QWidget* campo1, QWidget* campo2, QWidget* campo3, QWidget* campo4, QWidget* campo5,
                           QWidget* referencia, QWidget* observaciones, QWidget* chbCampo5, QWidget* otroCampo5);
void TitulosControlesRecogida(QWidget* campo1, QWidget* campo2, QWidget* campo3, QWidget* campo4, QWidget* campo5,
                              QWidget* referencia, QWidget* observaciones, QWidget* observacionesDestino,
                              QWidget* chbCampo5, QWidget* otroCampo5);

// The four names of the text fields: V_DES_CAMPO_1 .. V_DES_CAMPO_4 of the table's first row
// where present and not empty, else "Campo pers. 1" .. "Campo pers. 4". Moves to the first row.
QStringList ListaCamposPersonalizados(dataset::MemTable& preferencias);
