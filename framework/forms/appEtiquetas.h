#pragma once

namespace dataset {
class MemTable;
}

// Label printing on the label printer of the local configuration (ImpresoraEtiquetas), without a
// print dialog. The label reports are "ConsImprEtiq" (shipment, pickup "R" and inter-city "I"
// labels by their own keys) and "ConsImprEtiqDev" (return labels). UI thread only.

// The label printer is one of the installed printers, by its exact name.
bool ExisteImpresoraEtiquetas();
// No label printer is set while some printer is installed: the local configuration is asked for
// first. Without any printer the labels go to a PDF file instead.
bool FaltaImpresoraEtiquetas();
// Prints the loaded report on the label printer; false, after "La impresora seleccionada no es
// válida. Verifique su configuración local.", when it is not installed. The job is named after
// the shipments of the label rows the report reads (their codes), unless the engine's job name
// was set after the template was loaded.
bool ImprimeEnImpresoraLocal(bool mostrarVentana, bool preparar);
// Checks the parcel range (first > 0, first <= last <= count), then prints with a prepare.
bool ImprimeEtiquetasBultos(int primero, int ultimo, int total, bool mostrarVentana);
// Prints every label row of the table group by group (kind and design), one job a group, in the
// order of each group's first row; with a4, four labels a sheet from CuadranteInicioA4 (or from
// the first position when primera), which it then advances. The label report reads the table.
void PreparaTablaEtiquetas(dataset::MemTable& tabla, bool mostrarVentana, bool a4, bool primera);
// Lays the loaded label template out on A4 sheets, two columns of two labels, leaving the first
// saltar positions blank.
void PreparaEtiquetasA4(dataset::MemTable& tabla, int saltar);
// Shipment labels (envios, may be null) and return labels (devoluciones): with both, each parcel's
// shipment label followed by its return label, all in one job.
void PreparaEtiquetasEnvios(dataset::MemTable* envios, dataset::MemTable& devoluciones);
