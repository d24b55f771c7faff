#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace core {
class IniFile;
}
namespace dataset {
class MemTable;
}
namespace widgets {
class CheckList;
}

// Check lists filled from tables, checked from details, values or the window profile.

// Appends one item per row of the table (opened when closed) taken in the order of the index
// fields, else the code field, under the filter expression when one is given: the code padded with
// blanks to the pad width (the code field's size when it is 0 or less), then " - [" bracket "]"
// and " - " description when those fields are given. With only-active, rows whose B_ACTIVO or
// B_ACTIVA is false are left out. valores receives the raw codes, item by item; "General" (value
// " ") comes first when asked for. The table's filter, order and current row are put back.
void CargaListaChequeo(dataset::MemTable& tabla, widgets::CheckList& lista, const QString& campoCodigo,
                       const QString& campoDescripcion, QStringList& valores, const QString& filtro,
                       const QString& campoCorchetes, const QString& camposIndice, bool marcado, bool soloActivos,
                       int anchoRelleno, bool anadirGeneral);
void MarcaListaChequeo(widgets::CheckList& lista, bool marcado);
// Checks (never unchecks) the items whose codes the window profile stored for the list: key
// "valores" of the list's section in <carpetaIni> + the form's name + sufijo + ".ini". The folder
// is the login's "ini" folder (DirectorioUsuario("ini")).
void GuardaListaChequeo(widgets::CheckList& lista, const QString& sufijo, const QString& carpetaIni);
// Checks, for each row of the detail, the item of its code as the lookup table shows it: the
// lookup's code padded to its field's size, " - " and its description.
void MarcaListaDesdeTabla(dataset::MemTable& busqueda, dataset::MemTable& detalle, widgets::CheckList& lista,
                          const QString& campoCodigoBusqueda, const QString& campoDescripcionBusqueda,
                          const QString& campoCodigoDetalle);
// Item i is checked when entry i of valores equals the value; items without an entry are unchecked.
void MarcaListaValor(widgets::CheckList& lista, const QString& valor, const QStringList& valores);

// The section of a list in the window profile: its name followed by ": TcxPropertiesStoreComponent".
QString seccionListaChequeo(const widgets::CheckList& lista);
// What the window profile's save writes for a list with at least one item unchecked: the key
// "valores" with the code of every checked item (the code kept beside the item, else its text up
// to two characters before its first "-"), each followed by ";". A list with every item checked
// writes nothing.
void writeCheckListValues(const widgets::CheckList& lista, core::IniFile& ini);
// The checking part of GuardaListaChequeo, on a profile already read: an item is checked whose kept
// code, or the code its text begins with, is stored.
void checkStoredValues(widgets::CheckList& lista, const core::IniFile& ini);
