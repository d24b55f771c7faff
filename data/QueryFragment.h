#pragma once

#include <QtCore/QDate>
#include <QtCore/QTime>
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
class CheckList;
class DateEdit;
} // namespace widgets

// Pieces of the query texts sent to the server ("AddSQL" fragments). Every value goes in as a
// literal: texts quoted with their quotes doubled, dates as 'yyyymmdd'.
namespace querytext {

// The value as a literal of the server's query language: in single quotes, each one inside doubled.
QString quoted(const QString& value);
// 'yyyymmdd': read as the same day whatever the server's date format setting.
QString dateLiteral(const QDate& date);
// 'yyyymmdd hh:mm': the day and the time of day to the minute, read alike whatever that setting.
QString dateTimeLiteral(const QDate& date, const QTime& time);
// "expression between 'from' and 'to'", both days as 'yyyymmdd'.
QString dateBetween(const QString& expression, const QDate& from, const QDate& to);
// "alias.column", or the column alone without an alias.
QString column(const QString& alias, const QString& name);
// "expression = 'value'".
QString equals(const QString& expression, const QString& value);
// "expression = 'v1'", "expression = 'v2'" …
QStringList equalsEach(const QString& expression, const QStringList& values);
// "t1 or t2 …", without parentheses.
QString orChain(const QStringList& terms);
// "(t1 or t2 …)".
QString anyOf(const QStringList& terms);
// "(expression = 'v1' or expression = 'v2' …)".
QString equalsAny(const QString& expression, const QStringList& values);
// "(e1 = 'value' or e2 = 'value' …)".
QString anyEquals(const QStringList& expressions, const QString& value);
// "expression in ('v1', 'v2' …)".
QString inList(const QString& expression, const QStringList& values);
// The pieces of a typed list of codes ("a, b ,c"), cut at each comma and trimmed.
QStringList listItems(const QString& text);
// "expression like 'pattern'": the pattern as typed, its own wildcards kept and none added.
QString like(const QString& expression, const QString& pattern);
// "expression like '%value%'" and "expression like 'value%'": the value's own wildcards kept.
QString contains(const QString& expression, const QString& value);
QString startsWith(const QString& expression, const QString& value);

// " where A.V_COD_AGE_CARGO = 'cargo' and A.V_COD_AGE_ORI = 'ori' and A.V_ALBARAN = 'albaran'":
// the rows of one shipment under the alias.
QString whereShipment(const QString& alias, const QString& ageCargo, const QString& ageOri, const QString& albaran);

// The address lookups' texts. Server fragments of tbConsPoblaCan and tbConsCallesCan: a where
// clause followed by the order of the lookup.
// " where V_CP = 'postcode'".
QString wherePostcode(const QString& postcode);
// " where V_POB like 'town'".
QString whereTownLike(const QString& town);
// " where I_COD_POB = code".
QString whereStreetTown(int townCode);
// " where I_COD_POB = code and V_NOM_VIA like 'street'": the streets of a town by a name pattern.
QString whereStreetTownLike(int townCode, const QString& street);
// The same under the streets' alias C, on a route: " where C.I_COD_POB = code and C.V_NOM_VIA like
// 'street'" and " and CR.V_COD_RUTA = 'route'", or without a route " and (case when CR.V_COD_RUTA =
// P.V_COD_RUTA_PREF then 1 else 0 end) = 1", the town's preferred route.
QString whereStreetTownLikeRoute(int townCode, const QString& street, const QString& route);
// where + " order by V_CP, V_COD_AGE" (the towns of a postcode).
QString FiltraPoblacionesCP(const QString& where);
// where + " order by V_POB, V_COD_PRO, V_CP" (the towns of a name).
QString FiltraPoblacionesNombre(const QString& where);
// where + " order by I_COD_POB, V_NOM_VIA, V_TIPO_VIA," and the number ranges.
QString FiltraCallesPoblacion(const QString& where);
// The same order under the streets' alias: " order by C.I_COD_POB, C.V_NOM_VIA, …".
QString FiltraCallesPoblacionRuta(const QString& where);
// Memory-table filters: "I_COD_POB = code" for the streets of a town, the code's text read as an
// integer (0 when it is not one).
QString streetTownFilter(const QString& townCode);
// The street list's filter on a route: "C.I_COD_POB = code" and, with a route,
// " and CR.V_COD_RUTA = 'route'".
QString streetTownRouteFilter(const QString& townCode, const QString& route);
// "V_COD_CLI = 'customer'" for the habitual addresses of a customer.
QString FiltraDirHabCliente(const QString& customer);
// "V_COD_CLI = 'customer' and V_REF = 'reference'".
QString FiltraDirHabReferencia(const QString& customer, const QString& reference);

} // namespace querytext

// A "Todos" / "Sí" / "No" choice of a report's filter.
enum class ThreeWay { All, Yes, No };
// "Sí" (or "Si") is Yes, "No" is No, anything else ("Todos") All.
ThreeWay threeWayOf(const QString& itemText);

// How a condition of a chain typed by the user joins the next one ("Y", "O").
enum class Connector { And, Or };
// One condition of such a chain and the connector towards the next condition that counts.
struct ChainLink {
    QString condition;
    Connector next = Connector::And;
};

// The two kinds of date range of the report filters: a date column from the first day to the
// last, both included; a date-time column from the first day up to, not including, the day after
// the last.
enum class DateRange { Dates, DayTimes };

// A message a filter check left for the user, shown before anything runs.
struct FilterMessage {
    QString caption;
    QString text;
    // The editor that takes the focus after the message, when it can.
    QPointer<QWidget> focus;
};

// The message in a box with the information icon, then the focus to its editor.
void showFilterMessage(const FilterMessage& message);

// The query fragment a report builds from its filter: conditions joined by " and " after a first
// " where " (or " and ", when the server's statement holds a condition already), the fragments of
// the data operations (visibility, shipment types), the visibility filter after every condition
// and the order clause last. Each check that fails leaves its message and adds nothing; the later
// checks still run, so that one application of the filter reports every fault in order.
class QueryFragment {
public:
    // What comes before the first condition: " where ", " and ", or nothing (a table's filter).
    enum class Start { Where, And, None };

    explicit QueryFragment(Start start = Start::Where);

    // A condition without its joiner; an empty one adds nothing.
    QueryFragment& add(const QString& condition);
    // A fragment that begins with " and " (FiltroTiposEnvio and the like), or an empty one.
    QueryFragment& addFragment(const QString& fragment);

    // The list's checked codes as one condition, nothing while its "Todos"/"Todas" box is checked;
    // with the box unchecked and no code checked, the message "missing" (titled "Error").
    enum class ListForm { AnyOf, In };
    QueryFragment& addChecked(const QString& expression, const widgets::CheckList& list, const QString& missing,
                              ListForm form = ListForm::AnyOf);
    // The same over codes kept by the window; all: its "Todos" box is checked.
    QueryFragment& addCodes(const QString& expression, const QStringList& codes, bool all, const QString& missing,
                            ListForm form = ListForm::AnyOf);
    // A code range and list typed by the user ("Desde", "Hasta", "Lista"): "expression >= 'from'",
    // "expression <= 'to'" and "expression in (…)" for each one given (trimmed); none given gives the
    // message "missing" (titled "Error").
    QueryFragment& addCodeRange(const QString& expression, const QString& from, const QString& to, const QString& list,
                                const QString& missing);

    // Nothing for All, else the condition of the choice.
    QueryFragment& addThreeWay(ThreeWay choice, const QString& whenYes, const QString& whenNo);
    // "expression = 1" or "expression = 0".
    QueryFragment& addFlag(ThreeWay choice, const QString& expression);
    // "exists (subquery)" or "not exists (subquery)".
    QueryFragment& addExists(ThreeWay choice, const QString& subquery);
    // "expression > 0" or "expression = 0".
    QueryFragment& addAmount(ThreeWay choice, const QString& expression);
    // "expression is not null" or "expression is null".
    QueryFragment& addNull(ThreeWay choice, const QString& expression);
    // Related rows in a state ("Con incidencias" with "Resuelta"): Yes, the rows exist, in the
    // state "stateExpression = 1/0" unless that choice is All; No, none exist (the state is not
    // asked); All with a state, the rows in that state or no rows at all; All with All, nothing.
    QueryFragment& addExistsInState(ThreeWay exists, ThreeWay state, const QString& subquery,
                                    const QString& stateExpression);
    // The non-empty terms as one OR group "(t1 or t2 …)"; nothing when every term is empty.
    QueryFragment& addAnyOf(const QStringList& terms);
    // The links with a condition, each joined to the next by its own connector, as one group
    // "(c1 and c2 or c3)"; a link without a condition is skipped with its connector.
    QueryFragment& addChain(const QList<ChainLink>& links);

    // "expression >= 'from' and expression <= 'to'" (Dates) or "… < 'to + 1 day'" (DayTimes).
    QueryFragment& addDateRange(const QString& expression, const QDate& from, const QDate& to, DateRange kind);
    // The range of two date editors; an empty one (the first checked first) gives the message
    // "Debe indicar un rango de fechas" titled "Información" and then the focus.
    QueryFragment& addDateRange(const QString& expression, widgets::DateEdit& from, widgets::DateEdit& to,
                                DateRange kind);

    // The visibility fragment (FiltroVisibilidadEnvios and the like, beginning with " and "),
    // placed after every condition whenever it is set.
    QueryFragment& setVisibility(const QString& fragment);
    // Text that ends the fragment, such as " order by D_FECHA".
    QueryFragment& setOrder(const QString& clause);

    void fail(const QString& text, const QString& caption, QWidget* focus = nullptr);
    void fail(const QString& text);
    bool isValid() const { return m_messages.isEmpty(); }
    const QList<FilterMessage>& messages() const { return m_messages; }
    // Each message in a box with the information icon, in the order the checks left them.
    void showMessages() const;

    bool isEmpty() const { return m_conditions.isEmpty() && m_visibility.isEmpty(); }
    QString text() const;

private:
    Start m_start;
    QStringList m_conditions;
    QString m_visibility;
    QString m_order;
    QList<FilterMessage> m_messages;
};

// The amount condition of a three-way choice: "expression > 0", "expression = 0", or empty for All.
QString amountCondition(ThreeWay choice, const QString& expression);

// The rows a large report's server statement returns at most.
inline constexpr int MaxRegistrosConsulta = 60000;
// "Se ha excedido el número máximo de registros a consultar (rows). Por favor, aplique un filtro más restrictivo".
QString MensajeMaxRegistros(int rows);
// Tells the user, titled "Información", when the table came back with exactly the cap of rows;
// true when it did. The rows stay.
bool AvisaMaxRegistros(const dataset::MemTable& table, int cap = MaxRegistrosConsulta);
