/*
 * Checks how an automatic pickup import is saved: which default values are sent, who is named as
 * importer, and what the server does with the rows. The first two tests compare the results of
 * CreaValoresDefecto and ImportadorPorLogin with tables of cases and start no server. The last one
 * builds a table in memory, writes it to a stream, hands it to GrabaRecogidasImp together with the
 * defaults, and reads the refused rows back through the data module. The session is the global
 * SesionActiva, so a test that changes it or logs in first takes a SesionActivaGuard.
 */
#include "pickups/imports/GrabacionImportacionAut.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

using dataset::Field;
using dataset::FieldType;

namespace {

// The table's rows as "V_NOM=V_VALOR|F_VALOR", empty values as nothing.
QStringList filasValoresDefecto(dataset::MemTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(QStringLiteral("V_NOM")).toString() + u'=' + t.value(QStringLiteral("V_VALOR")).toString() + u'|'
                   + (t.value(QStringLiteral("F_VALOR")).isEmpty() ? QString() : QString::number(t.value(QStringLiteral("F_VALOR")).toDouble())));
    return out;
}

} // namespace

// The rows each setting of the defaults page sends, in their order.
TEST(GrabacionImportacionAut, TheDefaultsTableHoldsARowPerDefaultGivenInItsOrder)
{
    // The fields are filled in another order than the expected rows, where the date comes first
    // and the department last. The blanks around "Ana" must reach the row untouched.
    ValoresDefectoImp todos;
    todos.Fecha = QDate(2026, 3, 5);
    todos.Bultos = QStringLiteral("4");
    todos.Peso = 2.5;
    todos.Departamento = QStringLiteral("DEP1");
    todos.TipoServicio = QStringLiteral("24");
    todos.Destinatario = QStringLiteral(" Ana ");
    todos.Obs = QStringLiteral("Frágil");
    // Starts from a default-constructed ValoresDefectoImp, so a case differs from "none" by its
    // own change alone.
    const auto con = [](const std::function<void(ValoresDefectoImp&)>& cambio) {
        ValoresDefectoImp v;
        cambio(v);
        return v;
    };
    const struct {
        const char* nombre;
        ValoresDefectoImp valores;
        QStringList filasValoresDefecto;
    } casos[] = {
        {"none", ValoresDefectoImp{}, {}},
        {"every default", todos,
         {QStringLiteral("D_FEC_REC=2026-03-05|"), QStringLiteral("V_COD_TIPO_SERV=24|"), QStringLiteral("V_NOM_DES= Ana |"),
          QStringLiteral("I_BUL=4|"), QStringLiteral("F_PESO=|2.5"), QStringLiteral("V_OBS_DES=Frágil|"), QStringLiteral("V_COD_CLI_DEP=DEP1|")}},
        {"blanks and zeros", con([](ValoresDefectoImp& v) {
             // All of these are set, yet none may give a row: blank text counts as not given, and
             // so do zero parcels and a zero weight. Parcels of "x" or of emptied text are
             // different: they do send a row, with 0.
             v.Bultos = QStringLiteral("0");
             v.Peso = 0;
             v.Destinatario = QStringLiteral("   ");
             v.Obs = QStringLiteral("\t");
             v.TipoServicio = QStringLiteral(" ");
             v.Departamento = QStringLiteral(" ");
         }),
         {}},
        {"parcels not a number", con([](ValoresDefectoImp& v) { v.Bultos = QStringLiteral("x"); }), {QStringLiteral("I_BUL=0|")}},
        {"parcels emptied", con([](ValoresDefectoImp& v) { v.Bultos.clear(); }), {QStringLiteral("I_BUL=0|")}},
        {"a negative weight", con([](ValoresDefectoImp& v) { v.Peso = -1; }), {QStringLiteral("F_PESO=|-1")}},
        {"the last day of the year", con([](ValoresDefectoImp& v) { v.Fecha = QDate(2025, 12, 31); }), {QStringLiteral("D_FEC_REC=2025-12-31|")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::unique_ptr<dataset::MemTable> t = CreaValoresDefecto(c.valores, QStringLiteral("tbValoresDef0"));
        ASSERT_TRUE(t->isActive());
        EXPECT_FALSE(t->logChanges());
        EXPECT_EQ(t->recordCount(), c.filasValoresDefecto.size());
        EXPECT_EQ(filasValoresDefecto(*t), c.filasValoresDefecto);
    }
}

TEST(GrabacionImportacionAut, TheImporterIsNamedByTheLoginKind)
{
    // The codes stay the same in all cases and just TipoLogin changes, so an empty field in the
    // answer was left out because of the login kind.
    testsupport::SesionActivaGuard guard;
    SesionActiva.CodUsuario = QStringLiteral("USU1");
    SesionActiva.CodAgencia = QStringLiteral("000001");
    SesionActiva.CodCliente = QStringLiteral("CLI1");
    SesionActiva.CodDepartamento = QStringLiteral("DEP1");
    const struct {
        quint8 tipo;
        ImportadorRecogidas importador;
    } casos[] = {
        {LoginKind::Branch, {QStringLiteral("USU1"), {}, {}, {}}},
        {LoginKind::Customer, {{}, QStringLiteral("000001"), QStringLiteral("CLI1"), {}}},
        {LoginKind::Department, {{}, QStringLiteral("000001"), QStringLiteral("CLI1"), QStringLiteral("DEP1")}},
        {LoginKind::Other, {}},
    };
    for (const auto& c : casos) {
        SesionActiva.TipoLogin = c.tipo;
        // The cast makes a failure print the kind as a number; a quint8 would be streamed as a
        // character.
        EXPECT_EQ(ImportadorPorLogin(SesionActiva), c.importador) << int(c.tipo);
    }
}

// Over the HTTP channel to the demo: a row the server takes becomes a pickup with the defaults, a
// refused one joins the branch's list of refused pickups, which the data module's table fetches.
TEST(GrabacionImportacionAut, TheServerStoresThePickupsAndListsTheRefusedOnesForTheBranch)
{
    // Declared before the demo server, so it is destroyed after it.
    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer demo(QString(), true);
    ASSERT_TRUE(demo.loggedIn);
    dataset::MemTable tabla;
    tabla.setLogicalName(QStringLiteral("tbTabla"));
    for (const char* campo : {"V_NOM_ORI", "V_CP_ORI", "V_POB_ORI", "V_CP_DES"})
        tabla.addField(Field(QString::fromLatin1(campo), FieldType::String, 60));
    // The fields are added and the change log is switched off before the table is opened.
    tabla.setLogChanges(false);
    tabla.open();
    // The second row has no town, and it is the one expected back as refused. Neither row carries
    // a recipient or a number of parcels.
    for (const QStringList& fila : {QStringList{QStringLiteral("Importada"), QStringLiteral("28001"), QStringLiteral("Valdemora"), QStringLiteral("28002")},
                                    QStringList{QStringLiteral("Sin población"), QStringLiteral("28777"), QString(), QStringLiteral("28002")}}) {
        tabla.append();
        // Values go in by position, so each list must follow the order in which the fields were
        // added.
        for (int i = 0; i < fila.size(); ++i)
            tabla.setValue(i, fila[i]);
        tabla.post();
    }
    ValoresDefectoImp valores;
    valores.Destinatario = QStringLiteral("Por defecto");
    valores.Bultos = QStringLiteral("3");
    GrabaRecogidasImp(dataset::TableStream::write(tabla, {}), valores);

    dataset::MemTable& noImp = demo.d->mantenimientos.tbRecogidasNoImp;
    // The table is closed, given its parameters and then refreshed. Customer and department are
    // sent as a single blank, which here selects the branch's own list.
    noImp.close();
    noImp.setParam(QStringLiteral("V_COD_AGE_IMP"), QStringLiteral("000001"));
    noImp.setParam(QStringLiteral("V_COD_CLI_IMP"), QStringLiteral(" "));
    noImp.setParam(QStringLiteral("V_COD_CLI_DEP_IMP"), QStringLiteral(" "));
    RefrescaTabla(noImp);
    QStringList remitentes;
    for (noImp.first(); !noImp.eof(); noImp.next())
        remitentes.append(noImp.value(QStringLiteral("V_NOM_ORI")).toString() + u';' + noImp.value(QStringLiteral("I_COD_ERROR")).toString() + u';'
                          + noImp.value(QStringLiteral("V_NOM_DES")).toString() + u';' + noImp.value(QStringLiteral("I_BUL")).toString());
    EXPECT_EQ(remitentes.size(), 2); // the demo branch's and this one
    // The sender comes from the file's row and 16 is the server's error code, while "Por defecto"
    // and 3 come from the defaults: a refused row keeps them too.
    EXPECT_TRUE(remitentes.contains(QStringLiteral("Sin población;16;Por defecto;3"))) << remitentes.join(u'\n').toStdString();
}
