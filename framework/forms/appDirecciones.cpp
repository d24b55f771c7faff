/*
 * Works out the agency, province and kilometres of a typed address from cached town and street
 * tables, builds and opens map pages, and lays out a shared lookup grid. ResuelveDireccion passes
 * one DireccionResuelta down a chain of steps, and a step runs when the ones before it found no
 * matching row. The steps search with find, which gives a record number counted from 1, and then
 * read neighbouring rows by position counted from 0, hence the many "- 1". They depend on rows
 * with equal keys standing together, and on the filter currently set on the streets table. The map
 * functions and the grid function share nothing with the resolution.
 */
#include "framework/forms/appDirecciones.h"

#include "data/GridOperations.h"
#include "data/QueryFragment.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "framework/forms/DireccionesWeb.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>

#include <cmath>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

bool sameKm(double a, double b)
{
    // The tolerance is absolute, so two distances that differ by rounding alone still count as
    // equal.
    return std::abs(a - b) < 1e-9;
}

void clearFilter(MemTable& table)
{
    // Filtering is off while the text changes and on again afterwards, so the table ends up
    // showing every row with filtering still enabled.
    table.setFiltered(false);
    table.setFilter(QString());
    table.setFiltered(true);
}

// One row of the towns table, read by position without moving the cursor.
class Towns {
public:
    // Field positions are looked up once, here. The object keeps a reference to the table, so the
    // table must outlive it.
    explicit Towns(const MemTable& t)
        : m_t(t), m_cp(t.fieldIndex(u"V_CP"_s)), m_pob(t.fieldIndex(u"V_POB"_s)), m_pro(t.fieldIndex(u"V_COD_PRO"_s)),
          m_age(t.fieldIndex(u"V_COD_AGE"_s)), m_km(t.fieldIndex(u"F_KM"_s)), m_cod(t.fieldIndex(u"I_COD"_s))
    {
    }
    int count() const { return m_t.recordCount(); }
    QString cp(int row) const { return text(row, m_cp); }
    QString pob(int row) const { return text(row, m_pob); }
    QString pro(int row) const { return text(row, m_pro); }
    QString age(int row) const { return text(row, m_age); }
    double km(int row) const { return m_t.valueAt(row, m_km).toDouble(); }
    core::Variant cod(int row) const { return m_t.valueAt(row, m_cod); }
    // Overwrites all three results at once, so it fits where a single town has been settled on;
    // callers that are still comparing rows set the fields one by one.
    void take(int row, DireccionResuelta& r) const
    {
        r.agencia = age(row);
        r.provincia = pro(row);
        r.km = km(row);
    }

private:
    QString text(int row, int field) const { return m_t.valueAt(row, field).toString(); }

    const MemTable& m_t;
    int m_cp, m_pob, m_pro, m_age, m_km, m_cod;
};

class Streets {
public:
    explicit Streets(const MemTable& t)
        : m_t(t), m_pob(t.fieldIndex(u"I_COD_POB"_s)), m_via(t.fieldIndex(u"V_NOM_VIA"_s)),
          m_age(t.fieldIndex(u"V_COD_AGE"_s))
    {
    }
    // Asked afresh on each call, so it follows the table's filter. resolveByPostcodeStreets
    // changes the filter twice and keeps using the same object.
    int count() const { return m_t.recordCount(); }
    core::Variant pob(int row) const { return m_t.valueAt(row, m_pob); }
    QString via(int row) const { return m_t.valueAt(row, m_via).toString(); }
    QString age(int row) const { return m_t.valueAt(row, m_age).toString(); }
    // Lower bound <= number <= upper bound, the odd or even range by the number's parity; a null
    // bound contains nothing.
    bool contains(int row, std::optional<qint64> number) const
    {
        if (!number)
            return false;
        // The parity picks the pair of fields: 7 reads I_NUM_IMPAR_INF and I_NUM_IMPAR_SUP, 12
        // reads I_NUM_PAR_INF and I_NUM_PAR_SUP. Zero counts as even.
        const QString kind = *number % 2 != 0 ? u"IMPAR"_s : u"PAR"_s;
        const core::Variant lower = m_t.valueAt(row, m_t.fieldIndex(u"I_NUM_"_s + kind + u"_INF"_s));
        const core::Variant upper = m_t.valueAt(row, m_t.fieldIndex(u"I_NUM_"_s + kind + u"_SUP"_s));
        if (lower.isEmpty() || upper.isEmpty())
            return false;
        return lower.toDouble() <= double(*number) && double(*number) <= upper.toDouble();
    }

private:
    const MemTable& m_t;
    int m_pob, m_via, m_age;
};

// The town of a street row gives the province and kilometres.
void takeTownOfStreet(MemTable& poblaciones, const core::Variant& codPob, DireccionResuelta& r)
{
    const Towns towns(poblaciones);
    // An unknown town code leaves the province and kilometres as they were.
    if (const auto recNo = poblaciones.find(u"I_COD"_s, {codPob})) {
        r.provincia = towns.pro(*recNo - 1);
        r.km = towns.km(*recNo - 1);
    }
}

// The agency the street and its number give over a group of town rows; empty when they do not
// decide or disagree.
QString agencyByStreet(const Towns& towns, const QList<int>& townRows, MemTable& calles, const QString& calle,
                       std::optional<qint64> number)
{
    const Streets streets(calles);
    QString candidate;
    for (const int town : townRows) {
        // A town that lacks the street has no say in the result; the other towns can still decide.
        const auto found = calles.find(u"I_COD_POB;V_NOM_VIA"_s, {towns.cod(town), calle});
        if (!found)
            continue;
        const int first = *found - 1;
        const core::Variant codPob = streets.pob(first);
        QString rowAgency = streets.age(first);
        bool split = false;
        // Looks for a second agency among the rows of this town and street. While they all name
        // the same agency, the number does not matter and the ranges are not read.
        for (int r = first + 1; r < streets.count() && streets.pob(r) == codPob && streets.via(r) == calle; ++r) {
            if (streets.age(r) != rowAgency) {
                split = true;
                break;
            }
        }
        if (split) {
            int taken = first;
            // With odd ranges 1 to 9 for agency A and 11 to 21 for agency B, number 13 fails the
            // first row and is taken from the second, giving B.
            for (int r = first; r < streets.count() && streets.via(r) == calle; ++r) {
                if (streets.contains(r, number)) {
                    taken = r;
                    break;
                }
            }
            rowAgency = streets.age(taken);
            // A later range that also holds the number but names another agency makes the street
            // ambiguous, and the whole answer becomes empty.
            for (int r = taken + 1; r < streets.count() && streets.via(r) == calle; ++r)
                if (streets.contains(r, number) && streets.age(r) != rowAgency)
                    return {};
        }
        // The first agency found becomes the candidate, and each later town that has the street
        // must give the same one. An empty agency does not settle the candidate, so the next town
        // can still set it.
        if (candidate.isEmpty())
            candidate = rowAgency;
        else if (candidate != rowAgency)
            return {};
    }
    return candidate;
}

// The consecutive rows from first on for which same(row) holds.
template <class Same>
QList<int> runFrom(int first, int count, Same same)
{
    QList<int> rows;
    // Stops at the first row that does not match, so equal rows further down are not collected.
    // The table's order must keep them together.
    for (int r = first; r < count && same(r); ++r)
        rows.append(r);
    return rows;
}

// Narrows in three passes: all towns of the postcode, then those with the typed name, then the
// street and number. Each pass ends the search if it leaves nothing open.
void resolveByPostcodeTowns(const QString& cp, const QString& poblacion, const QString& calle,
                            std::optional<qint64> number, MemTable& poblaciones, MemTable& calles, int first,
                            DireccionResuelta& r)
{
    const Towns towns(poblaciones);
    const QList<int> group = runFrom(first, towns.count(), [&](int row) { return towns.cp(row) == cp; });
    if (group.size() == 1) {
        towns.take(first, r);
        return;
    }
    // Starts from the first town's values and then withdraws those on which the other towns
    // disagree.
    r.provincia = towns.pro(first);
    r.km = towns.km(first);
    bool difAge = false, difPro = false, difKm = false;
    for (const int row : group.mid(1)) {
        difAge = difAge || towns.age(row) != towns.age(first);
        difPro = difPro || towns.pro(row) != towns.pro(first);
        difKm = difKm || !sameKm(towns.km(row), towns.km(first));
        // Once all three differ, further rows cannot change the outcome.
        if (difAge && difPro && difKm)
            break;
    }
    if (difKm)
        r.km = 0;
    if (difPro)
        r.provincia.clear();
    // Two towns with agency A and one province but 5 and 12 kilometres keep the agency and
    // province, get 0 kilometres, and go on to the search by name.
    if (!difAge)
        r.agencia = towns.age(first);
    // When the whole postcode agrees, the typed town is not looked at, so a misspelt name does no
    // harm.
    if (!difAge && !difPro && !difKm)
        return;

    const auto found = poblaciones.find(u"V_CP;V_POB"_s, {cp, poblacion});
    // With an unknown town name, whatever the whole postcode agreed on stands as the result.
    if (!found)
        return;
    const int firstTown = *found - 1;
    const QList<int> named = runFrom(firstTown, towns.count(),
                                     [&](int row) { return towns.cp(row) == cp && towns.pob(row) == poblacion; });
    // A single named town replaces everything, including values that the first pass had cleared.
    if (named.size() == 1) {
        towns.take(firstTown, r);
        return;
    }
    difAge = difPro = difKm = false;
    for (const int row : named) {
        difAge = difAge || towns.age(row) != towns.age(firstTown);
        // Compared with what the first pass left in the result, not with the first named town, so
        // a province or distance cleared there stays cleared while several named towns remain.
        difPro = difPro || towns.pro(row) != r.provincia;
        difKm = difKm || !sameKm(towns.km(row), r.km);
        if (difAge && difPro && difKm)
            break;
    }
    if (difKm)
        r.km = 0;
    if (difPro)
        r.provincia.clear();
    if (!difAge) {
        r.agencia = towns.age(firstTown);
        return;
    }
    // Reached when the named towns have different agencies. An empty answer here means that the
    // street did not decide.
    r.agencia = agencyByStreet(towns, named, calles, calle, number);
}

// False when the streets do not know the postcode either.
bool resolveByPostcodeStreets(const QString& cp, const QString& calle, std::optional<qint64> number,
                              MemTable& poblaciones, MemTable& calles, DireccionResuelta& r)
{
    const Streets streets(calles);
    const QString byPostcode = querytext::equals(u"V_CP"_s, cp);
    calles.setFilter(byPostcode);
    calles.setFiltered(true);
    // Reads row 0 of whatever the filter shows at the time of the call, so it may only be called
    // when exactly one row is visible.
    auto fromSingleRow = [&] {
        r.agencia = streets.age(0);
        takeTownOfStreet(poblaciones, streets.pob(0), r);
    };
    // The sole false result. It sends the caller on to the town name, with the postcode filter
    // still set on the streets.
    if (streets.count() == 0)
        return false;
    if (streets.count() == 1) {
        fromSingleRow();
        return true;
    }
    // Kept before the filter is narrowed, because row 0 will then be a different row or none.
    const QString firstAgency = streets.age(0);
    bool difAge = false;
    for (int row = 1; row < streets.count() && !difAge; ++row)
        difAge = streets.age(row) != firstAgency;

    // Filtering is already on, so the new text takes effect at once and the counts below refer to
    // the postcode and the street together.
    calles.setFilter(QueryFragment(QueryFragment::Start::None).add(byPostcode).add(querytext::equals(u"V_NOM_VIA"_s, calle)).text());
    if (streets.count() == 1) {
        fromSingleRow();
    } else if (streets.count() == 0) {
        // The street is unknown within the postcode, so its agency is used only if every street
        // row there names the same one. Province and kilometres stay unset.
        if (!difAge)
            r.agencia = firstAgency;
    } else {
        QList<int> containing;
        for (int row = 0; row < streets.count(); ++row)
            if (streets.contains(row, number))
                containing.append(row);
        // Exactly one range has to hold the number. With none or several the result stays empty,
        // even if the several name the same agency.
        if (containing.size() == 1) {
            r.agencia = streets.age(containing.first());
            takeTownOfStreet(poblaciones, streets.pob(containing.first()), r);
        }
    }
    // True also when nothing was decided: the postcode is known here, so the search by town name
    // must not run.
    return true;
}

void resolveByTownName(const QString& poblacion, const QString& calle, std::optional<qint64> number,
                       MemTable& poblaciones, MemTable& calles, DireccionResuelta& r)
{
    // The preceding step leaves the streets filtered by a postcode that matched nothing;
    // agencyByStreet would find no street under that filter.
    clearFilter(calles);
    const auto found = poblaciones.find(u"V_POB"_s, {poblacion});
    if (!found)
        return;
    const Towns towns(poblaciones);
    const int first = *found - 1;
    const QList<int> named = runFrom(first, towns.count(), [&](int row) { return towns.pob(row) == poblacion; });
    if (named.size() == 1) {
        towns.take(first, r);
        return;
    }
    // The kilometres are not set when several towns bear the name and stay at 0; only a single
    // match fills them.
    r.provincia = towns.pro(first);
    bool difAge = false, difPro = false;
    for (const int row : named.mid(1)) {
        difPro = difPro || towns.pro(row) != towns.pro(first);
        if (towns.age(row) != towns.age(first)) {
            difAge = true;
            break;
        }
    }
    if (difPro)
        r.provincia.clear();
    if (!difAge) {
        r.agencia = towns.age(first);
        return;
    }
    r.agencia = agencyByStreet(towns, named, calles, calle, number);
}

// The "URLMapas" value; none when the row is missing or, after the message, empty.
std::optional<QString> urlMapas(MemTable& variablesGenerales)
{
    // The table is opened on first use and left open for later calls.
    if (!variablesGenerales.isActive())
        variablesGenerales.open();
    const auto found = variablesGenerales.find(u"V_NOM"_s, {u"URLMapas"_s});
    if (!found)
        return std::nullopt;
    const QString value = variablesGenerales.valueAt(*found - 1, variablesGenerales.fieldIndex(u"V_VALOR"_s)).toString();
    if (value.isEmpty()) {
        MuestraMensaje(rsgError, rsNoUrlMapas, MB_ICONINFORMATION, MB_OK);
        return std::nullopt;
    }
    return value;
}

} // namespace

QString URLMapaDireccion(const QString& urlMapas, const QString& direccion, const QString& poblacion,
                         const QString& codPostal)
{
    QString url = IncluyeBarraURL(urlMapas) + u"?direccion="_s;
    if (!direccion.isEmpty())
        url += CodificaValorDireccion(direccion);
    // The plus goes before the town whether or not an address precedes it, so the town Leon alone
    // gives "?direccion=+Leon".
    if (!poblacion.isEmpty())
        url += u'+' + CodificaValorDireccion(poblacion);
    if (!codPostal.isEmpty())
        url += u'+' + CodificaValorDireccion(codPostal);
    return url;
}

QString URLMapaPosicion(const QString& urlMapas, const QString& latitud, const QString& longitud, const QString& fecha,
                        const QString& descripcion, const QString& tipo)
{
    // Each value is encoded separately, so that an "&" or "=" inside a description cannot be read
    // as the start of another parameter.
    return urlMapas + u"?lat="_s + CodificaValorDireccion(latitud) + u"&lon="_s + CodificaValorDireccion(longitud) + u"&fecha="_s + CodificaValorDireccion(fecha)
        + u"&desc="_s + CodificaValorDireccion(descripcion) + u"&tipo="_s + CodificaValorDireccion(tipo);
}

bool AbreMapaDireccion(const QString& direccion, const QString& poblacion, const QString& codPostal,
                       MemTable& variablesGenerales)
{
    const std::optional<QString> base = urlMapas(variablesGenerales);
    // Without a base value the right side is not evaluated, so no page is opened and the result is
    // false.
    return base && AbreDireccionWeb(URLMapaDireccion(*base, direccion, poblacion, codPostal));
}

bool AbreMapaPosicion(const QString& latitud, const QString& longitud, const QString& fecha, const QString& descripcion,
                      const QString& tipo, MemTable& variablesGenerales)
{
    const std::optional<QString> base = urlMapas(variablesGenerales);
    return base && AbreDireccionWeb(URLMapaPosicion(*base, latitud, longitud, fecha, descripcion, tipo));
}

NumeroCalle DivideNumeroCalle(const QString& texto)
{
    NumeroCalle out;
    QString digits;
    for (const QChar c : texto) {
        // Compares with the plain digits 0 to 9, so digits of other scripts go to the letters. "12
        // bis 3" gives the number 123 and the letters " bis ".
        if (c >= u'0' && c <= u'9')
            digits.append(c);
        else
            out.letras.append(c);
    }
    // Conversion fails on an empty digit string and on one beyond 64 bits; in both cases the
    // number stays absent rather than 0.
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (ok)
        out.numero = number;
    return out;
}

DireccionResuelta ResuelveDireccion(const QString& codPostal, const QString& poblacion, const QString& calle,
                                    const QString& numero, const QString& codPais, MemTable& poblaciones,
                                    MemTable& calles, MemTable* paises)
{
    DireccionResuelta r;
    if (!codPais.isEmpty() && paises) {
        // A country that is not in the table falls through to the postcode and town. One that is
        // found fills the agency alone.
        if (const auto found = paises->find(u"V_COD"_s, {codPais})) {
            r.agencia = paises->valueAt(*found - 1, paises->fieldIndex(u"V_COD_AGE_DIST"_s)).toString();
            return r;
        }
    }
    if (codPostal.isEmpty() && poblacion.isEmpty())
        return r;

    const std::optional<qint64> number = DivideNumeroCalle(numero).numero;
    // Both guards live until the function returns, so they cover the searches and filter changes
    // of every step below.
    const dataset::FrozenControls frozenTowns(poblaciones);
    const dataset::FrozenControls frozenStreets(calles);
    // A filter left by an earlier resolution would hide rows from the searches. A text of blanks
    // alone counts as no filter.
    for (MemTable* table : {&poblaciones, &calles})
        if (!table->filter().trimmed().isEmpty())
            clearFilter(*table);

    if (const auto found = poblaciones.find(u"V_CP"_s, {codPostal})) {
        resolveByPostcodeTowns(codPostal, poblacion, calle, number, poblaciones, calles, *found - 1, r);
        return r;
    }
    if (resolveByPostcodeStreets(codPostal, calle, number, poblaciones, calles, r))
        return r;
    resolveByTownName(poblacion, calle, number, poblaciones, calles, r);
    return r;
}

void CreaRejillaBusqueda(int left, int top, int width, int height, QWidget* formulario, MemTable* tabla,
                         const QStringList& campos, const QList<int>& anchos, RejillaBusqueda& busqueda,
                         const QString& campoOrden)
{
    // The pointers become null when their objects are destroyed with a form. If any one is
    // missing, the remaining grid is deleted and all three are made anew, so they always belong
    // together.
    if (!busqueda.rejilla || !busqueda.nivel || !busqueda.vista) {
        delete busqueda.rejilla.data();
        busqueda.rejilla = new widgets::Grid;
        busqueda.vista = new widgets::GridTableView;
        busqueda.nivel = busqueda.rejilla->addLevel(busqueda.vista, u"grlBusqueda"_s);
    }
    widgets::Grid* grid = busqueda.rejilla;
    widgets::GridTableView* view = busqueda.vista;
    if (grid->parentWidget() != formulario)
        grid->setParent(formulario);
    grid->setGeometry(left, top, width, height);
    grid->setFocusPolicy(Qt::NoFocus);
    view->site()->setFocusPolicy(Qt::ClickFocus);
    grid->hide();

    // The table is detached before the columns go, so that the columns of the previous use are not
    // mixed with those created from the new table's fields.
    view->setTable(nullptr);
    while (!view->columns().isEmpty())
        view->removeColumn(view->columns().last());
    view->setTable(tabla);
    view->createColumnsFromFields();
    if (!tabla->isActive())
        tabla->open();

    // With an empty table this step is skipped, and the columns keep the visibility and order they
    // were created with.
    if (tabla->recordCount() > 0) {
        for (widgets::GridColumn* column : view->columns())
            column->setVisible(false);
        for (int i = 0; i < campos.size(); ++i) {
            // A field without a column in the view is passed over without an error.
            if (widgets::GridColumn* column = view->columnByField(campos[i])) {
                column->setVisible(true);
                column->setVisualIndex(i);
            }
        }
    }

    ConfiguraRejilla(*view, true, false, false, false);
    view->setGroupByBoxVisible(false);
    for (widgets::GridColumn* column : view->columns())
        column->setFilterable(false);
    auto options = view->options();
    options.filterCaseInsensitive = true;
    options.filterOperatorDescriptions = true;
    options.filterSoftNull = true;
    options.filterSoftCompare = true;
    options.filterIgnoreNull = true;
    view->setOptions(options);

    if (anchos.size() == campos.size()) {
        // With a width of 332 and widths 100, 0 and 0, the room is 300 less 100, and each of the
        // two open columns gets 100.
        int room = width - 32;
        int shares = 0;
        for (const int w : anchos) {
            if (w != 0)
                room -= w;
            else
                ++shares;
        }
        // Guards against dividing by zero when every column has a fixed width.
        const int share = shares > 0 ? room / shares : 0;
        for (int i = 0; i < campos.size(); ++i)
            if (widgets::GridColumn* column = view->columnByField(campos[i]))
                column->setWidth(anchos[i] >= 1 ? anchos[i] : share);
    } else {
        view->setColumnAutoWidth(true);
    }

    if (!campoOrden.isEmpty()) {
        widgets::GridColumn* column = view->columnByField(campoOrden);
        const QList<widgets::GridColumn*> sorted = view->sortedColumns();
        // Sorts again only when the view is not already sorted by this column alone in ascending
        // order, which spares the work when the grid is reused.
        if (column && (sorted.size() != 1 || sorted.first() != column
                       || column->sortOrder() != dataset::GridView::SortOrder::Ascending))
            OrdenaRejilla(*view, {campoOrden}, true, true);
        view->setFocusedColumn(campoOrden);
    }
}
