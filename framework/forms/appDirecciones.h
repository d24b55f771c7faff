#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class Grid;
class GridLevel;
class GridTableView;
} // namespace widgets

// Address aids of the entry forms: the agency, province and kilometres of a typed address from
// the cached towns and streets, and the web map pages of an address or a position.

// What a resolution gives; an address the data do not decide leaves the agency empty.
struct DireccionResuelta {
    QString provincia;
    double km = 0;
    QString agencia;
};

// The number of a street-number text (every digit of it, in order; none without digits or when
// too long to be one) and its letter part (every other character, in order).
struct NumeroCalle {
    std::optional<qint64> numero;
    QString letras;
};
NumeroCalle DivideNumeroCalle(const QString& texto);

// The towns (V_CP, V_POB, V_COD_PRO, V_COD_AGE, F_KM, I_COD) and streets (I_COD_POB, V_NOM_VIA,
// V_CP, V_COD_AGE and the odd and even number ranges) are the postcode-ordered copies of the
// lookup data module; the countries (V_COD, V_COD_AGE_DIST) may be absent. A country found
// decides alone; then the postcode among the towns, the postcode among the streets, the town's
// name; where the towns of a postcode or a name are served by several agencies, the street and
// its number decide. The streets table may be left filtered by postcode (and street); the next
// resolution clears that filter first. Table errors (a closed table) propagate.
DireccionResuelta ResuelveDireccion(const QString& codPostal, const QString& poblacion, const QString& calle,
                                    const QString& numero, const QString& codPais, dataset::MemTable& poblaciones,
                                    dataset::MemTable& calles, dataset::MemTable* paises);

// The map page addresses under the general variable "URLMapas": every typed part percent-encoded.
// An address page: the value with a trailing "/", "?direccion=", then the address, "+" and the
// town, "+" and the postcode, each when not empty. A position page: the value, "?lat=…&lon=…
// &fecha=…&desc=…&tipo=…".
QString URLMapaDireccion(const QString& urlMapas, const QString& direccion, const QString& poblacion,
                         const QString& codPostal);
QString URLMapaPosicion(const QString& urlMapas, const QString& latitud, const QString& longitud, const QString& fecha,
                        const QString& descripcion, const QString& tipo);

// Open the map page in the browser, from the "URLMapas" row (V_NOM, V_VALOR) of the
// general-variables table, which is opened when closed. Without the row nothing happens; with an
// empty value "No se encuentra la url de los mapas" is shown. Only http and https pages are
// opened, without a shell. True when a page was handed to the browser.
bool AbreMapaDireccion(const QString& direccion, const QString& poblacion, const QString& codPostal,
                       dataset::MemTable& variablesGenerales);
bool AbreMapaPosicion(const QString& latitud, const QString& longitud, const QString& fecha, const QString& descripcion,
                      const QString& tipo, dataset::MemTable& variablesGenerales);

// A drop-down result grid shared by every form in turn, one per kind of lookup: the grid, its
// level and its table view. A grid goes with the form it was last placed on and is made again at
// its next use.
struct RejillaBusqueda {
    QPointer<widgets::Grid> rejilla;
    QPointer<widgets::GridLevel> nivel;
    QPointer<widgets::GridTableView> vista;
};
inline RejillaBusqueda BusquedaDirHabituales; // V_NOM, V_DIR, V_POB by V_NOM
inline RejillaBusqueda BusquedaPoblaciones;   // by V_POB
inline RejillaBusqueda BusquedaCalles;        // by V_NOM_VIA
inline RejillaBusqueda BusquedaPoblacionesCP;
inline RejillaBusqueda BusquedaCallesCP;

// Places the lookup's grid (made when missing) on the form at that place, invisible and out of
// the tab order, shows the named fields of the table in that order (when it has rows), opening
// the table when closed, and sorts it by the sort field when one is given (which becomes the
// focused column, so that typing searches in it). With one width per field, a width of 0 takes an
// equal share of what the others leave of the width less 32; otherwise the columns fill the grid.
// Its filter compares without letter case, names its operators in words, takes empty texts for
// null, compares a value that does not fit a column as text and leaves out null cells.
void CreaRejillaBusqueda(int left, int top, int width, int height, QWidget* formulario, dataset::MemTable* tabla,
                         const QStringList& campos, const QList<int>& anchos, RejillaBusqueda& busqueda,
                         const QString& campoOrden);
