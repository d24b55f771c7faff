#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace server {

// The client's query fragments are written for the real server's SQL; SQLite reads them after
// these rewrites, made on the tokens outside quoted literals:
// - "dbo.NAME(" calls the function NAME (FN_CR, FN_TRANSITO, FN_D_FECHA, the day of a date-time,
//   are the server's own; getdate() is now, as the server stores dates);
// - isnull( is ifnull(, substring( is substr(;
// - "select top N" is "select" (the fragments ask for existence only);
// - "+" next to a text (a literal, a column named V_… or a substring( call) joins texts, "||";
// - a literal 'yyyymmdd' compared with a date column (named D_…) or with its isnull( call, the
//   fallback of that call, or a bound of "between" on one or on its day (FN_D_FECHA), is that day's number, the way the server stores dates (days since 1899-12-30); a literal
//   'yyyymmdd hh:mm' there is that day's number and the time's fraction of a day;
// - the table VAR_GEN, the real server's general variables, is read as CONS_VAR_GEN;
// - the table MENSAJES, where the real server keeps the messages of the shipments and pickups, is
//   read as the messages table given (MENSAJES_ENVIO, the shipments', or MENSAJES_RECOGIDA).
// - "NAME = case … end" in a select list is "case … end as NAME"; "cast(… as bit)" is a cast as
//   integer; "dateadd(dd, N, X)" is "(X + N)", a 'yyyymmdd' X being that day's number;
// - the table CIERRE_REPARTO, the real server's delivery closings, is read from REP_CIERRES_REPARTO,
//   its closing time as D_FEC_HORA_ALTA.
// The text keeps its meaning otherwise; what it may read is the reader's authorizer's business.
QString sqliteFragment(const QString& text, const QString& messages = QStringLiteral("MENSAJES_ENVIO"));

// Whether the text names a common table (the keyword WITH outside its literals, quoted names and
// comments, as SQLite reads them). A common table named as a table the session reads through its
// rights' view would read the stored table in its place, so a client's fragment may hold none.
bool holdsCommonTable(const QString& text);

// The text with each named parameter ":NAME" outside its literals, NAME one of names (in any
// case), written "?N", N being first plus the name's position in names.
QString numberedParameters(const QString& text, const QStringList& names, int first);

// The names of the named parameters ":NAME" outside the text's literals, in the order they first
// appear, each once.
QStringList namedParameters(const QString& text);

} // namespace server
