// The collections window on the demo server over HTTP, as the demo's branch user: "Ingresar" on
// three marked rows is one call of "PA_INGRESA_ENV_AUX" with the keys as one list and the remark as
// typed, the rows leave the list and are stored deposited once; a list the server refuses keeps
// every row, marked, and says what was recorded; "Validar" validates the deposited rows.
#include "settlements/collections/TfInfAux.h"

#include "framework/forms/MarcadoRejilla.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/collections/PaginasInfAux.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;
using testsupport::s;

namespace {

// Shipments of 2 November charged and sent by 000002, delivered by the demo's 000001: the local
// 9001 to 9004 and the national 9005, whose cash on delivery is validated and not deposited (the
// branch may no longer deposit it). Bank 901 is the demo branch's.
QString envioInfAux(const char* albaran, const char* tipo, double importe)
{
    // The two-argument arg fills %1 and %2 in one pass, then the second call fills %3. Without an
    // L in the marker the number is written in the C locale, so 10.1 stays "10.1" whatever the
    // default locale is. D_FECHA is the day abre filters by; a row with another date would not be
    // listed.
    return s("row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=%1\tV_COD_AGE_DES=000001\tV_COD_CLI=00001"
             "\tV_TIPO_ENV=%2\tI_BUL=1\tF_REEMBOLSO=%3\tF_PORTE_DEB=0\tF_ANTICIPO=0\tF_COB_CLI=0\tB_ANULADO=0"
             "\tD_FECHA=2026-11-02T00:00:00\n")
        .arg(s(albaran), s(tipo))
        .arg(importe);
}

// The amounts of 9001, 9002 and 9003 add up to 10.1 + 20.2 + 0.1 = 30.4, the total the deposit
// test expects. Only 9005 starts with an ENV_AUX row; those of the others appear when they are
// deposited.
const QString semillaInfAux = envioInfAux("0000009001", "L", 10.1) + envioInfAux("0000009002", "L", 20.2)
                              + envioInfAux("0000009003", "L", 0.1) + envioInfAux("0000009004", "L", 5)
                              + envioInfAux("0000009005", "N", 7)
                              + s("row\tENV_AUX\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000009005\tV_TIPO=R"
                                  "\tD_FEC_VAL=2026-11-03T00:00:00\tV_COD_USU_VAL=ADM01\tI_ID_BAN_PAGO=0\tB_PAGADO_REMITENTE=0\n"
                                  "row\tBANCOS_AGE\tI_ID=901\tV_COD_AGE=000001\tV_NOM_BAN=Banco de la demo\n");

// Fixture holding one logged-in server session and at most one open window. Tests call abre to
// load a list, marca to mark rows, a click handler to act, and then read the local list with
// albaranes and the stored data with guardado.
struct InfAuxEnDemo {
    InfAuxEnDemo() : demo(semillaInfAux, true, {}, true)
    {
        // The expected confirmation has a decimal comma ("30,40 €"), so the default locale must be
        // Spanish before a window is created.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // Each row gives the "LE" right on one menu name, the same names the tests pass to abre.
        DataModules::openLocal(demo.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnAuxIngresar"_s}, {u"V_TIPO"_s, u"LE"_s}},
                                                          {{u"V_NOM_MENU"_s, u"bbtnAuxValidar"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        // The form class keeps a pointer to a table owned by demo, so the destructor has to clear
        // it before demo goes.
        TfFormBase::setTablaPerfiles(&demo.d->client.tbPerfiles);
        // The cached lookups the login loads.
        for (dataset::MemTable* t : {&demo.d->consultas.tbConsAgencias, &demo.d->consultas.tbConsTipoEstados})
            t->open();
    }
    // The body runs before the members are destroyed, so the window closes while the server and
    // its tables still exist.
    ~InfAuxEnDemo()
    {
        cierra();
        TfFormBase::setTablaPerfiles(nullptr);
        QLocale::setDefault(QLocale::c());
    }
    // Replaces the open window by a new one in the given mode and loads its list. Menu name and
    // mode are set before show, and the pending events run before the filter is filled in.
    void abre(TModoInfAux modo, const QString& menu)
    {
        cierra();
        form = TfFormBase::Nuevo<TfInfAux>();
        form->setNomMenu(menu);
        form->setModo(modo);
        form->show();
        QApplication::processEvents();
        // Both ends of the range are the seeds' day, 2 November 2026, so the filter covers just
        // that day.
        const core::DateTime dia = core::DateTime::fromDate(QDate(2026, 11, 2));
        form->Fechas()->cdeDesde->setDate(dia);
        form->Fechas()->cdeHasta->setDate(dia);
        // A message while the list loads fails the test here, with its text, instead of confusing
        // a later count of boxes.
        MessageBoxRecorder cajas;
        form->bbtnAplicarFiltroClick();
        EXPECT_TRUE(cajas.texts().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
    }
    // Does nothing when no window is open, as on the first abre. Clearing the pointer lets the
    // destructor call it again after a test.
    void cierra()
    {
        if (form)
            form->close();
        delete form;
        form = nullptr;
    }
    // Gives the rows in table order, with "*" after the number of a marked one: "0000009004*". It
    // walks the local table and leaves its cursor at the end, so code that needs a current row
    // must locate it again.
    QStringList albaranes() const
    {
        QStringList out;
        dataset::MemTable& t = form->Modelo().Tabla();
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"V_ALBARAN"_s).toString() + (t.value(u"CB_MARCAR"_s).toBool() ? u"*"_s : QString()));
        return out;
    }
    // Invierte works on the current row, so locate has to place the cursor first. It toggles:
    // naming a row twice would unmark it. A failed ASSERT leaves only this method, not the calling
    // test.
    void marca(const QStringList& albaranesMarcados)
    {
        for (const QString& a : albaranesMarcados) {
            ASSERT_TRUE(form->Modelo().Tabla().locate(u"V_ALBARAN"_s, {core::Variant(a)})) << qPrintable(a);
            form->Marcado().Invierte();
        }
    }
    // Reads the server's database file directly, so the result does not depend on what the client
    // shows. The column is put into the select as it comes, which also allows an expression such
    // as count(*).
    QString guardado(const char* albaran, const char* columna) const
    {
        return QString::fromUtf8(testsupport::storedBlob(demo.server->databaseFile(),
                                                         s("select %1 from ENV_AUX where V_COD_AGE_CARGO = '000002' and V_ALBARAN = '%2'"
                                                           " and V_TIPO = 'R'")
                                                             .arg(s(columna), s(albaran))));
    }

    // Owned by value and destroyed after the destructor body, while form is a plain pointer that
    // only cierra deletes.
    testsupport::OnDemoServer demo;
    TfInfAux* form = nullptr;
};

TEST(TfInfAuxServidor, DepositIsOneCallAndTheRowsLeaveTheList)
{
    InfAuxEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    e.abre(TModoInfAux::moIngresar, u"bbtnAuxIngresar"_s);
    // 9005 is listed too: its validated row carries no deposit.
    EXPECT_EQ(e.albaranes(), (QStringList{u"0000009001"_s, u"0000009002"_s, u"0000009003"_s, u"0000009004"_s, u"0000009005"_s}));
    e.marca({u"0000009001"_s, u"0000009002"_s, u"0000009003"_s});
    // The bank goes in three places: its id, its name in the box, and the same name through
    // setStrContenido.
    e.form->Datos()->edIdBan->setText(u"901"_s);
    e.form->Datos()->beNomBan->setText(u"Banco de la demo"_s);
    e.form->setStrContenido(u"Banco de la demo"_s);
    // Quotes, a backtick, a colon and a semicolon would show any quoting or parameter parsing on
    // the way; the stored remark is compared with this same text.
    const QString nota = u"Caja 'uno' `dos`: tres; cuatro"_s;
    e.form->Datos()->meObs->setText(nota);
    // Drops the calls made while logging in and loading, so the checks below see only what the
    // deposit sends.
    e.demo.server->clearCallLog();
    MessageBoxRecorder cajas(QMessageBox::Yes);
    e.form->bbtnIngresarClick();
    // The confirmation is the only box: a deposit that succeeds adds no message of its own.
    ASSERT_EQ(cajas.boxes().size(), 1) << qPrintable(cajas.texts().join(u" | "_s));
    EXPECT_EQ(cajas.boxes().first().text,
              QString::fromUtf8("¿Confirma que desea realizar el ingreso con los datos suministrados?. El Importe total es: 30,40 €\n"
                                "Nº de envíos: 3"));
    const QList<QMap<QString, QString>> llamadas = testsupport::procedureCalls(*e.demo.server, u"PA_INGRESA_ENV_AUX"_s);
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(llamadas[0].value(u"vTipo"_s), u"String:R"_s);
    // The log gives type and value together, so this also proves that the typed text "901" travels
    // as an integer.
    EXPECT_EQ(llamadas[0].value(u"iIdBanIng"_s), u"Integer:901"_s);
    EXPECT_EQ(e.albaranes(), (QStringList{u"0000009004"_s, u"0000009005"_s}));
    for (const char* a : {"0000009001", "0000009002", "0000009003"}) {
        EXPECT_EQ(e.guardado(a, "V_OBS_ING"), nota) << a;
        EXPECT_EQ(e.guardado(a, "I_ID_BAN_ING"), u"901"_s) << a;
        EXPECT_EQ(e.guardado(a, "V_COD_USU_ING"), u"DEMO"_s) << a;
        // Only checked for being present, since the date comes from the server and not from the
        // test.
        EXPECT_FALSE(e.guardado(a, "D_FEC_ING").isEmpty()) << a;
    }
    for (const auto& entrada : e.demo.server->callLog())
        EXPECT_FALSE(entrada.method.contains(u"SQLExecute"_s)) << "no SQL text from the client";

    // "Validar" of two of them: one call, the rows validated with the typed date.
    e.abre(TModoInfAux::moValidar, u"bbtnAuxValidar"_s);
    // The list now holds deposited rows awaiting validation: 9004 was not deposited, and 9005 was
    // validated without a deposit.
    EXPECT_EQ(e.albaranes(), (QStringList{u"0000009001"_s, u"0000009002"_s, u"0000009003"_s}));
    e.marca({u"0000009001"_s, u"0000009003"_s});
    e.form->Datos()->meObs->setText(u"Visto"_s);
    // The recorder still answers yes; only the boxes of the deposit are forgotten.
    cajas.clear();
    e.form->bbtnValidarClick();
    ASSERT_EQ(cajas.boxes().size(), 1) << qPrintable(cajas.texts().join(u" | "_s));
    // The log was not cleared again, but the count goes by procedure name, so the earlier deposit
    // is not included.
    EXPECT_EQ(testsupport::procedureCalls(*e.demo.server, u"PA_VALIDA_ENV_AUX"_s).size(), 1);
    EXPECT_EQ(e.albaranes(), QStringList{u"0000009002"_s});
    EXPECT_EQ(e.guardado("0000009001", "V_OBS_VAL"), u"Visto"_s);
    // An unset column reads as an empty string here, which equals QString().
    EXPECT_EQ(e.guardado("0000009002", "V_OBS_VAL"), QString());
}

// The validated national row is refused: nothing is recorded, every row stays in the list, marked,
// and the message says so.
TEST(TfInfAuxServidor, RefusedListKeepsTheRowsMarked)
{
    InfAuxEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    e.abre(TModoInfAux::moIngresar, u"bbtnAuxIngresar"_s);
    // 9004 could be deposited by itself; paired with 9005 it shows that one refused row holds back
    // the whole list.
    e.marca({u"0000009004"_s, u"0000009005"_s});
    e.form->Datos()->edIdBan->setText(u"901"_s);
    e.form->Datos()->beNomBan->setText(u"Banco de la demo"_s);
    e.form->setStrContenido(u"Banco de la demo"_s);
    // Taken just before the click and compared whole at the end, so a trace in any dumped table
    // would show, not only in ENV_AUX.
    const QString antes = testsupport::storedDump(e.demo.server->databaseFile());
    e.demo.server->clearCallLog();
    MessageBoxRecorder cajas(QMessageBox::Yes);
    e.form->bbtnIngresarClick();
    // First the confirmation, answered yes, then the error.
    ASSERT_EQ(cajas.boxes().size(), 2) << qPrintable(cajas.texts().join(u" | "_s));
    EXPECT_EQ(cajas.boxes()[1].title, u"Error"_s);
    EXPECT_EQ(cajas.boxes()[1].text, QString::fromUtf8("Se produjo un error al realizar el ingreso. Verifique que no estuviera ya ingresado.\n"
                                                       "Envíos registrados: 0 de 2."));
    EXPECT_EQ(e.albaranes(),
              (QStringList{u"0000009001"_s, u"0000009002"_s, u"0000009003"_s, u"0000009004*"_s, u"0000009005*"_s}));
    // A refusal is final: the call is neither repeated nor split into single rows.
    EXPECT_EQ(testsupport::procedureCalls(*e.demo.server, u"PA_INGRESA_ENV_AUX"_s).size(), 1);
    EXPECT_EQ(testsupport::storedDump(e.demo.server->databaseFile()), antes) << "nothing stored";
}

// A server that fails the call keeps every row in the list, marked, and stores nothing; a reply
// lost after the deposit was stored is asked for again and the rows are stored once.
enum class FallaInfAux { SinBaseDeDatos, RespuestaPerdida };

// One failure and the list expected after it, written as albaranes gives it, with "*" for rows
// still marked.
struct CasoFallaInfAux {
    const char* name;
    FallaInfAux falla;
    QStringList quedan;
};

// GoogleTest finds this by its name and namespace and prints the case name instead of the bytes of
// the struct.
void PrintTo(const CasoFallaInfAux& caso, std::ostream* os)
{
    *os << caso.name;
}

class TfInfAuxFallas : public ::testing::TestWithParam<CasoFallaInfAux> {};

TEST_P(TfInfAuxFallas, StoreEachRowOnce)
{
    const CasoFallaInfAux& caso = GetParam();
    InfAuxEnDemo e;
    ASSERT_TRUE(e.demo.loggedIn);
    e.abre(TModoInfAux::moIngresar, u"bbtnAuxIngresar"_s);
    e.marca({u"0000009001"_s, u"0000009003"_s});
    e.form->Datos()->edIdBan->setText(u"901"_s);
    e.form->Datos()->beNomBan->setText(u"Banco de la demo"_s);
    e.form->setStrContenido(u"Banco de la demo"_s);
    e.form->Datos()->meObs->setText(u"Una vez"_s);
    // The branch's banks, as the bank box loaded them.
    e.demo.d->consultas.tbConsBancosAge.open();
    const QString antes = testsupport::storedDump(e.demo.server->databaseFile());
    // The fault is set after the list has loaded, so only the deposit meets it. A database that is
    // down lasts until resetFaults; dropNext loses one reply after the server has done the work.
    if (caso.falla == FallaInfAux::SinBaseDeDatos)
        e.demo.server->setDatabaseDown(true);
    else
        e.demo.server->dropNext(testsupport::VeldaServer::Drop::Served);
    MessageBoxRecorder cajas(QMessageBox::Yes);
    e.form->bbtnIngresarClick();
    // Lifted before the checks, so closing the window at the end meets a working server.
    e.demo.server->resetFaults();
    ASSERT_GE(cajas.boxes().size(), 1);
    EXPECT_TRUE(cajas.boxes().first().text.startsWith(QString::fromUtf8("¿Confirma que desea realizar el ingreso")));
    EXPECT_EQ(e.albaranes(), caso.quedan) << qPrintable(cajas.texts().join(u" | "_s));
    if (caso.falla == FallaInfAux::SinBaseDeDatos) {
        // At least two, because only the first and last boxes are fixed: the confirmation and the
        // deposit's error.
        EXPECT_GE(cajas.boxes().size(), 2);
        EXPECT_TRUE(cajas.boxes().last().text.startsWith(u"Se produjo un error al realizar el ingreso."_s)) << qPrintable(cajas.texts().join(u" | "_s));
        EXPECT_EQ(testsupport::storedDump(e.demo.server->databaseFile()), antes) << "nothing stored";
    } else {
        // The lost reply is recovered without telling the user, so only the confirmation was
        // shown.
        EXPECT_EQ(cajas.boxes().size(), 1) << qPrintable(cajas.texts().join(u" | "_s));
        for (const char* a : {"0000009001", "0000009003"}) {
            EXPECT_EQ(e.guardado(a, "V_OBS_ING"), u"Una vez"_s) << a;
            // A deposit repeated as a new one would either fail or leave a second row; the count
            // must stay at 1.
            EXPECT_EQ(e.guardado(a, "count(*)"), u"1"_s) << a;
        }
    }
}

// The case name ends the test name, as in
// "Fallas/TfInfAuxFallas.StoreEachRowOnce/RespuestaPerdida", so it may hold only letters, digits
// and underscores. With the database down both marked rows stay marked; with the reply lost they
// have left the list.
INSTANTIATE_TEST_SUITE_P(Fallas, TfInfAuxFallas,
                         ::testing::Values(CasoFallaInfAux{"SinBaseDeDatos", FallaInfAux::SinBaseDeDatos,
                                                           {u"0000009001*"_s, u"0000009002"_s, u"0000009003*"_s, u"0000009004"_s, u"0000009005"_s}},
                                           CasoFallaInfAux{"RespuestaPerdida", FallaInfAux::RespuestaPerdida,
                                                           {u"0000009002"_s, u"0000009004"_s, u"0000009005"_s}}),
                         [](const ::testing::TestParamInfo<CasoFallaInfAux>& info) { return std::string(info.param.name); });
} // namespace
