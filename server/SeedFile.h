#pragma once

#include <QtCore/QString>

namespace server {

struct ServerContext;

// Fills a database from a seed: rows of catalogue tables, logins and their profiles. The format,
// one item a line, tab-separated, "#" starting a comment line, NAME=value after the first two
// fields:
//
//   row       TABLE  COLUMN=value ...            a row (U_GUID and row version set by the server);
//                                                one whose key the table has already sets the
//                                                columns it names in that row
//   login     ID     kind=user|customer|department cod= [age=] [cli=] [nom=] pass= [tipo=]
//                    [activo=] [permiso=] [caducado=] [verifica=] [email=] [codverif=] [multidel=]
//   right     ID     menu= tipo=                  a row of the login's rights profile
//   advanced  ID     nom= valor=                  a row of the login's advanced profile
//
// Flags are 0 or 1 (activo and permiso default to 1). Values convert as the column's field
// converts text (numbers, "True"/"False", ISO 8601 date-times); a value "@file" is the content of
// that file among the server's resources (":/server/file", a report template of reports/); a value
// "today", "today-N" or "today+N", optionally followed by "Thh:mm[:ss]", is that day relative to the
// day the seed is applied.
class SeedFile {
public:
    // core::FormatError naming the line when an item is not sound; the database is then left as
    // the earlier lines made it.
    static void apply(ServerContext& context, const QString& text, const QString& sourceName);
    static void load(ServerContext& context, const QString& fileName);

private:
    static void applyLines(ServerContext& context, const QString& text, const QString& sourceName);
};

} // namespace server
