/*
 * Builds the pieces of SQL text that filter the server's queries and the memory tables. The
 * querytext functions turn values into literals and conditions, and the fuller clauses are
 * composed from the smaller ones. QueryFragment collects such conditions through chained calls,
 * with the visibility filter and the order held apart, and text() puts them together at the end. A
 * check that fails adds a message instead of a condition, and text() does not look at the
 * messages, so isValid() has to be asked before the text is used.
 */
#include "data/QueryFragment.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QCheckBox>

namespace querytext {

// The inner quotes are doubled before the outer ones go on, otherwise the enclosing pair would be
// doubled too: O'Brien becomes 'O''Brien'.
QString quoted(const QString& value)
{
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString dateLiteral(const QDate& date)
{
    // Zero padding keeps the text at eight digits, so 5 March 2024 gives '20240305' and not
    // '202435'.
    return QStringLiteral("'%1%2%3'")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString dateTimeLiteral(const QDate& date, const QTime& time)
{
    // The closing quote of the day's literal is cut off so that the time falls inside the same
    // literal: '20240305' at 9:07 becomes '20240305 09:07'. Seconds are dropped.
    return dateLiteral(date).chopped(1) + QStringLiteral(" %1:%2'").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString dateBetween(const QString& expression, const QDate& from, const QDate& to)
{
    return expression + QStringLiteral(" between ") + dateLiteral(from) + QStringLiteral(" and ") + dateLiteral(to);
}

QString column(const QString& alias, const QString& name)
{
    return alias.isEmpty() ? name : alias + QLatin1Char('.') + name;
}

// Only the value is quoted. The expression goes in as it stands, so it has to be query text
// already, such as a column name.
QString equals(const QString& expression, const QString& value)
{
    return expression + QLatin1String(" = ") + quoted(value);
}

QStringList equalsEach(const QString& expression, const QStringList& values)
{
    QStringList out;
    for (const QString& v : values)
        out.append(equals(expression, v));
    return out;
}

QString orChain(const QStringList& terms)
{
    return terms.join(QLatin1String(" or "));
}

// The parentheses matter because conditions are later joined with "and", which binds tighter than
// "or": without them "a or b and c" would be read as "a or (b and c)".
QString anyOf(const QStringList& terms)
{
    return QLatin1Char('(') + orChain(terms) + QLatin1Char(')');
}

QString equalsAny(const QString& expression, const QStringList& values)
{
    return anyOf(equalsEach(expression, values));
}

QString anyEquals(const QStringList& expressions, const QString& value)
{
    QStringList terms;
    for (const QString& e : expressions)
        terms.append(equals(e, value));
    return anyOf(terms);
}

QString inList(const QString& expression, const QStringList& values)
{
    QStringList literals;
    for (const QString& v : values)
        literals.append(quoted(v));
    return expression + QLatin1String(" in (") + literals.join(QLatin1String(", ")) + QLatin1Char(')');
}

QStringList listItems(const QString& text)
{
    QStringList out;
    // Empty pieces are kept: "a,,b" gives three items, the middle one empty.
    for (const QString& piece : text.split(QLatin1Char(',')))
        out.append(piece.trimmed());
    return out;
}

QString like(const QString& expression, const QString& pattern)
{
    return expression + QLatin1String(" like ") + quoted(pattern);
}

QString contains(const QString& expression, const QString& value)
{
    return like(expression, QLatin1Char('%') + value + QLatin1Char('%'));
}

QString startsWith(const QString& expression, const QString& value)
{
    return like(expression, value + QLatin1Char('%'));
}

QString whereShipment(const QString& alias, const QString& ageCargo, const QString& ageOri, const QString& albaran)
{
    // The default start supplies the leading " where ", and since equals() never gives an empty
    // text, all three key conditions are present whatever the values are.
    return QueryFragment()
        .add(equals(column(alias, QStringLiteral("V_COD_AGE_CARGO")), ageCargo))
        .add(equals(column(alias, QStringLiteral("V_COD_AGE_ORI")), ageOri))
        .add(equals(column(alias, QStringLiteral("V_ALBARAN")), albaran))
        .text();
}

QString wherePostcode(const QString& postcode)
{
    return QLatin1String(" where ") + equals(QStringLiteral("V_CP"), postcode);
}

QString whereTownLike(const QString& town)
{
    return QLatin1String(" where ") + like(QStringLiteral("V_POB"), town);
}

QString whereStreetTown(int townCode)
{
    return QStringLiteral(" where I_COD_POB = %1").arg(townCode);
}

QString whereStreetTownLike(int townCode, const QString& street)
{
    return whereStreetTown(townCode) + QLatin1String(" and ") + like(QStringLiteral("V_NOM_VIA"), street);
}

QString whereStreetTownLikeRoute(int townCode, const QString& street, const QString& route)
{
    // arg() is applied to the first literal alone, before the street is appended, so a "%1" typed
    // inside a street name stays as typed. Without a route the case expression compares the row's
    // route with the preferred one; a null on either side makes the comparison unknown and falls
    // to 0, which leaves the row out.
    return QStringLiteral(" where C.I_COD_POB = %1 and ").arg(townCode) + like(QStringLiteral("C.V_NOM_VIA"), street)
           + (route.isEmpty() ? QStringLiteral(" and (case when CR.V_COD_RUTA = P.V_COD_RUTA_PREF then 1 else 0 end) = 1")
                              : QLatin1String(" and ") + equals(QStringLiteral("CR.V_COD_RUTA"), route));
}

QString FiltraPoblacionesCP(const QString& where)
{
    return where + QLatin1String(" order by V_CP, V_COD_AGE");
}

QString FiltraPoblacionesNombre(const QString& where)
{
    return where + QLatin1String(" order by V_POB, V_COD_PRO, V_CP");
}

QString FiltraCallesPoblacion(const QString& where)
{
    return where + QLatin1String(" order by I_COD_POB, V_NOM_VIA, V_TIPO_VIA,")
           + QLatin1String(" I_NUM_IMPAR_INF, V_LET_IMPAR_INF, I_NUM_IMPAR_SUP, V_LET_IMPAR_SUP, I_NUM_PAR_INF, V_LET_PAR_INF,")
           + QLatin1String(" I_NUM_PAR_SUP, V_LET_PAR_SUP");
}

// The C prefix matches the alias used by whereStreetTownLikeRoute, so the statement that receives
// this order has to name the streets C.
QString FiltraCallesPoblacionRuta(const QString& where)
{
    return where + QLatin1String(" order by C.I_COD_POB, C.V_NOM_VIA, C.V_TIPO_VIA,")
           + QLatin1String(" C.I_NUM_IMPAR_INF, C.V_LET_IMPAR_INF, C.I_NUM_IMPAR_SUP, C.V_LET_IMPAR_SUP, C.I_NUM_PAR_INF,")
           + QLatin1String(" C.V_LET_PAR_INF, C.I_NUM_PAR_SUP, C.V_LET_PAR_SUP");
}

QString streetTownFilter(const QString& townCode)
{
    // No " where " here, unlike whereStreetTown, because this is a table filter. " 28 " gives
    // I_COD_POB = 28, and a text that is no integer gives 0.
    return QStringLiteral("I_COD_POB = %1").arg(townCode.trimmed().toInt());
}

QString streetTownRouteFilter(const QString& townCode, const QString& route)
{
    const QString town = QStringLiteral("C.I_COD_POB = %1").arg(townCode.trimmed().toInt());
    return route.isEmpty() ? town : town + QLatin1String(" and ") + equals(QStringLiteral("CR.V_COD_RUTA"), route);
}

QString FiltraDirHabCliente(const QString& customer)
{
    return equals(QStringLiteral("V_COD_CLI"), customer);
}

QString FiltraDirHabReferencia(const QString& customer, const QString& reference)
{
    return FiltraDirHabCliente(customer) + QLatin1String(" and ") + equals(QStringLiteral("V_REF"), reference);
}

} // namespace querytext

using querytext::quoted;

namespace {

// Serves both to join conditions and to recognise the joiner of a ready-made fragment, so its
// single spaces and lower case have to match those fragments exactly.
const QString kAnd = QStringLiteral(" and ");
const QString kRangoFechas = QStringLiteral("Debe indicar un rango de fechas");

// A fragment's conditions without the " and " it begins with.
QString withoutJoiner(const QString& fragment)
{
    // " and X = 1" gives "X = 1". A fragment without the joiner is only trimmed, so a blank one
    // becomes empty and add() then ignores it.
    return fragment.startsWith(kAnd) ? fragment.mid(kAnd.size()) : fragment.trimmed();
}

} // namespace

ThreeWay threeWayOf(const QString& itemText)
{
    // The spaces around the text are dropped, but the comparison is case-sensitive: "no" gives
    // All.
    const QString t = itemText.trimmed();
    if (t == u"Sí" || t == u"Si")
        return ThreeWay::Yes;
    if (t == u"No")
        return ThreeWay::No;
    return ThreeWay::All;
}

QueryFragment::QueryFragment(Start start) : m_start(start) {}

// Conditions are later joined by a bare " and ", so one with an "or" at its top level has to come
// in its own parentheses, as anyOf() gives it.
QueryFragment& QueryFragment::add(const QString& condition)
{
    if (!condition.isEmpty())
        m_conditions.append(condition);
    return *this;
}

QueryFragment& QueryFragment::addFragment(const QString& fragment)
{
    return add(withoutJoiner(fragment));
}

QueryFragment& QueryFragment::addChecked(const QString& expression, const widgets::CheckList& list,
                                         const QString& missing, ListForm form)
{
    // A list without an "all" box counts as not having it checked, so with no code checked it
    // leaves the message.
    const QCheckBox* box = list.allBox();
    return addCodes(expression, list.checkedCodes(), box && box->isChecked(), missing, form);
}

QueryFragment& QueryFragment::addCodes(const QString& expression, const QStringList& codes, bool all,
                                       const QString& missing, ListForm form)
{
    // Tested before the empty list: with everything chosen, having no codes is not an error.
    if (all)
        return *this;
    if (codes.isEmpty()) {
        fail(missing);
        return *this;
    }
    return add(form == ListForm::In ? querytext::inList(expression, codes) : querytext::equalsAny(expression, codes));
}

QueryFragment& QueryFragment::addCodeRange(const QString& expression, const QString& from, const QString& to,
                                           const QString& list, const QString& missing)
{
    const QString first = from.trimmed();
    const QString last = to.trimmed();
    const QString codes = list.trimmed();
    if (first.isEmpty() && last.isEmpty() && codes.isEmpty()) {
        fail(missing);
        return *this;
    }
    // Each part given becomes a condition of its own, so a row has to meet them all. From " 10 ",
    // to "20" and list "12, 15" give >= '10', <= '20' and in ('12', '15').
    if (!first.isEmpty())
        add(expression + QLatin1String(" >= ") + quoted(first));
    if (!last.isEmpty())
        add(expression + QLatin1String(" <= ") + quoted(last));
    if (!codes.isEmpty())
        add(querytext::inList(expression, querytext::listItems(codes)));
    return *this;
}

QueryFragment& QueryFragment::addThreeWay(ThreeWay choice, const QString& whenYes, const QString& whenNo)
{
    switch (choice) {
    case ThreeWay::Yes: return add(whenYes);
    case ThreeWay::No: return add(whenNo);
    case ThreeWay::All: break;
    }
    return *this;
}

QueryFragment& QueryFragment::addFlag(ThreeWay choice, const QString& expression)
{
    return addThreeWay(choice, expression + QLatin1String(" = 1"), expression + QLatin1String(" = 0"));
}

QueryFragment& QueryFragment::addExists(ThreeWay choice, const QString& subquery)
{
    const QString exists = QLatin1String("exists (") + subquery + QLatin1Char(')');
    return addThreeWay(choice, exists, QLatin1String("not ") + exists);
}

QString amountCondition(ThreeWay choice, const QString& expression)
{
    switch (choice) {
    case ThreeWay::Yes: return expression + QLatin1String(" > 0");
    case ThreeWay::No: return expression + QLatin1String(" = 0");
    case ThreeWay::All: break;
    }
    return {};
}

QueryFragment& QueryFragment::addAmount(ThreeWay choice, const QString& expression)
{
    return add(amountCondition(choice, expression));
}

QueryFragment& QueryFragment::addNull(ThreeWay choice, const QString& expression)
{
    return addThreeWay(choice, expression + QLatin1String(" is not null"), expression + QLatin1String(" is null"));
}

QueryFragment& QueryFragment::addExistsInState(ThreeWay exists, ThreeWay state, const QString& subquery,
                                               const QString& stateExpression)
{
    // Made from the untouched subquery, so that it means no related rows at all, not merely none
    // in the asked state.
    const QString none = QLatin1String("not exists (") + subquery + QLatin1Char(')');
    QString inState = subquery;
    if (state != ThreeWay::All)
        inState += kAnd + stateExpression + (state == ThreeWay::Yes ? QLatin1String(" = 1") : QLatin1String(" = 0"));
    inState = QLatin1String("exists (") + inState + QLatin1Char(')');
    switch (exists) {
    case ThreeWay::Yes: return add(inState);
    case ThreeWay::No: return add(none);
    case ThreeWay::All: break;
    }
    // With subquery Q, state Yes and no choice on existence, the result is "(exists (Q and S = 1)
    // or not exists (Q))", S being the state expression.
    return state == ThreeWay::All ? *this : add(querytext::anyOf({inState, none}));
}

QueryFragment& QueryFragment::addAnyOf(const QStringList& terms)
{
    QStringList given;
    for (const QString& t : terms) {
        if (!t.isEmpty())
            given.append(t);
    }
    return given.isEmpty() ? *this : add(querytext::anyOf(given));
}

QueryFragment& QueryFragment::addChain(const QList<ChainLink>& links)
{
    QString chain;
    // Connector of the last link that was written, empty until there is one. It is used only when
    // another condition follows, so the chain neither begins nor ends with a connector.
    std::optional<Connector> pending;
    for (const ChainLink& link : links) {
        if (link.condition.trimmed().isEmpty())
            continue;
        // Links a (Or), blank (And), b (And) give "(a or b)": the blank link is passed over before
        // its connector is stored. No inner parentheses are added, so in a mixed chain "and" binds
        // before "or".
        if (pending)
            chain += *pending == Connector::Or ? QLatin1String(" or ") : kAnd;
        chain += link.condition;
        pending = link.next;
    }
    return chain.isEmpty() ? *this : add(QLatin1Char('(') + chain + QLatin1Char(')'));
}

QueryFragment& QueryFragment::addDateRange(const QString& expression, const QDate& from, const QDate& to,
                                           DateRange kind)
{
    // For date-times up to 31 March 2024 the bound is < '20240401', which keeps every moment of
    // the 31st; <= '20240331' would stop at its midnight.
    const QString upper = kind == DateRange::Dates ? expression + QLatin1String(" <= ") + querytext::dateLiteral(to)
                                                   : expression + QLatin1String(" < ") + querytext::dateLiteral(to.addDays(1));
    return add(expression + QLatin1String(" >= ") + querytext::dateLiteral(from) + kAnd + upper);
}

QueryFragment& QueryFragment::addDateRange(const QString& expression, widgets::DateEdit& from, widgets::DateEdit& to,
                                           DateRange kind)
{
    // Stops at the first empty editor, so two empty ones leave a single message. Past the loop
    // both dates are known to exist, which the dereferences below rely on.
    for (widgets::DateEdit* edit : {&from, &to}) {
        if (!edit->date()) {
            fail(kRangoFechas, rsgInformacion, edit->focusTarget());
            return *this;
        }
    }
    return addDateRange(expression, from.date()->date(), to.date()->date(), kind);
}

QueryFragment& QueryFragment::setVisibility(const QString& fragment)
{
    // Replaces any earlier visibility filter, and an empty fragment removes it.
    m_visibility = withoutJoiner(fragment);
    return *this;
}

QueryFragment& QueryFragment::setOrder(const QString& clause)
{
    // Appended as it is, so the clause has to bring its own leading space.
    m_order = clause;
    return *this;
}

void QueryFragment::fail(const QString& text, const QString& caption, QWidget* focus)
{
    // The focus widget is held through a QPointer, which turns null if the widget is destroyed
    // before the message is shown.
    m_messages.append({caption, text, focus});
}

void QueryFragment::fail(const QString& text)
{
    fail(text, rsgError);
}

void showFilterMessage(const FilterMessage& message)
{
    MuestraMensaje(message.caption, message.text, MB_ICONINFORMATION, MB_OK);
    // Set after the box closes, since the box takes the focus while it is open.
    if (message.focus)
        message.focus->setFocus();
}

void QueryFragment::showMessages() const
{
    for (const FilterMessage& m : m_messages) {
        MuestraMensaje(m.caption, m.text, MB_ICONINFORMATION, MB_OK);
        // The pointer is read after the box closes, and an editor that is hidden, disabled or
        // takes no focus is passed over. With several messages, the last editor that can take the
        // focus keeps it.
        if (QWidget* w = m.focus.data(); w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            w->setFocus();
    }
}

QString QueryFragment::text() const
{
    // Works on a copy, so text() can be called repeatedly, and conditions can still be added
    // between calls.
    QStringList conditions = m_conditions;
    if (!m_visibility.isEmpty())
        conditions.append(m_visibility);
    // With no condition the start word is left out as well, as a " where " with nothing after it
    // would break the statement.
    if (conditions.isEmpty())
        return m_order;
    const QString start = m_start == Start::Where ? QStringLiteral(" where ") : m_start == Start::And ? kAnd : QString();
    // Conditions A and B, visibility V and order " order by X" give " where A and B and V order by
    // X".
    return start + conditions.join(kAnd) + m_order;
}

QString MensajeMaxRegistros(int rows)
{
    return QStringLiteral("Se ha excedido el número máximo de registros a consultar (%1). Por favor, aplique un filtro más restrictivo")
        .arg(rows);
}

bool AvisaMaxRegistros(const dataset::MemTable& table, int cap)
{
    // Exactly the cap is taken as a sign that the server cut the result: with a cap of 60000,
    // 59999 rows pass silently. A result that really has 60000 rows gets the message too.
    if (!table.isActive() || table.recordCount() != cap)
        return false;
    MuestraMensaje(rsgInformacion, MensajeMaxRegistros(table.recordCount()), MB_ICONINFORMATION, MB_OK);
    return true;
}
