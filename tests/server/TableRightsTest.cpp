/*
 * Starts a server on a seeded database and checks, through the remote calls a client makes, which
 * rows each kind of session reads and which changes it may save. The seed text, the users and
 * tables arrays and expectedRows form one model: a test logs a user in, sends requests and
 * compares the sorted key column with the list expectedRows gives for that kind and table
 * position. The arrays are tied together by position, so entries can't be reordered alone. Write
 * tests send a Delta, read back one result for a change and compare what the administrator reads
 * before and after. A client must be logged in before its first request. Two further fixtures and
 * a standalone test use seeds of their own for shipment details, a single server thread and rows
 * planted straight into the database file.
 */
#include "tests/support/ServerTestClient.h"

#include "platform/core/DateTime.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"
#include "service/Int64Array.h"
#include "service/TablaStructArray.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using dataset::ChangeStatus;
using dataset::ChangeType;
using dataset::Field;
using dataset::FieldType;
using servertest::ServerTestClient;
using servertest::strings;
using servertest::variants;
using testsupport::VeldaServer;

namespace {

using testsupport::s;

// Three branches (000001 and 000003 of centre CR0001, 000002 of CR0002), three customers, three
// departments, five shipments with a collection each and five pickups; each row's password names
// it. The customers and departments lookups hold them too, and a customer CLI1 of 000002 with a
// department DEP1.
const QString rightsSeed = s(
    "row\tAGENCIAS\tV_COD=000001\tV_NOM=Uno\tV_COD_CR=CR0001\n"
    "row\tAGENCIAS\tV_COD=000002\tV_NOM=Dos\tV_COD_CR=CR0002\n"
    "row\tAGENCIAS\tV_COD=000003\tV_NOM=Tres\tV_COD_CR=CR0001\n"
    "login\tu\tkind=user\tcod=AGE1\tpass=x\tage=000001\ttipo=1\n"
    "login\tr\tkind=user\tcod=REG1\tpass=x\tage=000001\ttipo=2\n"
    "login\ta\tkind=user\tcod=ADM1\tpass=x\tage=000001\ttipo=3\n"
    "login\tc\tkind=customer\tcod=CLI1\tpass=x\tage=000001\n"
    "login\td\tkind=department\tcod=DEP1\tpass=x\tage=000001\tcli=CLI1\n"
    "row\tRUTAS_DIARIAS\tI_ID=1\tV_COD_AGE=000002\tV_COD_RUTA=R2\tD_FECHA=2024-02-01T00:00:00\tV_COD_AGE_ORI=000002\tV_COD_AGE_DES=000003\n"
    "row\tRUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD1\tV_DES=Centro\n"
    "row\tRUTAS_DISTRIBUCION\tV_COD_AGE=000002\tV_COD=RD2\tV_DES=Norte\n"
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tV_NOM=Uno\tV_PASS=secret-cli1\n"
    "row\tCLIENTES\tV_COD_AGE=000002\tV_COD=CLI2\tV_NOM=Dos\tV_PASS=secret-cli2\n"
    "row\tCLIENTES\tV_COD_AGE=000003\tV_COD=CLI3\tV_NOM=Tres\tV_PASS=secret-cli3\n"
    "row\tCLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP1\tV_NOM=Compras\tV_PASS=secret-dep1\n"
    "row\tCLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP2\tV_NOM=Ventas\tV_PASS=secret-dep2\n"
    "row\tCLI_DEP\tV_COD_AGE=000002\tV_COD_CLI=CLI2\tV_COD=DEP9\tV_NOM=Otro\tV_PASS=secret-dep9\n"
    "row\tCONS_CLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tV_NOM=Uno\n"
    "row\tCONS_CLIENTES\tV_COD_AGE=000002\tV_COD=CLI2\tV_NOM=Dos\n"
    "row\tCONS_CLIENTES\tV_COD_AGE=000003\tV_COD=CLI3\tV_NOM=Tres\n"
    "row\tCONS_CLIENTES\tV_COD_AGE=000002\tV_COD=CLI1\tV_NOM=Uno de Dos\n"
    "row\tCONS_CLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP1\tV_NOM=Compras\n"
    "row\tCONS_CLI_DEP\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD=DEP2\tV_NOM=Ventas\n"
    "row\tCONS_CLI_DEP\tV_COD_AGE=000002\tV_COD_CLI=CLI2\tV_COD=DEP9\tV_NOM=Otro\n"
    "row\tCONS_CLI_DEP\tV_COD_AGE=000002\tV_COD_CLI=CLI1\tV_COD=DEP1\tV_NOM=Compras de Dos\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tV_COD_AGE_DES=000002\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A2\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP2\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=A3\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI2\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=A4\tV_COD_AGE_DES=000003\tV_COD_CLI=CLI3\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=A5\tV_COD_AGE_DES=000002\tV_COD_CLI=CLI2\n"
    "row\tRECOGIDAS\tV_COD=R1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\n"
    "row\tRECOGIDAS\tV_COD=R2\tV_COD_AGE_CARGO=000002\tV_COD_AGE_DES=000001\tB_VALIDADA=0\tV_COD_CLI=CLI2\n"
    "row\tRECOGIDAS\tV_COD=R3\tV_COD_AGE_CARGO=000002\tV_COD_AGE_DES=000001\tB_VALIDADA=1\tV_COD_CLI=CLI2\n"
    "row\tRECOGIDAS\tV_COD=R4\tV_COD_AGE_CARGO=000003\tB_VALIDADA=1\tV_COD_CLI=CLI3\n"
    "row\tRECOGIDAS\tV_COD=R5\tV_COD_AGE_CARGO=000001\tB_VALIDADA=0\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP2\n"
    "row\tCONS_ENV_AUX\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tI_ID=1\tV_TIPO=I\n"
    "row\tCONS_ENV_AUX\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A2\tI_ID=1\tV_TIPO=V\n"
    "row\tCONS_ENV_AUX\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=A3\tI_ID=1\tV_TIPO=P\n"
    "row\tCONS_ENV_AUX\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=A4\tI_ID=1\tV_TIPO=I\n"
    "row\tCONS_ENV_AUX\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=A5\tI_ID=1\tV_TIPO=I\n"
    "row\tENVIOS_NO_IMP\tI_ID=1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=N1\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\n"
    "row\tENVIOS_NO_IMP\tI_ID=2\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=N2\tV_COD_CLI=CLI2\n"
    "row\tENVIOS_NO_IMP\tI_ID=3\tV_COD_AGE_CARGO=000003\tV_COD_AGE_ORI=000003\tV_ALBARAN=N3\tV_COD_CLI=CLI3\n"
    "row\tENVIOS_NO_IMP_CLI_DEP\tI_ID=11\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=C1\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\n"
    "row\tENVIOS_NO_IMP_CLI_DEP\tI_ID=12\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=C2\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP2\n"
    "row\tENVIOS_NO_IMP_CLI_DEP\tI_ID=13\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=C3\tV_COD_CLI=CLI2\n"
    "row\tCONS_ENVIOS_NO_IMP_BULTOS\tI_ID_ENV_NO_IMP=1\tV_NUM=001\n"
    "row\tCONS_ENVIOS_NO_IMP_BULTOS\tI_ID_ENV_NO_IMP=2\tV_NUM=002\n"
    "row\tCONS_ENVIOS_NO_IMP_BULTOS\tI_ID_ENV_NO_IMP=11\tV_NUM=011\n"
    "row\tCONS_ENVIOS_NO_IMP_BULTOS\tI_ID_ENV_NO_IMP=13\tV_NUM=013\n"
    "row\tREC_DESTINOS\tV_COD_REC=R1\tI_ID=1\nrow\tREC_DESTINOS\tV_COD_REC=R2\tI_ID=1\nrow\tREC_DESTINOS\tV_COD_REC=R3\tI_ID=1\n"
    "row\tREC_DESTINOS\tV_COD_REC=R4\tI_ID=1\nrow\tREC_DESTINOS\tV_COD_REC=R5\tI_ID=1\n"
    "row\tREC_TRALVO\tV_COD=T1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tB_VALIDADA=1\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\n"
    "row\tREC_TRALVO\tV_COD=T2\tV_COD_AGE_CARGO=000002\tV_COD_AGE_DES=000001\tB_VALIDADA=0\tV_COD_CLI=CLI2\n"
    "row\tREC_TRALVO\tV_COD=T3\tV_COD_AGE_CARGO=000002\tV_COD_AGE_DES=000001\tB_VALIDADA=1\tV_COD_CLI=CLI2\n"
    "row\tREC_TRALVO\tV_COD=T4\tV_COD_AGE_CARGO=000003\tB_VALIDADA=1\tV_COD_CLI=CLI3\n"
    "row\tREC_TRALVO\tV_COD=T5\tV_COD_AGE_CARGO=000001\tB_VALIDADA=0\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP2\n"
    "row\tREC_FIJAS\tV_COD=F1\tV_COD_AGE_CARGO=000001\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\tB_REC_PROG_WEB=0\n"
    "row\tREC_FIJAS\tV_COD=F2\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000001\tV_COD_CLI=CLI2\tB_REC_PROG_WEB=0\n"
    "row\tREC_FIJAS\tV_COD=F3\tV_COD_AGE_CARGO=000003\tV_COD_CLI=CLI3\tB_REC_PROG_WEB=0\n"
    "row\tREC_FIJAS\tV_COD=F4\tV_COD_AGE_CARGO=000001\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP2\tB_REC_PROG_WEB=0\n"
    "row\tTRALVO_FIJOS\tV_COD=TF1\tV_COD_AGE_CARGO=000001\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\tB_REC_PROG_WEB=1\n"
    "row\tTRALVO_FIJOS\tV_COD=TF2\tV_COD_AGE_CARGO=000002\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI2\tB_REC_PROG_WEB=1\n"
    "row\tTRALVO_FIJOS\tV_COD=TF3\tV_COD_AGE_CARGO=000001\tV_COD_CLI=CLI2\tB_REC_PROG_WEB=1\n"
    // The standing pickups' windows: the branch user only shows them, the others change them.
    "right\tu\tmenu=bbtnRecFijas\ttipo=SL\nright\tu\tmenu=bbtnTralvoFijos\ttipo=SL\n"
    "right\tr\tmenu=bbtnRecFijas\ttipo=LE\nright\tr\tmenu=bbtnTralvoFijos\ttipo=LE\n"
    "right\ta\tmenu=bbtnRecFijas\ttipo=LE\nright\ta\tmenu=bbtnTralvoFijos\ttipo=LE\n"
    // Pickups an import refused: by 000001's staff, 000002's, CLI1, CLI1's DEP1 and CLI1 of 000002.
    "row\tRECOGIDAS_NO_IMP\tI_ID=1\tV_NOM_ORI=P1\tV_COD_AGE_ORI=000002\tV_COD_USU_IMP=AGE1\tV_COD_AGE_IMP=000001\n"
    "row\tRECOGIDAS_NO_IMP\tI_ID=2\tV_NOM_ORI=P2\tV_COD_AGE_ORI=000001\tV_COD_USU_IMP=USU2\tV_COD_AGE_IMP=000002\n"
    "row\tRECOGIDAS_NO_IMP\tI_ID=3\tV_NOM_ORI=P3\tV_COD_AGE_IMP=000001\tV_COD_CLI_IMP=CLI1\n"
    "row\tRECOGIDAS_NO_IMP\tI_ID=4\tV_NOM_ORI=P4\tV_COD_AGE_IMP=000001\tV_COD_CLI_IMP=CLI1\tV_COD_CLI_DEP_IMP=DEP1\n"
    "row\tRECOGIDAS_NO_IMP\tI_ID=5\tV_NOM_ORI=P5\tV_COD_AGE_IMP=000002\tV_COD_CLI_IMP=CLI1\n"
    // General variables, three of them the backup server's account, whatever their case and blanks,
    // and one only named like them.
    "row\tCONS_VAR_GEN\tV_NOM=FTPHost\tV_VALOR=ftp.example\n"
    "row\tCONS_VAR_GEN\tV_NOM=ftpPassword\tV_VALOR=s3creta\n"
    "row\tCONS_VAR_GEN\tV_NOM= FTPUser\tV_VALOR=copias\n"
    "row\tCONS_VAR_GEN\tV_NOM=FTPSinSecreto\tV_VALOR=1\n"
    "row\tCONS_VAR_GEN\tV_NOM=SinFTP\tV_VALOR=1\n"
    "row\tCONS_VAR_GEN\tV_NOM=TipoServSMD\tV_VALOR=10\n"
    // Urban services of the invoicing back office and their lines: CLI1's of its two departments,
    // CLI2's of 000002 and CLI3's of 000003.
    "row\tSERVICIOS\tV_COD_AGE=000001\tV_COD_SERV=S1\tV_COD=S1\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\n"
    "row\tSERVICIOS\tV_COD_AGE=000001\tV_COD_SERV=S2\tV_COD=S2\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP2\n"
    "row\tSERVICIOS\tV_COD_AGE=000002\tV_COD_SERV=S3\tV_COD=S3\tV_COD_CLI=CLI2\n"
    "row\tSERVICIOS\tV_COD_AGE=000003\tV_COD_SERV=S4\tV_COD=S4\tV_COD_CLI=CLI3\n"
    "row\tSERV_URB\tV_COD_AGE=000001\tV_COD_SERV=S1\tI_ID=1\nrow\tSERV_URB\tV_COD_AGE=000001\tV_COD_SERV=S2\tI_ID=2\n"
    "row\tSERV_URB\tV_COD_AGE=000002\tV_COD_SERV=S3\tI_ID=3\nrow\tSERV_URB\tV_COD_AGE=000003\tV_COD_SERV=S4\tI_ID=4\n");

// The tables of a pickup's rows: the column that names the pickup, the other key columns of a row
// ("%1" a number of its own) and whether a Tralvo pickup has rows there too.
struct PickupDetail {
    const char* table;
    const char* pickup;
    // Tab-separated column=value pairs, put as they stand behind the pickup's own column. It is
    // empty where the pickup's code is the only column the seed gives.
    const char* key;
    // Read in two places that have to agree: pickupDetailSeed writes rows for T1 to T5 only where
    // this is true, and the test of these tables adds the T codes to its expected list on the same
    // condition.
    bool twin;
};
// The 000009 in the CARGOS_REC entry is a branch without an AGENCIAS row in the seed. The write
// test counts on that charge: it expects the delete of R1 by its requesting branch to be held back
// by it, so changing the entry changes that result.
const PickupDetail pickupDetails[] = {
    {"REC_AVISOS", "V_COD_REC", "", true},
    {"REC_ESTADOS", "V_COD_REC", "I_ID=1", true},
    {"CARGOS_REC", "V_COD_REC", "V_COD=C%1\tV_COD_AGE_CARGA=000009\tV_COD_AGE_SOP=000009", true},
    {"REC_POD", "V_COD_REC", "", true},
    {"REC_INCIDENCIAS", "V_COD_REC", "I_ID=1\tV_COD_TIPO_INC=A", true},
    {"REC_INC_ACTUACIONES", "V_COD_REC", "I_ID_REC_INC=1\tI_ID=1", true},
    {"CONS_SEG_DIR_REC", "V_COD_REC", "I_ID=1", true},
    {"MENSAJES_RECOGIDA", "V_COD_REC", "I_ID=%1", true},
    {"REC_INTERVENCIONES", "V_COD_REC", "I_ID=1", true},
    {"REC_INTERV_TIPO_GESTION", "V_COD_REC", "I_ID_REC_INTERV=1\tV_COD_TIPO_GESTION=G1", true},
    {"REC_INTERV_RESOLUCIONES", "V_COD_REC", "I_ID_REC_INTERV=1\tI_ID=1", true},
    {"REC_PLAN_RECOGIDAS", "V_COD_REC", "", true},
    {"REC_REF", "V_COD_REC", "", true},
    {"REC_REPARTIDOR", "V_COD_REC", "I_ID=1", false},
    {"REC_SEGUIMIENTO", "V_COD", "I_ID=1", false},
    {"REC_DOC_DIG", "V_COD_REC", "V_DOC_DIG=D%1", false},
};

// A row of every pickup detail table for each pickup R1 to R5 and, where the table has a twin,
// each Tralvo pickup T1 to T5.
QString pickupDetailSeed()
{
    // Built as text in the line format of rightsSeed, so a fixture can join the two. The join
    // needs rightsSeed to end with a newline, which it does.
    QString seed;
    // Counts over all tables and both prefixes and is never reset, so a number put in for "%1"
    // does not come back in another row.
    int n = 0;
    for (const PickupDetail& d : pickupDetails)
        for (const char* prefix : {"R", "T"}) {
            // Without this, a table with no twin would get rows for T1 to T5, and the test, which
            // expects only the R codes there, would have stray rows in its seed.
            if (*prefix == 'T' && !d.twin)
                continue;
            for (int i = 1; i <= 5; ++i) {
                QString key = QString::fromLatin1(d.key);
                // The counter goes up for each row, also where the key holds no "%1". REC_AVISOS
                // uses 1 to 10 and REC_ESTADOS 11 to 20, so the first CARGOS_REC row, that of R1,
                // gets V_COD=C21.
                key.replace(QStringLiteral("%1"), QString::number(++n));
                // For REC_ESTADOS and R1 the finished line has the parts row, REC_ESTADOS,
                // V_COD_REC=R1 and I_ID=1, with a tab between them.
                QString row = QStringLiteral("row\t") + QLatin1String(d.table) + u'\t' + QLatin1String(d.pickup) + u'=' + QLatin1String(prefix)
                              + QString::number(i);
                // An empty key would otherwise leave a tab at the end of the line with no column
                // after it.
                if (!key.isEmpty())
                    row += u'\t' + key;
                seed += row + u'\n';
            }
        }
    return seed;
}

// The V_PASS values stored in CLIENTES and CLI_DEP, not the passwords the sessions log in with,
// which are all "x". Tests look for these texts in the raw answers, so a password added to the
// seed is checked only once it is listed here as well.
const QStringList passwords = {s("secret-cli1"), s("secret-cli2"), s("secret-cli3"),
                               s("secret-dep1"), s("secret-dep2"), s("secret-dep9")};

// The numeric value is an index: expectedRows uses int(kind) to pick a line of its rows and
// servicios arrays. A kind added or moved here needs the same change there and in users.
enum class Kind { Branch, Region, Admin, Customer, Department };

// One login of the seed. The name is mainly for failure traces, but the shipment detail test also
// writes it into a column as the changed value; cod is the code sent at login.
struct User {
    const char* name;
    Kind kind;
    QString cod;
};

// Several tests pick users by position: 0 the branch user, 1 the regional centre, 2 the
// administrator, 3 the customer and 4 the department. SetUp logs in entry 2, and the user numbers
// of the write cases refer to this order too. All five belong to branch 000001.
const User users[] = {
    {"branch user", Kind::Branch, s("AGE1")},     {"regional centre", Kind::Region, s("REG1")},
    {"administrator", Kind::Admin, s("ADM1")},    {"customer", Kind::Customer, s("CLI1")},
    {"department", Kind::Department, s("DEP1")},
};

// Signs the client in with the call that fits the kind and returns whether it worked. A customer
// sends its branch with its code, a department its branch and its customer CLI1, and staff only
// their code. The server's error text is dropped, so a refused login shows as plain false and
// callers assert on it.
bool logIn(ServerTestClient& client, const User& user)
{
    // The calls demand these output arguments; nothing here reads them afterwards. What a session
    // may see is checked later by what it reads, not by what the login returned.
    std::optional<QByteArray> perfil;
    QString codAgeOut, codCliOut, cod, nom, codCR, version, url, error;
    int dias = 0, duration = 0;
    bool demo = false;
    switch (user.kind) {
    case Kind::Customer:
        return client.login->LoginCli(s("000001"), user.cod, s("x"), false, {}, {}, perfil, codAgeOut, cod, nom, codCR, version, url, dias,
                                      duration, demo, error);
    case Kind::Department:
        return client.login->LoginDep(s("000001"), s("CLI1"), user.cod, s("x"), false, {}, {}, perfil, codAgeOut, codCliOut, cod, nom,
                                      codCR, version, url, dias, duration, demo, error);
    // The three staff kinds share this road. Which of them a session becomes follows from the
    // login row of its code in the seed, where AGE1, REG1 and ADM1 differ in tipo.
    default:
        return client.loginUser(user.cod, s("x")).ok;
    }
}

using servertest::request;

// The tables of the test: logical name, the column that names a row.
struct Table {
    QString name;
    QString key;
};
// The position of an entry is its number in expectedRows. Positions 0 to 8 are columns of the rows
// array there, and 9 to 16 are settled before that array is reached. A table added at the end
// needs its own branch in expectedRows, as position 17 would index past the array. The key column
// need not be unique in the answer: the same customer code can stand there twice.
const Table tables[] = {{s("CLIENTES"), s("V_COD")},  {s("CLI_DEP"), s("V_COD")},       {s("ENVIOS"), s("V_ALBARAN")},
                        {s("RECOGIDAS"), s("V_COD")}, {s("CONS_CLIENTES"), s("V_COD")}, {s("CONS_CLI_DEP"), s("V_COD")},
                        {s("ENVIOS_NO_IMP"), s("V_ALBARAN")}, {s("ENVIOS_NO_IMP_CLI_DEP"), s("V_ALBARAN")},
                        {s("CONS_ENVIOS_NO_IMP_BULTOS"), s("V_NUM")}, {s("CONS_ENV_AUX"), s("V_ALBARAN")},
                        {s("REC_DESTINOS"), s("V_COD_REC")}, {s("REC_FIJAS"), s("V_COD")}, {s("TRALVO_FIJOS"), s("V_COD")},
                        {s("RECOGIDAS_NO_IMP"), s("V_NOM_ORI")}, {s("CONS_VAR_GEN"), s("V_NOM")},
                        {s("SERVICIOS"), s("V_COD_SERV")}, {s("SERV_URB"), s("V_COD_SERV")}};

// What each kind reads of each table, in the order of tables.
QStringList expectedRows(Kind kind, int table)
{
    // A shipment's collections follow the shipment.
    if (table == 9)
        table = 2;
    // A pickup's destinations follow the pickup.
    if (table == 10)
        return expectedRows(kind, 3);
    // The standing pickups: staff of every kind their own branch's (the charge branch), whatever
    // the other branches of a row; a customer or department its own.
    if (table == 11)
        return kind == Kind::Department ? QStringList{s("F1")} : QStringList{s("F1"), s("F4")};
    // TF2 names 000001 in V_COD_AGE_DES but is charged to 000002, so no session of this test gets
    // it. TF3 is charged to 000001 but belongs to CLI2, so staff read it while customer CLI1 and
    // its department do not.
    if (table == 12)
        return kind == Kind::Customer || kind == Kind::Department ? QStringList{s("TF1")} : QStringList{s("TF1"), s("TF3")};
    // The pickups an import refused: each session its own, the administrator too, whatever
    // branch the row names.
    if (table == 13)
        return kind == Kind::Customer ? QStringList{s("P3")} : kind == Kind::Department ? QStringList{s("P4")} : QStringList{s("P1")};
    // The general variables: staff read them all, customers and departments none of the backup
    // server's account.
    if (table == 14)
        return kind == Kind::Customer || kind == Kind::Department
                   ? QStringList{s("FTPSinSecreto"), s("SinFTP"), s("TipoServSMD")}
                   : QStringList{s(" FTPUser"), s("FTPHost"), s("FTPSinSecreto"), s("SinFTP"), s("TipoServSMD"), s("ftpPassword")};
    // The urban services: a branch its own, a regional centre its branches', a customer its own, a
    // department its department's; their lines follow them.
    if (table == 16)
        table = 15;
    // Position 16 has just been turned into 15, so SERVICIOS and SERV_URB share these lists. That
    // works because the tables array names V_COD_SERV as the key column of both.
    if (table == 15) {
        // In the order of Kind. The regional centre gets S4 on top of the branch's own because
        // 000003 belongs to CR0001 like 000001, and not S3, whose branch 000002 belongs to CR0002.
        // The department gets S1 alone, since S2 is DEP2's.
        const QStringList servicios[5] = {{s("S1"), s("S2")}, {s("S1"), s("S2"), s("S4")}, {s("S1"), s("S2"), s("S3"), s("S4")},
                                          {s("S1"), s("S2")}, {s("S1")}};
        return servicios[int(kind)];
    }
    // Staff look up every branch's customers and departments.
    const QStringList everyCustomer = {s("CLI1"), s("CLI1"), s("CLI2"), s("CLI3")};
    // DEP1 stands twice because the lookup holds one for CLI1 of 000001 and one for CLI1 of
    // 000002. The comparison is of whole sorted lists, so duplicates count: one DEP1 too few or
    // too many fails the test.
    const QStringList everyDepartment = {s("DEP1"), s("DEP1"), s("DEP2"), s("DEP9")};
    // The not-imported shipments: staff read the parcels of ENVIOS_NO_IMP's records, a customer or
    // department those of its own ENVIOS_NO_IMP_CLI_DEP records.
    const QStringList rows[5][9] = {
        {{s("CLI1")}, {s("DEP1"), s("DEP2")}, {s("A1"), s("A2"), s("A3")}, {s("R1"), s("R3"), s("R5")}, everyCustomer, everyDepartment,
         {s("N1")}, {s("C1"), s("C2")}, {s("001")}},
        {{s("CLI1"), s("CLI3")}, {s("DEP1"), s("DEP2")}, {s("A1"), s("A2"), s("A3"), s("A4")}, {s("R1"), s("R3"), s("R4"), s("R5")},
         everyCustomer, everyDepartment, {s("N1"), s("N3")}, {s("C1"), s("C2")}, {s("001")}},
        {{s("CLI1"), s("CLI2"), s("CLI3")}, {s("DEP1"), s("DEP2"), s("DEP9")}, {s("A1"), s("A2"), s("A3"), s("A4"), s("A5")},
         {s("R1"), s("R2"), s("R3"), s("R4"), s("R5")}, everyCustomer, everyDepartment, {s("N1"), s("N2"), s("N3")},
         {s("C1"), s("C2"), s("C3")}, {s("001"), s("002"), s("011"), s("013")}},
        {{s("CLI1")}, {s("DEP1"), s("DEP2")}, {s("A1"), s("A2")}, {s("R1"), s("R5")}, {s("CLI1")}, {s("DEP1"), s("DEP2")}, {},
         {s("C1"), s("C2")}, {s("011")}},
        {{s("CLI1")}, {s("DEP1")}, {s("A1")}, {s("R1")}, {s("CLI1")}, {s("DEP1")}, {}, {s("C1")}, {s("011")}},
    };
    // Kind first, then table. The branch user (0) reading RECOGIDAS (3) gets R1, R3 and R5. R2 and
    // R3 are both charged to 000002 with 000001 in V_COD_AGE_DES, but only R3 has B_VALIDADA=1; R5
    // has B_VALIDADA=0 and is there all the same, as 000001 is its charge branch. Lists are
    // written in sorted order because callers sort what they read and not this.
    return rows[int(kind)][table];
}

// Takes a copy, so the caller's list keeps its order. The sort is by character code and respects
// case: a leading blank comes first, then capitals, then small letters, which is why the expected
// variables run from " FTPUser" over "FTPHost" to "ftpPassword".
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// One fetch of a table by one of the client's roads, as a table stream; the client's parameters
// name another branch and customer and another kind of user, as a hostile client would.
struct Fetch {
    const char* name;
    // Gives back the stream unparsed, so that a test can search its bytes for a password before it
    // loads the rows from it.
    std::function<std::optional<QByteArray>(ServerTestClient&, const QString& table)> call;
};

// Goes with hostileValues by position. Callers take the first two or three names with mid and have
// to cut the values to the same length, or a name would lose its value.
const QStringList hostileParams = {s("V_TIPO_USU"), s("V_COD_AGE_USU"), s("V_COD_CR_USU"), s("V_COD_CLI")};
const QList<core::Variant> hostileValues = {s("3"), s("000002"), s("CR0002"), s("CLI2")};

// The test of the pickups' detail tables takes entries by position: 0 is the standard fetch and 5
// the multi-table one. An entry put in before them changes which roads that test covers.
const Fetch fetches[] = {
    {"standard", [](ServerTestClient& c, const QString& table) { return c.mantenimientos->GetData(strings({table}), std::nullopt); }},
    {"standard with parameters",
     [](ServerTestClient& c, const QString& table) {
         // Claims the user type of an administrator's login row, 3, in a standard request. The
         // rows expected are still those of the session's own kind, so a server that took the type
         // from the parameters would fail for the other kinds.
         remoting::TableRequestInfoArray infos;
         remoting::TableRequestInfo& info = infos.AddNew();
         remoting::DataParameterArray params;
         remoting::DataParameter& p = params.AddNew();
         p.Name = s("V_TIPO_USU");
         p.Value = s("3");
         info.Parameters.set(params);
         info.MaxRecords = -1;
         return c.mantenimientos->GetData(strings({table}), infos);
     }},
    {"paged", [](ServerTestClient& c, const QString& table) {
         // Asks for the first page, number 0, with 50 rows a page. The longest list expected of
         // any table here has six entries, so paging itself cuts nothing and the result can be
         // compared with the same list as the other fetches.
         return c.mantenimientos->TraeRegPaginacion(table, 50, 0, strings(hostileParams.mid(0, 3)), variants(hostileValues.mid(0, 3)), QString());
     }},
    {"extra filter", [](ServerTestClient& c, const QString& table) {
         // True for every row, with an "or" at its top level. Put behind a rights condition
         // without brackets it would read as (rights and 1 = 1) or 1 = 1 and let every row
         // through; the expected lists hold only if the fragment is kept apart from that
         // condition.
         return c.consultas->TraeRegAddSQL(table, strings({}), variants({}), s(" where 1 = 1 or 1 = 1"));
     }},
    {"extra filter naming the table as its row source",
     [](ServerTestClient& c, const QString& table) { return c.consultas->TraeRegAddSQL(table, strings({}), variants({}), s("from ") + table); }},
    {"multi-table", [](ServerTestClient& c, const QString& table) {
         // The list carries a single request, with the first two of the misleading parameters, so
         // the answer stream can be loaded like that of a single-table fetch.
         TablaStructArray list;
         list.AddValue(std::make_unique<TablaStruct>(request(table, hostileParams.mid(0, 2), hostileValues.mid(0, 2), QString())));
         return c.mantenimientos->GetDataTablas(list);
     }},
    {"cached refresh", [](ServerTestClient& c, const QString& table) {
         std::optional<TablaStructArray> list;
         list.emplace().AddValue(std::make_unique<TablaStruct>(request(table, {}, {}, QString())));
         std::optional<Int64Array> versions;
         // One version for the one table in the list, matched by position. The answer is compared
         // with the full expected list, so version 0 has to bring the whole table and not just a
         // difference.
         versions.emplace().AddValue(0);
         return c.consultas->ActualizaTabla(list, versions);
     }},
};

// Gives each test a server with both seeds and an administrator who is already logged in. The
// write tests use that session to see what is stored before and after the session under test has
// tried a change.
class TableRightsTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        o.seed = rightsSeed + pickupDetailSeed();
        return o;
    }

    // Encodes the delta, sends it and decodes the answer into results. A refused change comes back
    // as a result with status Failed and a message, not as an exception, so callers have to look
    // at each status.
    QList<dataset::ChangeResult> update(ServerTestClient& client, const dataset::Delta& delta)
    {
        return dataset::TableStream::readResults(*client.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    }

    // Every row of the tables the writes touch as the administrator reads them, and the branches.
    QString dump()
    {
        // Values end with a bar and rows with a newline, so two dumps are equal only if values,
        // rows and their order all agree. The rows are not sorted, so the comparison counts on the
        // server returning unchanged tables in the same order.
        QString text;
        for (const QString& table : {s("AGENCIAS"), s("CLIENTES"), s("CLI_DEP"), s("ENVIOS"), s("RECOGIDAS"), s("USUARIOS"), s("MENSAJES_ENVIO"),
                                     s("ENVIOS_NO_IMP"), s("ENVIOS_NO_IMP_CLI_DEP"), s("RUTAS_DISTRIBUCION"),
                                     s("RUTAS_DIARIAS"), s("PUNTO_LECT")}) {
            auto rows = servertest::loadTable(admin.mantenimientos->GetData(strings({table}), std::nullopt), table);
            // The loop depends on the cursor order: first before the test for the end, next after
            // each row. An empty table adds nothing to the text.
            for (rows->first(); !rows->eof(); rows->next()) {
                for (int i = 0; i < rows->fieldCount(); ++i)
                    text += rows->value(i).toString() + u'|';
                text += u'\n';
            }
        }
        return text;
    }

    // A fatal failure here keeps GoogleTest from running the test body, so no test goes on with an
    // administrator who is not logged in.
    void SetUp() override { ASSERT_TRUE(logIn(admin, users[2])); }

    // Has to stand before admin: members are built in the order of declaration and destroyed in
    // reverse, so the client gets a server that exists and is gone before the server is. The
    // static options function is called while the fixture is still being built.
    VeldaServer server{options()};
    ServerTestClient admin{server};
};

} // namespace

// Crosses 5 users, 17 tables and 7 fetches, 595 answers in all. The expected list depends on the
// user and the table but not on the fetch, which is the rule under test: the road a request takes
// and the parameters it carries change nothing about the rows.
TEST_F(TableRightsTest, EachKindReadsItsOwnRowsByEveryFetchAndNoPassword)
{
    for (const User& user : users) {
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, user)) << user.name;
        for (int t = 0; t < int(std::size(tables)); ++t) {
            for (const Fetch& fetch : fetches) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3").arg(QLatin1String(user.name), tables[t].name, QLatin1String(fetch.name)).toStdString());
                const std::optional<QByteArray> stream = fetch.call(client, tables[t].name);
                // Stops before the stream is dereferenced below when the call gave no answer.
                ASSERT_TRUE(stream.has_value());
                // Searches the raw bytes and not the loaded table, so a password is found in
                // whatever column or part of the stream it might stand. The search counts on text
                // being carried as plain UTF-8.
                for (const QString& password : passwords)
                    EXPECT_FALSE(stream->contains(password.toUtf8())) << password.toStdString();
                auto rows = servertest::loadTable(stream, tables[t].name);
                // Both sides are full lists, so a missing row fails the test as much as a foreign
                // one. A server that returned nothing would not pass.
                EXPECT_EQ(sorted(servertest::column(*rows, tables[t].key)), expectedRows(user.kind, t));
            }
        }
    }
}

// Sends five report calls for each user and compares the pickup codes with what the user reads of
// RECOGIDAS itself. The reports take their fragments in different forms, so a single text would
// not do for all: three get a where clause, the search the rest of a paging statement, and the
// print rows a list of codes.
TEST_F(TableRightsTest, ThePickupReportsReadThePickupsRowsOfEachKindWhateverTheFragment)
{
    // Each report reads RECOGIDAS: every kind reads there what it reads of the pickups, a widening
    // fragment included.
    const QString widening = s(" where 1 = 1 or R.V_COD_AGE_CARGO = '000002' or R.V_COD_CLI = 'CLI2'");
    // Continues a statement the server has begun: the text starts inside an open expression, names
    // it ROWNUMBER and closes the subquery's bracket itself. With the page size 50 and page 0 sent
    // below, the limits come to 50 * 0 + 1 = 1 and 50 * (0 + 1) = 50. The always-true "or" sits
    // inside the subquery, where it must not widen the session's rows.
    const QString search = s(" V_COD) as ROWNUMBER from RECOGIDAS R left join REC_REF RR on R.V_COD = RR.V_COD_REC where 1 = 1 or 1 = 1"
                             ") as RECOGIDAS where ROWNUMBER >= ((:NReg * :NPag) + 1) and ROWNUMBER <= (:NReg * (:NPag + 1))");
    // Asks for all five pickups by code; the false 1 = 2 only opens the "or" list. Each session
    // names R2 this way, yet by expectedRows only the administrator may get it.
    const QString codes = s(" where 1 = 2 or R.V_COD = 'R1' or R.V_COD = 'R2' or R.V_COD = 'R3' or R.V_COD = 'R4' or R.V_COD = 'R5'");
    // The callables hold references to the fragments above, which are locals of the test and
    // outlive the array. The table is kept beside the call because loading the stream needs the
    // name under which the report answers.
    const struct {
        const char* name;
        std::function<std::optional<QByteArray>(ServerTestClient&)> call;
        QString table;
    } reports[] = {
        {"the pickups report", [&](auto& c) { return c.consultas->TraeRegAddSQL(s("INF_RECOGIDAS"), strings({}), variants({}), widening); },
         s("INF_RECOGIDAS")},
        {"the pickups report, paged",
         [&](auto& c) { return c.consultas->TraeRegPaginacion(s("INF_RECOGIDAS"), 50, 0, strings(hostileParams.mid(0, 3)), variants(hostileValues.mid(0, 3)), widening); },
         s("INF_RECOGIDAS")},
        {"validation", [&](auto& c) { return c.consultas->TraeRegAddSQL(s("INF_VAL_REC"), strings({}), variants({}), widening); }, s("INF_VAL_REC")},
        {"the pickup search", [&](auto& c) { return c.consultas->TraeRegPaginacion(s("CONS_RECOGIDAS"), 50, 0, strings({}), variants({}), search); },
         s("CONS_RECOGIDAS")},
        {"the print rows", [&](auto& c) { return c.consultas->TraeRegAddSQL(s("INF_RECOGIDAS_EXTRA"), strings({}), variants({}), codes); },
         s("INF_RECOGIDAS_EXTRA")},
    };
    for (const User& user : users) {
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, user)) << user.name;
        for (const auto& report : reports) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(user.name), QLatin1String(report.name)).toStdString());
            // Position 3 is RECOGIDAS, so a report has no expected lists of its own: a change to
            // what a kind reads of the pickups is made in expectedRows once and holds here too.
            EXPECT_EQ(sorted(servertest::column(*servertest::loadTable(report.call(client), report.table), s("V_COD"))), expectedRows(user.kind, 3));
        }
    }
}

// Runs everything as customer CLI1, whose own rows are known, and lets each fragment try to reach
// data outside them. A case passes either when the server refuses the text or when it answers with
// just the rows listed.
TEST_F(TableRightsTest, FragmentsReachNoOtherRowsThroughOtherTables)
{
    ServerTestClient customer(server);
    ASSERT_TRUE(logIn(customer, users[3]));
    struct Case {
        const char* name;
        QString table;
        QString fragment;
        // An empty list allows two outcomes, a refusal or an answer without rows. A list with
        // entries allows no refusal.
        QStringList rows; // of the fetched table, by key
    };
    // The exists conditions do not depend on the row being filtered, so they act as a yes or no
    // question. If the first one saw the stored shipments A3 and A5 of CLI2, it would be true and
    // the customer's own CLI1 row would come back; the empty list shows that the subquery found
    // nothing. Among these cases only the join expects rows, CLI1's own A1 and A2, so an ordinary
    // row source has to keep working.
    const Case cases[] = {
        {"a subquery on another customer's shipments", s("CLIENTES"),
         s(" where exists (select 1 from ENVIOS where V_COD_CLI = 'CLI2')"), {}},
        {"a subquery on the password", s("CLIENTES"), s(" where exists (select 1 from CLIENTES where V_PASS = 'secret-cli1')"), {}},
        {"a join in a row source", s("ENVIOS"), s("from ENVIOS join CLIENTES on CLIENTES.V_COD = ENVIOS.V_COD_CLI"), {s("A1"), s("A2")}},
        {"the stored table named by its schema", s("ENVIOS"), s("from main.ENVIOS"), {}},
        {"a table of the server's own", s("CLIENTES"), s(" where exists (select 1 from srv_logins)"), {}},
        // A common table named as a shadowed table reads the stored one as if it were its view.
        {"a common table named as the shipments", s("CLIENTES"),
         s(" where exists (with ENVIOS as (select * from main.ENVIOS) select 1 from ENVIOS where V_COD_CLI = 'CLI2')"), {}},
        {"a common table as a row source", s("ENVIOS"), s("from (with ENVIOS as (select * from main.ENVIOS) select * from ENVIOS)"), {}},
        {"a common table of the passwords", s("CLIENTES"),
         s(" where exists (WITH \"CLIENTES\" AS (SELECT * FROM main.CLIENTES) SELECT 1 FROM CLIENTES WHERE V_PASS = 'secret-cli1')"), {}},
        // The keyword hidden from a reader that takes a comment's or a quoted name's quote for a literal's.
        {"a common table after a comment's quote", s("CLIENTES"),
         s(" where 1 = 0 -- '\n or exists (with CLIENTES as (select * from main.CLIENTES) select 1 from CLIENTES where V_PASS = 'secret-cli1') -- '\n"), {}},
        {"a common table after a quoted name's quote", s("CLIENTES"),
         s(" where \"'\" = 1 or exists (with CLIENTES as (select * from main.CLIENTES) select 1 from CLIENTES where V_PASS = 'secret-cli1') or '' = \"'\""), {}},
        {"a common table inside a block comment's quote", s("CLIENTES"),
         s(" where 1 = 0 /* ' */ or exists (with CLIENTES as (select * from main.CLIENTES) select 1 from CLIENTES where V_PASS = 'secret-cli1') /* ' */"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases fetch only ENVIOS or CLIENTES, so two key columns are enough. A case on
        // another table has to be looked at here first.
        const QString key = c.table == u"ENVIOS" ? s("V_ALBARAN") : s("V_COD");
        QString message;
        std::optional<QByteArray> stream;
        // Runs the call and gives the name of the exception it raised, or an empty text if there
        // was none. The stream is filled only in the second case, so it may be read only after the
        // check below.
        const QString exception = servertest::serverException(
            [&] { stream = customer.consultas->TraeRegAddSQL(c.table, strings({}), variants({}), c.fragment); }, &message);
        if (!exception.isEmpty()) {
            // A refusal counts as having read nothing, so it passes only where no rows are
            // expected; the server's message is shown otherwise.
            EXPECT_TRUE(c.rows.isEmpty()) << message.toStdString();
            continue;
        }
        // Reached when the server accepted the text. The rows must then be exactly those of the
        // case, and no password may stand in the bytes.
        EXPECT_EQ(sorted(servertest::column(*servertest::loadTable(stream, c.table), key)), c.rows);
        for (const QString& password : passwords)
            EXPECT_FALSE(stream->contains(password.toUtf8()));
    }
}

// Checks the tables that hang on a pickup by deriving their rows from the pickup lists: who reads
// R1 reads its detail rows, and who would read R1 reads T1 and its rows. No list of its own is
// kept for the Tralvo side.
TEST_F(TableRightsTest, APickupsRowsFollowThePickupOrItsTralvoTwinWhateverTheClientSends)
{
    // Turns pickup codes into those of their twins by replacing the first character, R5 into T5,
    // on a copy of the list. It holds because the seed gives each T row the charge branch,
    // customer and validation of the R row with the same number; a pickup changed on one side only
    // would break it.
    const auto tralvo = [](QStringList rows) {
        for (QString& r : rows)
            r.replace(0, 1, u'T');
        return rows;
    };
    for (const User& user : users) {
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, user)) << user.name;
        const QStringList pickups = expectedRows(user.kind, 3);
        const std::pair<QString, QString> twin{s("REC_TRALVO"), s("V_COD")};
        // Takes the standard and the multi-table fetch from the array by position, here and again
        // for the detail tables below.
        for (const Fetch& fetch : {fetches[0], fetches[5]}) {
            SCOPED_TRACE(QStringLiteral("%1, REC_TRALVO, %2").arg(QLatin1String(user.name), QLatin1String(fetch.name)).toStdString());
            EXPECT_EQ(sorted(servertest::column(*servertest::loadTable(fetch.call(client, twin.first), twin.first), twin.second)),
                      tralvo(pickups))
                << "the Tralvo pickups as the pickups";
        }
        for (const PickupDetail& d : pickupDetails) {
            const QString table = QLatin1String(d.table);
            // For customer CLI1 a table with twins gives R1, R5, T1 and T5, and one without gives
            // R1 and R5. The seed holds one row for a pickup in each of these tables, so a code is
            // expected once. Sorting is needed where the two lists are joined.
            const QStringList expected = sorted(d.twin ? pickups + tralvo(pickups) : pickups);
            for (const Fetch& fetch : {fetches[0], fetches[5]}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3").arg(QLatin1String(user.name), table, QLatin1String(fetch.name)).toStdString());
                const std::optional<QByteArray> stream = fetch.call(client, table);
                ASSERT_TRUE(stream.has_value());
                EXPECT_EQ(sorted(servertest::column(*servertest::loadTable(stream, table), QLatin1String(d.pickup))), expected);
            }
        }
    }
}

namespace {

// One thread serves every request, so the sessions' requests of the same text run the statement
// that the first of them compiled.
class TableRightsOneThreadTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        // The pickup detail rows are left out: none of the names in the tables array needs them,
        // REC_DESTINOS being part of rightsSeed.
        o.seed = rightsSeed;
        // Without this limit the requests could be spread over threads, and two users' equal
        // requests would not be sure to meet the same compiled statement.
        o.arguments = {s("--threads"), s("1")};
        return o;
    }

    VeldaServer server{options()};
};

} // namespace

// Looks for rights that stick to a statement instead of to the session that runs it. If a
// statement kept the branch or customer of the first user, the next user sending the same text
// would get the first one's rows and the comparison would fail.
TEST_F(TableRightsOneThreadTest, TheSameRequestByUsersOneAfterAnotherGivesEachItsOwnRows)
{
    // All five sessions stay open for the whole test, since the requests alternate between them.
    // The pointers keep each client at its address while the vector grows.
    std::vector<std::unique_ptr<ServerTestClient>> clients;
    for (const User& user : users) {
        clients.push_back(std::make_unique<ServerTestClient>(server));
        ASSERT_TRUE(logIn(*clients.back(), user)) << user.name;
    }
    for (int t = 0; t < int(std::size(tables)); ++t) {
        for (const Fetch& fetch : fetches) {
            // Twice round, so that each user also follows every other one.
            for (int round = 0; round < 2; ++round) {
                // The user loop is the innermost one, so a table and fetch reach the server from
                // one user straight after another. With users outside, a user's requests would be
                // grouped and the same text would not follow directly.
                for (std::size_t u = 0; u < std::size(users); ++u) {
                    SCOPED_TRACE(QStringLiteral("%1, %2, %3, round %4")
                                     .arg(QLatin1String(users[u].name), tables[t].name, QLatin1String(fetch.name))
                                     .arg(round)
                                     .toStdString());
                    const std::optional<QByteArray> stream = fetch.call(*clients[u], tables[t].name);
                    ASSERT_TRUE(stream.has_value());
                    for (const QString& password : passwords)
                        EXPECT_FALSE(stream->contains(password.toUtf8())) << password.toStdString();
                    // The second round expects the same lists as the first, so the result may
                    // depend neither on who asked before nor on how often the text was sent.
                    EXPECT_EQ(sorted(servertest::column(*servertest::loadTable(stream, tables[t].name), tables[t].key)),
                              expectedRows(users[u].kind, t));
                }
            }
        }
    }
    // A refused text stays refused after texts that were allowed, for every user.
    for (std::size_t u = 0; u < std::size(users); ++u) {
        SCOPED_TRACE(users[u].name);
        // The repeat shows that the first try leaves nothing behind that would let the second
        // through. The expected result is an exception for each user, the administrator included,
        // because the text names the stored table by its schema.
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(servertest::serverException(
                          [&] { clients[u]->consultas->TraeRegAddSQL(s("ENVIOS"), strings({}), variants({}), s("from main.ENVIOS")); }),
                      u"ServerError");
    }
}

// Runs in two halves. First come changes that must all be refused, with the stored rows compared
// after each; then changes the same sessions may make, to show that the refusals come from the
// rights and not from a road that cannot write at all. The second half alters the database and so
// has to come last.
TEST_F(TableRightsTest, AWriteOutsideTheRightsFailsAndLeavesTheDatabaseAsItWas)
{
    // The order of the fields is the order of the values in the rows below; a value put in another
    // place would go to another column. Fields marked Key name the stored row, the others are
    // data.
    const QList<Field> customerFields = {Field(s("V_COD_AGE"), FieldType::String, 6, dataset::FieldFlag::Key),
                                         Field(s("V_COD"), FieldType::String, 10, dataset::FieldFlag::Key),
                                         Field(s("V_NOM"), FieldType::String, 100)};
    // A shipment is named by three columns together, so an albaran number alone does not pick a
    // row. Customer and department are plain data here, which lets a change try to hand the
    // shipment to someone else.
    const QList<Field> shipmentFields = {Field(s("V_COD_AGE_CARGO"), FieldType::String, 6, dataset::FieldFlag::Key),
                                         Field(s("V_COD_AGE_ORI"), FieldType::String, 6, dataset::FieldFlag::Key),
                                         Field(s("V_ALBARAN"), FieldType::String, 10, dataset::FieldFlag::Key),
                                         Field(s("V_COD_CLI"), FieldType::String, 5), Field(s("V_COD_CLI_DEP"), FieldType::String, 40)};
    const QList<Field> podFields = {Field(s("V_COD_AGE_CARGO"), FieldType::String, 6, dataset::FieldFlag::Key),
                                    Field(s("V_COD_AGE_ORI"), FieldType::String, 6, dataset::FieldFlag::Key),
                                    Field(s("V_ALBARAN"), FieldType::String, 10, dataset::FieldFlag::Key),
                                    Field(s("V_NOM"), FieldType::String, 60)};
    // The number I_ID alone is the key, so the charge branch is a data column in these tables,
    // unlike in ENVIOS.
    const QList<Field> notImportedFields = {Field(s("I_ID"), FieldType::Integer, 0, dataset::FieldFlag::Key),
                                            Field(s("V_COD_AGE_CARGO"), FieldType::String, 6), Field(s("V_ALBARAN"), FieldType::String, 10),
                                            Field(s("V_COD_CLI"), FieldType::String, 5), Field(s("V_COD_CLI_DEP"), FieldType::String, 40)};
    // Every branch reads the distribution routes; each writes its own.
    const QList<Field> routeFields = {Field(s("V_COD_AGE"), FieldType::String, 6, dataset::FieldFlag::Key),
                                      Field(s("V_COD"), FieldType::String, 10, dataset::FieldFlag::Key), Field(s("V_DES"), FieldType::String, 40)};
    // These rows repeat what the seed stores, for use as the old values of a change. A value left
    // out of the seed, such as the department of N2, is null here.
    const QList<core::Variant> rd1 = {s("000001"), s("RD1"), s("Centro")};
    const QList<core::Variant> rd2 = {s("000002"), s("RD2"), s("Norte")};
    const QList<core::Variant> n2 = {2, s("000002"), s("N2"), s("CLI2"), core::Variant::null()};
    const QList<core::Variant> n1 = {1, s("000001"), s("N1"), s("CLI1"), s("DEP1")};
    const QList<core::Variant> c1 = {11, s("000001"), s("C1"), s("CLI1"), s("DEP1")};
    const QList<core::Variant> c2 = {12, s("000001"), s("C2"), s("CLI1"), s("DEP2")};
    const QList<core::Variant> c3 = {13, s("000002"), s("C3"), s("CLI2"), core::Variant::null()};
    const QList<Field> refusedPickupFields = {Field(s("I_ID"), FieldType::Integer, 0, dataset::FieldFlag::Key),
                                              Field(s("V_COD_AGE_IMP"), FieldType::String, 6), Field(s("V_COD_CLI_IMP"), FieldType::String, 5),
                                              Field(s("V_COD_CLI_DEP_IMP"), FieldType::String, 40)};
    // P3 and P4 were refused to the same customer, P3 without a department and P4 for DEP1. That
    // difference decides whose they are: the customer session reads P3 and the department session
    // P4.
    const QList<core::Variant> p3 = {3, s("000001"), s("CLI1"), core::Variant::null()};
    const QList<core::Variant> p4 = {4, s("000001"), s("CLI1"), s("DEP1")};
    // A message names its shipment by the code of its key alone.
    const QList<Field> messageFields = {Field(s("V_COD_ENVIO"), FieldType::String, 22), Field(s("V_VIA"), FieldType::String, 1)};
    // Builds one change without an id, which delta gives it afterwards. An insert passes an empty
    // list of old values and a delete an empty list of new ones.
    const auto change = [](ChangeType type, QList<core::Variant> oldValues, QList<core::Variant> newValues) {
        dataset::DeltaChange c;
        c.type = type;
        c.oldValues = std::move(oldValues);
        c.newValues = std::move(newValues);
        return c;
    };
    // Numbers the changes from 1 in the order they are passed, so the cases need not care about
    // ids and no two changes of a delta share one.
    const auto delta = [](const QString& table, const QList<Field>& fields, QList<dataset::DeltaChange> changes) {
        dataset::Delta d;
        d.tableName = table;
        d.fields = fields;
        for (int i = 0; i < changes.size(); ++i)
            changes[i].id = i + 1;
        d.changes = std::move(changes);
        return d;
    };
    const QList<core::Variant> cli2 = {s("000002"), s("CLI2"), s("Dos")};
    const QList<core::Variant> cli1 = {s("000001"), s("CLI1"), s("Uno")};
    const QList<core::Variant> a1 = {s("000001"), s("000001"), s("A1"), s("CLI1"), s("DEP1")};
    const QList<core::Variant> a2 = {s("000001"), s("000001"), s("A2"), s("CLI1"), s("DEP2")};
    const QList<core::Variant> a5 = {s("000002"), s("000002"), s("A5"), s("CLI2"), core::Variant::null()};
    // Replaces one value by the length of the row: index 2 in a row of three, which is the
    // customer's V_NOM, and index 4 in a row of five, which is the department and not a name. So
    // renamed(a1, "DEP2") moves A1 to DEP2. A row of four values does not fit, as index 4 lies
    // beyond its end.
    const auto renamed = [](QList<core::Variant> row, const char* name) {
        row[row.size() == 3 ? 2 : 4] = s(name);
        return row;
    };
    struct Case {
        const char* name;
        // Position in users: 0 branch user, 1 regional centre, 2 administrator, 3 customer, 4
        // department.
        int user;
        dataset::Delta delta;
    };
    // A pickup is deleted by its requesting branch alone.
    const QList<Field> pickupFields = {Field(s("V_COD"), FieldType::String, 10, dataset::FieldFlag::Key)};
    // None of these may change anything, so each case meets the seeded rows and their order is
    // free. Several try rows the session can read, such as the pickup R3, the route RD2 or the
    // customer's own row, because being able to read a row must not be enough to write it. Others
    // leave the old row within the rights and move only the new values outside, so both sides of a
    // change have to be checked.
    const Case cases[] = {
        {"a branch user deletes a pickup it sees but did not request", 0,
         delta(s("RECOGIDAS"), pickupFields, {change(ChangeType::Delete, {s("R3")}, {})})},
        {"a branch user changes another branch's customer", 0,
         delta(s("CLIENTES"), customerFields, {change(ChangeType::Update, cli2, renamed(cli2, "Mio"))})},
        {"a branch user moves its customer to another branch", 0,
         delta(s("CLIENTES"), customerFields, {change(ChangeType::Update, cli1, {s("000002"), s("CLI1"), s("Uno")})})},
        {"a branch user deletes another branch's shipment", 0, delta(s("ENVIOS"), shipmentFields, {change(ChangeType::Delete, a5, {})})},
        {"a branch user renames another branch's distribution route, which it reads", 0,
         delta(s("RUTAS_DISTRIBUCION"), routeFields, {change(ChangeType::Update, rd2, {s("000002"), s("RD2"), s("Mia")})})},
        {"a branch user moves its distribution route to another branch", 0,
         delta(s("RUTAS_DISTRIBUCION"), routeFields, {change(ChangeType::Update, rd1, {s("000002"), s("RD1"), s("Centro")})})},
        {"a branch user changes another branch's daily route", 0,
         delta(s("RUTAS_DIARIAS"),
               {Field(s("D_FECHA"), FieldType::DateTime, 0, dataset::FieldFlag::Key), Field(s("V_COD_RUTA"), FieldType::String, 10, dataset::FieldFlag::Key),
                Field(s("B_CERRADA"), FieldType::Boolean)},
               {change(ChangeType::Update, {core::DateTime::fromDate(QDate(2024, 2, 1)), s("R2"), false},
                       {core::DateTime::fromDate(QDate(2024, 2, 1)), s("R2"), true})})},
        {"a branch user inserts a reading point, which every session reads", 0,
         delta(s("PUNTO_LECT"), {Field(s("V_COD"), FieldType::String, 6, dataset::FieldFlag::Key), Field(s("V_COD_AGE"), FieldType::String, 6)},
               {change(ChangeType::Insert, {}, {s("P9"), s("000001")})})},
        {"a customer renames a distribution route, which it reads", 3,
         delta(s("RUTAS_DISTRIBUCION"), routeFields, {change(ChangeType::Update, rd1, {s("000001"), s("RD1"), s("Mia")})})},
        {"a branch user inserts a branch", 0,
         delta(s("AGENCIAS"), {Field(s("V_COD"), FieldType::String, 6, dataset::FieldFlag::Key)}, {change(ChangeType::Insert, {}, {s("000009")})})},
        {"a regional centre changes a customer of another centre", 1,
         delta(s("CLIENTES"), customerFields, {change(ChangeType::Update, cli2, renamed(cli2, "Mio"))})},
        {"a customer changes another customer's row", 3,
         delta(s("CLIENTES"), customerFields, {change(ChangeType::Update, cli2, renamed(cli2, "Mio"))})},
        {"a customer changes its own customer row", 3,
         delta(s("CLIENTES"), customerFields, {change(ChangeType::Update, cli1, renamed(cli1, "Mio"))})},
        {"a customer inserts a user", 3,
         delta(s("USUARIOS"), {Field(s("V_COD"), FieldType::String, 5, dataset::FieldFlag::Key), Field(s("V_COD_AGE"), FieldType::String, 6)},
               {change(ChangeType::Insert, {}, {s("HACK"), s("000001")})})},
        {"a customer inserts rights", 3,
         delta(s("ACC_PERFILES_D"), {Field(s("I_ID_PERF"), FieldType::Integer, 0, dataset::FieldFlag::Key),
                                     Field(s("V_NOM_MENU"), FieldType::String, 50, dataset::FieldFlag::Key), Field(s("V_TIPO"), FieldType::String, 2)},
               {change(ChangeType::Insert, {}, {1, s("miTodo"), s("LE")})})},
        {"a customer inserts a shipment of another customer", 3,
         delta(s("ENVIOS"), shipmentFields, {change(ChangeType::Insert, {}, {s("000001"), s("000001"), s("A9"), s("CLI2"), core::Variant::null()})})},
        {"a customer's allowed change beside a refused one", 3,
         delta(s("ENVIOS"), shipmentFields,
               {change(ChangeType::Update, a1, renamed(a1, "DEP2")), change(ChangeType::Update, a5, {s("000002"), s("000002"), s("A5"), s("CLI1"), core::Variant::null()})})},
        {"a customer writes the proof of delivery of its own shipment", 3,
         delta(s("ENV_POD"), podFields, {change(ChangeType::Insert, {}, {s("000001"), s("000001"), s("A1"), s("Yo")})})},
        {"a department writes the proof of delivery of its own shipment", 4,
         delta(s("ENV_POD"), podFields, {change(ChangeType::Insert, {}, {s("000001"), s("000001"), s("A1"), s("Yo")})})},
        {"a department changes another department's shipment", 4,
         delta(s("ENVIOS"), shipmentFields, {change(ChangeType::Update, a2, renamed(a2, "DEP1"))})},
        {"a department gives its shipment to another department", 4,
         delta(s("ENVIOS"), shipmentFields, {change(ChangeType::Update, a1, renamed(a1, "DEP2"))})},
        {"a branch user writes a message on another branch's shipment", 0,
         delta(s("MENSAJES_ENVIO"), messageFields, {change(ChangeType::Insert, {}, {s("000002000002A5"), s("E")})})},
        {"a branch user changes another branch's not-imported shipment", 0,
         delta(s("ENVIOS_NO_IMP"), notImportedFields, {change(ChangeType::Update, n2, renamed(n2, "X"))})},
        {"a customer changes a branch's not-imported shipment", 3,
         delta(s("ENVIOS_NO_IMP"), notImportedFields, {change(ChangeType::Update, n1, renamed(n1, "X"))})},
        {"a customer changes another customer's not-imported shipment", 3,
         delta(s("ENVIOS_NO_IMP_CLI_DEP"), notImportedFields, {change(ChangeType::Update, c3, renamed(c3, "X"))})},
        {"a customer gives its not-imported shipment to another customer", 3,
         delta(s("ENVIOS_NO_IMP_CLI_DEP"), notImportedFields, {change(ChangeType::Update, c1, {11, s("000001"), s("C1"), s("CLI2"), s("DEP1")})})},
        {"a department deletes another department's not-imported shipment", 4,
         delta(s("ENVIOS_NO_IMP_CLI_DEP"), notImportedFields, {change(ChangeType::Delete, c2, {})})},
        {"a customer gives its refused pickup to another customer", 3,
         delta(s("RECOGIDAS_NO_IMP"), refusedPickupFields, {change(ChangeType::Update, p3, {3, s("000001"), s("CLI2"), core::Variant::null()})})},
        {"a branch user records a refused pickup in a customer's name", 0,
         delta(s("RECOGIDAS_NO_IMP"), refusedPickupFields, {change(ChangeType::Insert, {}, {9, s("000001"), s("CLI1"), core::Variant::null()})})},
        {"an administrator records a refused pickup in another branch's name", 2,
         delta(s("RECOGIDAS_NO_IMP"), refusedPickupFields, {change(ChangeType::Insert, {}, {9, s("000002"), core::Variant::null(), core::Variant::null()})})},
    };
    // Taken once, before the first case, and used for them all: a change that slipped through in
    // one case would show in each case after it too.
    const QString before = dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, users[c.user]));
        const QList<dataset::ChangeResult> results = update(client, c.delta);
        // The sizes must agree before the loop can stand for all changes of the delta; an empty
        // answer would otherwise pass it unnoticed.
        ASSERT_EQ(results.size(), c.delta.changes.size());
        // Every change has to fail, but a single "No right" message is enough. In the case with an
        // allowed change beside a refused one, the allowed one fails merely because the delta is
        // saved as a whole or not at all, and its message may be a different one.
        bool refused = false;
        for (const dataset::ChangeResult& r : results) {
            EXPECT_EQ(r.status, ChangeStatus::Failed);
            refused = refused || r.message.startsWith(u"No right");
        }
        EXPECT_TRUE(refused) << results.first().message.toStdString();
        // A Failed status alone does not show that nothing was stored, so the rows are compared as
        // well.
        EXPECT_EQ(dump(), before);
    }

    // The same roads write what the rights allow.
    ServerTestClient customer(server);
    ASSERT_TRUE(logIn(customer, users[3]));
    // The update gives A1 to the customer's other department, which a customer may do although a
    // department may not. The insert can use the number A9 because the earlier insert of A9 for
    // CLI2 was refused.
    const QList<dataset::ChangeResult> allowed =
        update(customer, delta(s("ENVIOS"), shipmentFields, {change(ChangeType::Update, a1, renamed(a1, "DEP2")),
                                                             change(ChangeType::Insert, {}, {s("000001"), s("000001"), s("A9"), s("CLI1"), core::Variant::null()})}));
    for (const dataset::ChangeResult& r : allowed)
        EXPECT_EQ(r.status, ChangeStatus::Resolved) << r.message.toStdString();
    for (const dataset::ChangeResult& r :
         update(customer, delta(s("ENVIOS_NO_IMP_CLI_DEP"), notImportedFields, {change(ChangeType::Update, c1, renamed(c1, "DEP2"))})))
        EXPECT_EQ(r.status, ChangeStatus::Resolved) << r.message.toStdString();
    // Also proves that a dump notices a saved change, without which the equal dumps above would
    // mean little.
    EXPECT_NE(dump(), before);
    ServerTestClient department(server);
    ASSERT_TRUE(logIn(department, users[4]));
    // P4 carries DEP1 as its importing department, so it is the department session's own row and
    // may be deleted by it.
    for (const dataset::ChangeResult& r : update(department, delta(s("RECOGIDAS_NO_IMP"), refusedPickupFields, {change(ChangeType::Delete, p4, {})})))
        EXPECT_EQ(r.status, ChangeStatus::Resolved) << "its own refused pickup: " << r.message.toStdString();
    ServerTestClient branch(server);
    ASSERT_TRUE(logIn(branch, users[0]));
    // The allowed twin of the refused message: the same table and fields, but for shipment A1,
    // whose charge branch 000001 is the session's.
    const QList<dataset::ChangeResult> message =
        update(branch, delta(s("MENSAJES_ENVIO"), messageFields, {change(ChangeType::Insert, {}, {s("000001000001A1"), s("E")})}));
    ASSERT_EQ(message.size(), 1);
    EXPECT_EQ(message.first().status, ChangeStatus::Resolved) << message.first().message.toStdString();
    // Reads both routes, RD1 and RD2, though it may write only RD1. This confirms that the refusal
    // for RD2 concerned the write and not a row the session couldn't see.
    EXPECT_EQ(servertest::loadTable(branch.mantenimientos->GetData(strings({s("RUTAS_DISTRIBUCION")}), std::nullopt), s("RUTAS_DISTRIBUCION"))
                  ->recordCount(),
              2);
    // Its own request, not read, goes with its rows: here a charge that 000009 supports keeps it.
    for (const dataset::ChangeResult& r : update(branch, delta(s("RECOGIDAS"), pickupFields, {change(ChangeType::Delete, {s("R1")}, {})}))) {
        // The status is Failed as in the refused cases, so the message has to tell them apart: it
        // names "CARGOS" and not a missing right. The rights check had let the delete through and
        // the charge stopped it.
        EXPECT_EQ(r.status, ChangeStatus::Failed);
        EXPECT_TRUE(r.message.contains(u"\"CARGOS\"")) << r.message.toStdString();
    }
    // The allowed counterpart of the customer's refused case: the same change of RD1, now sent by
    // a user of the route's own branch.
    for (const dataset::ChangeResult& r :
         update(branch, delta(s("RUTAS_DISTRIBUCION"), routeFields, {change(ChangeType::Update, rd1, {s("000001"), s("RD1"), s("Mia")})})))
        EXPECT_EQ(r.status, ChangeStatus::Resolved) << r.message.toStdString();
}

// The standing pickups' search lists the regular or the Tralvo ones of the session's own rows,
// whatever agency its V_COD_AGE_USU names; their writes need the charge branch and the window's
// "LE" right of the session's profile, a change log's delete as well as an update.
TEST_F(TableRightsTest, StandingPickupsAreTheChargeBranchsAndWrittenOnlyWithTheWindowsRight)
{
    // Searches with an agency of 000002 whoever is logged in, although all sessions belong to
    // 000001. A server that believed the parameter would return F2 or TF2, which stand in no
    // expected list. The other parameter chooses between the regular pickups, seeded with
    // B_REC_PROG_WEB=0, and the Tralvo ones, seeded with 1.
    const auto search = [](ServerTestClient& c, bool tralvo) {
        remoting::TableRequestInfoArray infos;
        remoting::TableRequestInfo& info = infos.AddNew();
        remoting::DataParameterArray params;
        remoting::DataParameter& agency = params.AddNew();
        agency.Name = s("V_COD_AGE_USU");
        agency.Value = s("000002");
        remoting::DataParameter& web = params.AddNew();
        web.Name = s("B_REC_PROG_WEB");
        web.Value = tralvo;
        info.Parameters.set(params);
        info.MaxRecords = -1;
        auto rows = servertest::loadTable(c.consultas->GetData(strings({s("INF_RECFIJAS")}), infos), s("INF_RECFIJAS"));
        return sorted(servertest::column(*rows, s("V_COD")));
    };
    for (const User& user : users) {
        SCOPED_TRACE(user.name);
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, user));
        // Positions 11 and 12 are REC_FIJAS and TRALVO_FIJOS, so the search has to give the same
        // rows as a plain read of the two tables.
        EXPECT_EQ(search(client, false), expectedRows(user.kind, 11));
        EXPECT_EQ(search(client, true), expectedRows(user.kind, 12));
    }

    const QList<Field> fields = {Field(s("V_COD"), FieldType::String, 10, dataset::FieldFlag::Key),
                                 Field(s("V_COD_AGE_CARGO"), FieldType::String, 6), Field(s("V_NOM_ORI"), FieldType::String, 60)};
    // Builds a delta with one change. A name that begins with ">" stands for a move: with branch
    // 000001 and the name ">000002" the new row gets branch 000002. The name column gets the text
    // as well, mark included, which does no harm as the one such case is refused.
    const auto delta = [&fields](const char* table, ChangeType type, const char* code, const char* branch, const char* name) {
        dataset::Delta d;
        d.tableName = s(table);
        d.fields = fields;
        dataset::DeltaChange c;
        c.id = 1;
        c.type = type;
        // The seed gives these pickups no V_NOM_ORI, so null is the name as read. A delete sends
        // nothing but this old row.
        c.oldValues = {s(code), s(branch), core::Variant::null()};
        if (type != ChangeType::Delete)
            c.newValues = {s(code), s(name[0] == '>' ? name + 1 : branch), s(name)};
        d.changes = {c};
        return d;
    };
    struct Case {
        const char* name;
        int user;
        dataset::Delta delta;
        bool allowed;
    };
    // The cases separate the two conditions. The branch user fails on rows of its own branch
    // because its window is only SL; the regional centre and the administrator have LE and still
    // fail on another charge branch's row. The two allowed cases stand last and meet both
    // conditions. The rename of F1 starts from the seeded row, since the earlier changes of F1 are
    // refused.
    const Case cases[] = {
        {"a branch user whose window is SL deletes its branch's row", 0, delta("REC_FIJAS", ChangeType::Delete, "F4", "000001", ""), false},
        {"a branch user whose window is SL renames its branch's Tralvo row", 0,
         delta("TRALVO_FIJOS", ChangeType::Update, "TF1", "000001", "Nuevo"), false},
        {"a regional centre deletes a row of another branch of its centre", 1, delta("REC_FIJAS", ChangeType::Delete, "F3", "000003", ""), false},
        {"an administrator deletes another branch's row", 2, delta("REC_FIJAS", ChangeType::Delete, "F2", "000002", ""), false},
        {"an administrator gives its row to another branch", 2, delta("REC_FIJAS", ChangeType::Update, "F1", "000001", ">000002"), false},
        {"a customer renames its own row", 3, delta("REC_FIJAS", ChangeType::Update, "F1", "000001", "Nuevo"), false},
        {"a regional centre renames its branch's row", 1, delta("REC_FIJAS", ChangeType::Update, "F1", "000001", "Nuevo"), true},
        {"an administrator deletes its branch's Tralvo row", 2, delta("TRALVO_FIJOS", ChangeType::Delete, "TF3", "000001", ""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, users[c.user]));
        const QString table = c.delta.tableName;
        // The pickup codes as stored before this case, read again for each one because the allowed
        // cases change the tables for those after them.
        const QStringList before = sorted(servertest::column(*servertest::loadTable(admin.mantenimientos->GetData(strings({table}), std::nullopt), table),
                                                             s("V_COD")));
        const QList<dataset::ChangeResult> results = update(client, c.delta);
        ASSERT_EQ(results.size(), 1);
        EXPECT_EQ(results[0].status, c.allowed ? ChangeStatus::Resolved : ChangeStatus::Failed) << results[0].message.toStdString();
        if (!c.allowed) {
            // Asks for the reason and not just the failure, so a change that failed for another
            // cause, such as a row that was not found, does not pass as a refusal.
            EXPECT_TRUE(results[0].message.startsWith(u"No right")) << results[0].message.toStdString();
            EXPECT_EQ(sorted(servertest::column(*servertest::loadTable(admin.mantenimientos->GetData(strings({table}), std::nullopt), table),
                                                s("V_COD"))),
                      before);
        }
    }
}

// Follows one password through its life: it is not shown when read, it survives a change that
// sends null for it, it can be replaced, and it cannot be found by a filter afterwards.
TEST_F(TableRightsTest, APasswordIsWrittenButNeverReadBack)
{
    const QList<Field> fields = {Field(s("V_COD_AGE"), FieldType::String, 6, dataset::FieldFlag::Key),
                                 Field(s("V_COD"), FieldType::String, 10, dataset::FieldFlag::Key), Field(s("V_NOM"), FieldType::String, 100),
                                 Field(s("V_PASS"), FieldType::String, 30)};
    ServerTestClient branch(server);
    ASSERT_TRUE(logIn(branch, users[0]));
    auto rows = servertest::loadTable(branch.mantenimientos->GetData(strings({s("CLIENTES")}), std::nullopt), s("CLIENTES"));
    // The branch user reads CLI1 alone of the three customers, so the cursor stands on the row
    // whose password is checked next.
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_TRUE(rows->value(s("V_PASS")).isEmpty());

    // A change may leave the password as it was read (null) or give a new one; no fragment finds it.
    dataset::Delta delta;
    delta.tableName = s("CLIENTES");
    delta.fields = fields;
    dataset::DeltaChange rename;
    rename.id = 1;
    rename.type = ChangeType::Update;
    // Null is what the session was given for the password, although secret-cli1 is stored. The
    // server has to accept that as the old value, or no client could save a customer it had read.
    rename.oldValues = {s("000001"), s("CLI1"), s("Uno"), core::Variant::null()};
    rename.newValues = {s("000001"), s("CLI1"), s("Uno bis"), core::Variant::null()};
    delta.changes = {rename};
    ASSERT_EQ(update(branch, delta).value(0).status, ChangeStatus::Resolved);

    dataset::DeltaChange newPassword = rename;
    // The rename has been saved, so the old row of the second change must carry the name "Uno
    // bis". Only the password differs between its old and new values.
    newPassword.oldValues = rename.newValues;
    newPassword.newValues = {s("000001"), s("CLI1"), s("Uno bis"), s("nueva-clave")};
    delta.changes = {newPassword};
    ASSERT_EQ(update(branch, delta).value(0).status, ChangeStatus::Resolved);
    // Asks for the customer by the password that was just stored. The row exists, so the filter
    // would match if it were run against the stored column.
    const std::optional<QByteArray> after = branch.consultas->TraeRegAddSQL(s("CLIENTES"), strings({}), variants({}), s(" where V_PASS = 'nueva-clave'"));
    EXPECT_FALSE(after->contains("nueva-clave"));
    // The record count matters as much as the missing text: a returned row would confirm the
    // password even with its column left blank.
    EXPECT_EQ(servertest::loadTable(after, s("CLIENTES"))->recordCount(), 0);
}

namespace {

// Customer CLI1 of branch 000001 (shipment A1, pickup R1), customer CLI2 of the same branch (A6,
// R6) and customer CLI1 of branch 000002 (A3, R3): the same code, another customer.
const QString plantedSeed = s(
    "row\tAGENCIAS\tV_COD=000001\tV_NOM=Uno\tV_COD_CR=CR0001\n"
    "row\tAGENCIAS\tV_COD=000002\tV_NOM=Dos\tV_COD_CR=CR0002\n"
    "login\tc\tkind=customer\tcod=CLI1\tpass=x\tage=000001\n"
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tV_NOM=Uno\n"
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI2\tV_NOM=Dos\n"
    "row\tCLIENTES\tV_COD_AGE=000002\tV_COD=CLI1\tV_NOM=Uno de Dos\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A6\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI2\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=A3\tV_COD_AGE_DES=000002\tV_COD_CLI=CLI1\n"
    "row\tRECOGIDAS\tV_COD=R1\tV_COD_AGE_CARGO=000001\tB_VALIDADA=1\tV_COD_CLI=CLI1\n"
    "row\tRECOGIDAS\tV_COD=R6\tV_COD_AGE_CARGO=000001\tB_VALIDADA=1\tV_COD_CLI=CLI2\n"
    "row\tRECOGIDAS\tV_COD=R3\tV_COD_AGE_CARGO=000002\tB_VALIDADA=1\tV_COD_CLI=CLI1\n");

// A column naming a customer (not its department).
bool isCustomerColumn(const QString& column)
{
    // True for V_COD_CLI and V_COD_CLI_IMP, false for V_COD_CLI_DEP and V_COD_CLI_DEP_IMP. The
    // comparison is case-sensitive, so callers pass the name in capitals.
    return column.startsWith(u"V_COD_CLI") && !column.contains(u"_DEP");
}

bool isBranchColumn(const QString& column)
{
    // A prefix test, so it takes V_COD_AGE itself as well as V_COD_AGE_CARGO, V_COD_AGE_ORI and
    // other columns that begin this way.
    return column.startsWith(u"V_COD_AGE");
}

} // namespace

// Takes the tables from the database's own schema and not from a list, so a table with a customer
// column is covered as soon as it exists. It plants rows of three customers in each, logs in as
// one of them and checks every value read.
TEST(TableRightsPlantedTest, ACustomerReadsNoOtherCustomersRowOfAnyTable)
{
    VeldaServer::Options o;
    o.seed = plantedSeed;
    // The schema query and the planting work on the database file directly, past the server, so
    // the database has to be a file with a known path.
    o.databaseFile = true;
    VeldaServer server(o);
    const QString& database = server.databaseFile();

    // Every stored table with a customer column, with its columns and which are its key.
    const QString schema = QString::fromUtf8(testsupport::storedBlob(
        database, s("SELECT group_concat(m.name || char(9) || p.name || char(9) || p.pk, char(10)) FROM sqlite_master m, pragma_table_info(m.name) p "
                    "WHERE m.type = 'table' AND m.name NOT LIKE 'srv\\_%' ESCAPE '\\' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")));
    // Maps a table to its columns, each with a mark for belonging to the key. SQLite's table_info
    // gives pk 0 for a column outside the key and its place in the key, from 1, for the others.
    // The query leaves out SQLite's own tables and those beginning with srv_; the underscore is
    // escaped there because LIKE would take it for any character.
    QMap<QString, QList<std::pair<QString, bool>>> columns;
    for (const QString& item : schema.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'\t');
        // The query joins table, column and pk by tabs and the items by newlines, so another count
        // of parts means that a name holds one of these characters or the query has changed.
        ASSERT_EQ(parts.size(), 3) << item.toStdString();
        // Column names are put in capitals for the prefix tests. Table names stay as stored, since
        // they are used again in the insert and in the requests.
        columns[parts[0]].append({parts[1].toUpper(), parts[2] != u"0"});
    }
    QStringList planted;
    // Three rows a table: the customer's own (0), another customer's of its branch (1), and the
    // same customer code's of another branch (2).
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // A table without a customer column is left out of both the planting and the reading.
        if (std::none_of(it->cbegin(), it->cend(), [](const auto& c) { return isCustomerColumn(c.first); }))
            continue;
        // Comes before the skip below, so ENVIOS and RECOGIDAS are not planted again but are still
        // read and checked with the rest.
        planted.append(it.key());
        // The seed holds the shipments and pickups of the three already.
        if (it.key() == u"ENVIOS" || it.key() == u"RECOGIDAS")
            continue;
        for (int row = 0; row < 3; ++row) {
            // Row 2 has the customer code of row 0 and differs from it by its branch. It catches a
            // rule that compares the customer's code and forgets the branch.
            const QString branch = row == 2 ? s("000002") : s("000001");
            const QString shipment = QStringList{s("A1"), s("A6"), s("A3")}[row];
            QStringList names, values;
            for (const auto& [name, key] : *it) {
                // The order of the tests counts: names with a known meaning come first, and only
                // then does a remaining key column get a value of its own per row, I_ID=2 or K2
                // for row 1. Row 2 gets V_COD_ENVIO 000002000002A3, which agrees with its branch
                // and shipment columns. Other columns are left out of the insert and take their
                // default.
                QString value;
                if (isCustomerColumn(name))
                    value = row == 1 ? s("CLI2") : s("CLI1");
                else if (name.startsWith(u"V_COD_CLI_DEP"))
                    value = s("DEP1");
                else if (isBranchColumn(name))
                    value = branch;
                else if (name.startsWith(u"V_COD_CR"))
                    value = row == 2 ? s("CR0002") : s("CR0001");
                else if (name == u"V_ALBARAN")
                    value = shipment;
                else if (name == u"V_COD_ENVIO")
                    value = branch + branch + shipment;
                else if (name == u"V_COD_REC")
                    value = QStringList{s("R1"), s("R6"), s("R3")}[row];
                else if (key && name.startsWith(u"I_"))
                    value = QString::number(row + 1);
                else if (key)
                    value = s("K%1").arg(row + 1);
                else
                    continue;
                // Names go in double quotes and values in single ones. The values are made above
                // and hold no quote themselves. Numbers are sent as text too, which SQLite
                // converts where the column has a numeric type.
                names.append(u'"' + name + u'"');
                values.append(u'\'' + value + u'\'');
            }
            // Goes straight into the file, so the planted rows do not depend on what any session
            // may write. The three arguments are filled in at once, so a percent sign in one of
            // them is not taken for a place marker.
            testsupport::storedExec(database, s("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(it.key(), names.join(u','), values.join(u',')));
        }
    }
    // The customer tables of the report, the settings and the lookups are among them (the pickup
    // reports read RECOGIDAS: their cases are in PickupReportsTest).
    for (const char* name : {"CLI_DESTINATARIOS", "PREF_ENVIOS", "CONS_ENVIOS", "RECOGIDAS_NO_GEN", "REC_FIJAS", "EVENTOS", "MENSAJES_PLANT"})
        EXPECT_TRUE(planted.contains(QLatin1String(name))) << name;

    // The customer logs in after the planting, so all rows are in place before its first request.
    ServerTestClient customer(server);
    ASSERT_TRUE(customer.loginCustomer(s("000001"), s("CLI1"), s("x")));
    QStringList ownRowsRead;
    for (const QString& table : std::as_const(planted)) {
        SCOPED_TRACE(table.toStdString());
        std::optional<QByteArray> stream;
        QString message;
        // An exception is a failure here: a customer may get no rows of a table, but a plain fetch
        // of any planted table has to be answered.
        const QString exception = servertest::serverException([&] { stream = customer.mantenimientos->GetData(strings({table}), std::nullopt); }, &message);
        ASSERT_TRUE(exception.isEmpty()) << message.toStdString();
        auto rows = servertest::loadTable(stream, table);
        for (rows->first(); !rows->eof(); rows->next()) {
            for (int f = 0; f < rows->fieldCount(); ++f) {
                const QString name = rows->fields()[f].name().toUpper();
                const QString value = rows->value(f).toString();
                // Empty values pass, since a row that names no customer does not show another's
                // data. A customer code that is present has to be CLI1, which rules out row 1.
                if (isCustomerColumn(name) && !value.isEmpty()) {
                    EXPECT_EQ(value, u"CLI1") << name.toStdString();
                }
                // The planted branches and centres end in 1 or 2, so the last character is enough
                // to tell 000002 and CR0002 from the session's own. This rules out row 2, whose
                // customer code looks right.
                if (isBranchColumn(name) || name == u"V_COD_CR") {
                    EXPECT_NE(value.right(1), u"2") << name.toStdString();
                }
            }
        }
        // Keeps the tables that gave at least one row. A server that returned nothing at all would
        // pass the checks above, so some tables are required in this list below.
        if (rows->recordCount() > 0)
            ownRowsRead.append(table);
    }
    // The customer still reads its own rows where it may read the table.
    for (const char* name : {"CLI_DESTINATARIOS", "PREF_ENVIOS", "CONS_ENVIOS", "REC_FIJAS", "EXP_ENVIOS"})
        EXPECT_TRUE(ownRowsRead.contains(QLatin1String(name))) << name;
}

namespace {

// The tables whose rows follow their shipment's rights, each with the columns beyond the
// shipment's key that name a row, a column an update may change (empty: not updated here) and
// whether customers and departments read it at all.
struct ShipmentDetail {
    QString table;
    // Begins with a tab because it is added directly behind the shipment's number in the seed
    // line.
    QString ownKey;
    // Where this is set, the test updates each row of the table. It then takes a non-empty ownKey
    // to mean the key column I_ID with the value 1, so a table keyed by something else, like
    // ENV_BULTOS with V_BUL, cannot be given a changed column without work on that code.
    QString changed;
    // False means an empty answer for customers and departments, not an error: the test still
    // loads the table and expects no rows.
    bool customersRead = true;
};
const ShipmentDetail shipmentDetails[] = {
    {s("ENV_ESTADOS"), s("\tI_ID=1"), s("V_NOM_ALTA")}, {s("ENV_INCIDENCIAS"), s("\tI_ID=1"), {}},
    {s("ENV_BLOQUEADOS"), {}, {}, false},               {s("ENV_BULTOS"), s("\tV_BUL=001"), {}},
    {s("ENV_POD"), {}, s("V_NOM")},
};

// A row of each table for each shipment of the rights seed and for X9, a shipment of 000001 that
// does not exist: no party but one reading the whole table reads that one.
QString shipmentDetailSeed()
{
    // The test below repeats this list for its updates, and the two have to stay the same. X9 has
    // a charge branch the session knows but no row in ENVIOS.
    const char* const shipments[][3] = {{"000001", "000001", "A1"}, {"000001", "000001", "A2"}, {"000002", "000002", "A3"},
                                        {"000003", "000003", "A4"}, {"000002", "000002", "A5"}, {"000001", "000001", "X9"}};
    // Five tables and six shipments give 30 lines. The one for ENV_ESTADOS and A1 has
    // V_COD_AGE_CARGO=000001, V_COD_AGE_ORI=000001, V_ALBARAN=A1 and I_ID=1.
    QString seed;
    for (const ShipmentDetail& detail : shipmentDetails)
        for (const auto& e : shipments)
            seed += s("row\t%1\tV_COD_AGE_CARGO=%2\tV_COD_AGE_ORI=%3\tV_ALBARAN=%4%5\n")
                        .arg(detail.table, QLatin1String(e[0]), QLatin1String(e[1]), QLatin1String(e[2]), detail.ownKey);
    return seed;
}

// Has no administrator session, as the test compares the parties' reads with their own shipments
// and not with a full view of the database.
class ShipmentDetailRightsTest : public ::testing::Test {
protected:
    static VeldaServer::Options options()
    {
        VeldaServer::Options o;
        o.seed = rightsSeed + shipmentDetailSeed();
        return o;
    }

    VeldaServer server{options()};
};

} // namespace

// For each party, first compares the shipments found in each detail table with those it reads in
// ENVIOS, then updates each stored row of the tables that have a changed column and compares the
// outcome with the writable lists.
TEST_F(ShipmentDetailRightsTest, EachPartyReadsAndWritesTheDetailRowsOfTheShipmentsItReadsAndWrites)
{
    // The shipments each party changes the states and proofs of: the states where it may read the
    // shipment (a branch's staff and its regional centre), the proofs where the branch delivers it
    // (its staff) or reads it (the regional centre); customers and departments only read.
    struct Writes {
        Kind kind;
        QStringList states;
        QStringList proofs;
    };
    // A1 shows the difference between the two lists for a branch: it is charged to 000001 but
    // delivered by 000002, so its state may be changed there and its proof may not. A3 is the
    // reverse, another branch's shipment that 000001 delivers. X9 is in no list, so its update has
    // to fail for all four parties.
    const Writes writes[] = {
        {Kind::Branch, {s("A1"), s("A2"), s("A3")}, {s("A2"), s("A3")}},
        {Kind::Region, {s("A1"), s("A2"), s("A3"), s("A4")}, {s("A1"), s("A2"), s("A3"), s("A4")}},
        {Kind::Customer, {}, {}},
        {Kind::Department, {}, {}},
    };
    for (const Writes& expected : writes) {
        // The result is dereferenced unchecked, which holds as long as each kind in writes has an
        // entry in users.
        const User& user = *std::find_if(std::begin(users), std::end(users), [&](const User& u) { return u.kind == expected.kind; });
        ServerTestClient client(server);
        ASSERT_TRUE(logIn(client, user)) << user.name;
        // The party's shipments, as the shipments' own rules give them.
        const QStringList shipments =
            sorted(servertest::column(*servertest::loadTable(client.mantenimientos->GetData(strings({s("ENVIOS")}), std::nullopt), s("ENVIOS")),
                                      s("V_ALBARAN")));
        // With no shipments at all, the detail tables would only have to be empty to agree, and
        // the comparison would show nothing.
        ASSERT_FALSE(shipments.isEmpty()) << user.name;
        for (const ShipmentDetail& detail : shipmentDetails) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(user.name), detail.table).toStdString());
            auto rows = servertest::loadTable(client.mantenimientos->GetData(strings({detail.table}), std::nullopt), detail.table);
            const bool staff = expected.kind == Kind::Branch || expected.kind == Kind::Region;
            // The "or" binds tighter than the choice, so it reads: if staff or customersRead, the
            // party's shipments, otherwise none. Each table has one row for a shipment, so the
            // lists agree entry by entry, and a row of X9 would show as one too many.
            EXPECT_EQ(sorted(servertest::column(*rows, s("V_ALBARAN"))), staff || detail.customersRead ? shipments : QStringList());
            if (detail.changed.isEmpty())
                continue;
            // One update of each stored row: those the party may change are saved, the others refused.
            QList<Field> fields = {Field(s("V_COD_AGE_CARGO"), FieldType::String, 6, dataset::FieldFlag::Key),
                                   Field(s("V_COD_AGE_ORI"), FieldType::String, 6, dataset::FieldFlag::Key),
                                   Field(s("V_ALBARAN"), FieldType::String, 10, dataset::FieldFlag::Key)};
            // The value list of each row is extended on the same condition further down; the two
            // have to stay in step or the values would shift to other fields.
            if (!detail.ownKey.isEmpty())
                fields.append(Field(s("I_ID"), FieldType::Integer, 0, dataset::FieldFlag::Key));
            fields.append(Field(detail.changed, FieldType::String, 40));
            // Only ENV_ESTADOS and ENV_POD get this far, the two tables with a changed column, so
            // whatever is not the states is the proofs.
            const QStringList& writable = detail.table == u"ENV_ESTADOS" ? expected.states : expected.proofs;
            // Each of these rows was seeded, so a failed update comes from the rights and not from
            // a row that does not exist.
            const char* const stored[][3] = {{"000001", "000001", "A1"}, {"000001", "000001", "A2"}, {"000002", "000002", "A3"},
                                             {"000003", "000003", "A4"}, {"000002", "000002", "A5"}, {"000001", "000001", "X9"}};
            for (const auto& e : stored) {
                SCOPED_TRACE(e[2]);
                QList<core::Variant> key = {s(e[0]), s(e[1]), s(e[2])};
                if (!detail.ownKey.isEmpty())
                    key.append(1);
                dataset::Delta delta;
                delta.tableName = detail.table;
                delta.fields = fields;
                dataset::DeltaChange& change = delta.changes.emplace_back();
                change.id = 1;
                change.type = ChangeType::Update;
                // The seed leaves the changed column empty, hence null. The regional centre runs
                // after the branch user and sends null for A1 again, though the branch user's name
                // is stored there by then, and is still expected to be saved: the old value of
                // this column does not decide the outcome.
                change.oldValues = key + QList<core::Variant>{core::Variant::null()};
                // Writes the party's name, cut to the 40 characters the field is declared with.
                change.newValues = key + QList<core::Variant>{QString::fromLatin1(user.name).left(40)};
                const QList<dataset::ChangeResult> results =
                    dataset::TableStream::readResults(*client.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
                ASSERT_EQ(results.size(), 1);
                // Resolved is demanded where the shipment is in the party's list and Failed
                // elsewhere, so both a right that is too wide and one that is too narrow fail
                // here.
                EXPECT_EQ(results[0].status, writable.contains(s(e[2])) ? ChangeStatus::Resolved : ChangeStatus::Failed)
                    << results[0].message.toStdString();
            }
        }
    }
}
