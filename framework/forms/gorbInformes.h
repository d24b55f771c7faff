#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}
namespace reporting {
class Report;
}

// A data source handed to the report engine: its component name and the table it shows.
struct ReportDataSource {
    QString name;
    QPointer<dataset::MemTable> table;
};
using TTablasRep = QList<ReportDataSource>;

// The shared report engine and the template field being worked on. UI thread only.

// The engine, made on first use and kept until the application ends.
reporting::Report& MotorInformes();
// The table and blob field that hold the template being worked on.
void PreparaDialogosInforme(dataset::MemTable* tabla, const QString& campo);
dataset::MemTable* TablaPlantilla();
QString CampoPlantilla();
// Clears the engine (data sets, template, prepared pages stay) and binds one data set
// "frx<name>" per data source, in order.
void CreaMotorInformes(const TTablasRep& tablas);
// The template of the template field's current row; nothing when it is null or empty.
void CargaPlantillaInforme();
// Sets the text of a memo of the loaded template; a name without object changes nothing; an
// object that is no memo shows "Error".
void AsignaTextoInforme(const QString& objeto, const QString& texto);
// The condition and new-page flag of a group header; any failure shows "Error".
void AsignaCondicionGrupo(const QString& objeto, const QString& condicion, bool nuevaPagina);
void AsignaMonedaMemos(const QString& simbolo);
// The locale's decimal separator on every memo with a numeric display format.
void AsignaSeparadorDecimal();
// True, after the message "Las tablas de este informe están vacías", when the engine has no data
// set, one of its tables is missing or closed, or every table is empty.
bool TablasInformeVacias();
void MuestraPreparando();
void CierraPreparando();
// The loaded report prepared anew and previewed; without preparar, the pages prepared so far
// (several reports appended into one document) are previewed as they are.
void PrevisualizaInforme(bool preparar = true);
// Prints the loaded report on the engine's printer; a print error is shown ("Error al imprimir
// el informe") and the engine stays loaded.
void ImprimeInformeCargado(bool mostrarVentana, bool preparar);
// The template editor on the loaded report; accepting writes the template into the template
// field of the current row, which the caller has put in edit.
void DisenaInforme();
// A ".fr3" file into the template field (the row in edit), and the template field into a file
// (".fr3" appended when the name lacks it); false when no file was chosen.
bool ImportaPlantilla();
bool ExportaPlantilla();
