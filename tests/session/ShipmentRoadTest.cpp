// The road of a day's shipment as a branch clerk drives it by keyboard alone: the real program
// (start-up, main window, login) against velda-server --demo --demo-lookups, offscreen, every step
// a key sent to the focused widget. A shipment is recorded for each case of the table, saved with
// F12, closed, opened again by its key and read back; the bad inputs of each case are typed on the
// way. Any message box the road does not expect and any English text shown fails it.

#include "data/TfClientDataModule.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/FicherosLocales.h"
#include "base/gorbSistema.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/gorbInformes.h"
#include "platform/reporting/Report.h"
#include "platform/core/DateTime.h"
#include "platform/widgets/GridTableView.h"
#include "session/Arranque.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/windows/TfInfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/RoadTest.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/Teclado.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioCamino {
    Ninguno,
    CodigoDesconocido, // an unknown customer code first
    LetrasEnPeso,      // letters typed among the weight's digits
    ObsLarga,          // 2,000 characters pasted into the 250-character remark
    EscAMitad,         // Esc halfway: the question, No keeps it all
    F12DosVeces,       // F12 pressed again on the saved shipment
    ServidorParado,    // the server stopped during F12
};

struct CasoCamino {
    const char* name;
    const char* agenciaCargo; // empty: the login's
    const char* cliente;      // empty: no customer
    const char* departamento;
    bool porF3;               // the customer chosen from its list (F3) instead of typed
    DesvioCamino desvio;
};

const CasoCamino casosCamino[] = {
    {"ClienteConAvisosNulos", "", "00001", "", false, DesvioCamino::Ninguno},
    {"ClienteConTodosLosAvisos", "", "00004", "", false, DesvioCamino::Ninguno},
    {"SinCliente", "", "", "", false, DesvioCamino::Ninguno},
    {"ClienteDeOtraAgencia", "000002", "00011", "", false, DesvioCamino::Ninguno},
    {"Departamento", "", "00001", "DEP1", false, DesvioCamino::Ninguno},
    {"ClientePorF3", "", "", "", true, DesvioCamino::Ninguno},
    {"CodigoDeClienteDesconocido", "", "00001", "", false, DesvioCamino::CodigoDesconocido},
    {"LetrasEnElPeso", "", "00001", "", false, DesvioCamino::LetrasEnPeso},
    {"ObservacionesDeDosMilCaracteres", "", "00001", "", false, DesvioCamino::ObsLarga},
    {"EscAMitad", "", "00001", "", false, DesvioCamino::EscAMitad},
    {"F12DosVeces", "", "00001", "", false, DesvioCamino::F12DosVeces},
    {"ServidorParadoDuranteF12", "", "00001", "", false, DesvioCamino::ServidorParado},
};

void PrintTo(const CasoCamino& caso, std::ostream* os)
{
    *os << caso.name;
}

const QString obs = u"Entregar en el almacén trasero"_s;

TfEnvios* formularioEnvios()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

dataset::MemTable& tablaEnvios()
{
    return fcdmMantenimientos->tbEnvios;
}

QString valor(const QString& campo)
{
    return tablaEnvios().value(campo).toString();
}

class ShipmentRoad : public CaminoSesion<CasoCamino> {
protected:
    // "Envíos" from the main menu by keys: F10, the arrows to its title, Down, its entry, Enter.
    void abreEnvios(TfMainClient& w)
    {
        ASSERT_TRUE(road::activate(w));
        ASSERT_NE(testsupport::abreMenuPrincipal(u"Envíos"_s), nullptr) << "the menu's title by F10 and the arrows";
        ASSERT_TRUE(testsupport::eligeEnMenu({u"Envíos"_s})) << "its entry";
        ASSERT_TRUE(road::waitFor([] { return formularioEnvios() && formularioEnvios()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*formularioEnvios()));
    }

    void nuevoEnvio()
    {
        TfEnvios& f = *formularioEnvios();
        road::key(Qt::Key_Plus);
        ASSERT_TRUE(TablaConFila(tablaEnvios()));
        ASSERT_EQ(f.ModoDatos(), TfEnvios::TModoDatos::modInsercion);
    }

    // Opens the shipment of the note by its key: charge branch, origin branch, note, Enter.
    void abrePorClave(const QString& cargo, const QString& albaran)
    {
        // A branch's sixth digit moves on by itself; a short code hides the origin.
        ASSERT_EQ(road::focusedName(), u"meCodAgeCargo"_s);
        road::type(cargo);
        if (road::focusedName() == u"meCodAgeOri")
            road::type(u"000001"_s);
        ASSERT_EQ(road::focusedName(), u"meAlbaran"_s);
        road::type(albaran);
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([&] { return TablaConFila(tablaEnvios()) && valor(u"V_ALBARAN"_s) == albaran; }));
    }

    // The tab sheet of the shipment form by its letter (Alt and the underlined letter).
    void pestana(Qt::Key letra, const QString& nombre)
    {
        TfEnvios& f = *formularioEnvios();
        road::key(letra, Qt::AltModifier);
        ASSERT_EQ(f.pcGeneral->currentWidget(), f.Pestana(nombre)) << nombre.toStdString();
    }

    // "Imprimir etiqueta" on the shipment's bar: the label window asks the parcels and its F12
    // prints them on the label printer of the local configuration, CUPS's PDF printer here. The
    // job, named after the shipment, has a page a parcel; the same pages through Qt's own PDF
    // output read back the recipient and the street (the PDF printer's output keeps no text).
    void imprimeEtiqueta(const QString& codigoEnvio)
    {
        if (!m_sinImpresora.isEmpty())
            return;
        TfEnvios& f = *formularioEnvios();
        testsupport::CupsPdfPrinter impresora;
        road::onNextModal([](QWidget& ventana) {
            road::key(Qt::Key_F12);
            cierraSiSigue(ventana);
        });
        ASSERT_TRUE(road::pressToolButton(u"tbtnImprEtiqueta"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::activate(f));
        const QList<int> trabajos = impresora.waitForJobs(1);
        ASSERT_EQ(trabajos.size(), 1) << m_watch.problems().join(u'\n').toStdString();
        const QString pdf = impresora.pdfOfJob(trabajos.first());
        EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(codigoEnvio)) << pdf.toStdString();
        EXPECT_EQ(testsupport::CupsPdfPrinter::pageCount(pdf), 3);
        const QString propio = m_dir.file(u"etiquetas.pdf"_s);
        MotorInformes().exportPdf(propio);
        QProcess texto;
        texto.start(u"pdftotext"_s, {u"-layout"_s, propio, u"-"_s});
        ASSERT_TRUE(texto.waitForFinished(30000));
        const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
        for (const QString& esperado : {u"Ferretería del Sol"_s, valor(u"V_DIR_DES"_s), u"28001 Valdemora"_s})
            EXPECT_TRUE(leido.contains(esperado)) << esperado.toStdString() << "\n" << leido.toStdString();
    }

    // "Nuevo" on the states tab: the state "En tránsito" picked from the list by the arrows.
    void anadeEstado()
    {
        TfEnvios& f = *formularioEnvios();
        pestana(Qt::Key_A, u"tsEstados"_s);
        road::onNextModal([](QWidget& lista) {
            const dataset::MemTable& tipos = fcdmConsultas->tbConsTipoEstados;
            for (int i = 0; i < 10 && tipos.value(u"V_COD"_s).toString() != u"TRA"; ++i)
                road::key(Qt::Key_Down);
            road::key(Qt::Key_Return);
            cierraSiSigue(lista);
        });
        ASSERT_TRUE(road::pressToolButton(u"tbtnNuevoEstado"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_TRUE(tieneFila(fcdmMantenimientos->tbEnvEstados, u"V_COD_TIPO_EST"_s, u"TRA"_s));
    }

    // "Nuevo" on the incidents tab: the incident dialog takes its type and remark and F12 saves it; then
    // "Nuevo" on its actions: the action type by its code, F12.
    void anadeIncidenciaConActuacion()
    {
        TfEnvios& f = *formularioEnvios();
        pestana(Qt::Key_I, u"tsIncidencias"_s);
        road::onNextModal([](QWidget& dialogo) {
            EXPECT_EQ(road::focusedName(), u"bebdCodTipoInc"_s);
            road::type(u"AUS"_s);
            EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"mdbObs"_s, 10));
            road::type(u"Cliente ausente por la mañana"_s);
            road::key(Qt::Key_F12);
            cierraSiSigue(dialogo);
        });
        ASSERT_TRUE(road::pressToolButton(u"tbtnNuevaInc"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_TRUE(tieneFila(fcdmMantenimientos->tbEnvIncidencias, u"T_OBS"_s, u"Cliente ausente por la mañana"_s));
        road::onNextModal([](QWidget& dialogo) {
            // The code typed again while the dialog's first steps still empty it (a loaded
            // machine); the type's description shows once it is taken.
            const dataset::MemTable& actuacion = fcdmMantenimientos->tbEnvIncActuaciones;
            for (int i = 0; i < 3 && actuacion.value(u"V_COD_TIPO_ACTU"_s).toString() != u"LLA"; ++i) {
                EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCodTipoActu"_s, 20));
                road::typeOver(u"LLA"_s);
                road::key(Qt::Key_Return);
            }
            road::key(Qt::Key_F12);
            cierraSiSigue(dialogo);
        });
        ASSERT_TRUE(road::pressToolButton(u"tbtnNuevaAct"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_TRUE(tieneFila(fcdmMantenimientos->tbEnvIncActuaciones, u"V_COD_TIPO_ACTU"_s, u"LLA"_s));
    }

    // "Editar" on the proof tab opens the proof for typing: the receiver and the ID typed, F12
    // saves it.
    void anadeComprobante()
    {
        TfEnvios& f = *formularioEnvios();
        pestana(Qt::Key_P, u"tsPOD"_s);
        ASSERT_TRUE(road::pressToolButton(u"tbtnEditarPOD"_s)) << road::focusedName().toStdString();
        ASSERT_EQ(road::focusedName(), u"cdbeNomPOD"_s) << "Editar opens the proof for typing";
        road::type(u"Ana Ruiz"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeDNIPOD"_s, 5));
        road::type(u"12345678Z"_s);
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&] { return !f.Boton(u"tbtnGrabarPOD"_s)->isEnabled(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(valor(u"V_ALBARAN"_s), m_albaran) << "the shipment stays loaded";
    }

    // Opened again, each tab loads from the server what the road added.
    void compruebaSeguimiento()
    {
        TfcdmMantenimientos& m = *fcdmMantenimientos;
        pestana(Qt::Key_A, u"tsEstados"_s);
        EXPECT_TRUE(tieneFila(m.tbEnvEstados, u"V_COD_TIPO_EST"_s, u"TRA"_s));
        pestana(Qt::Key_I, u"tsIncidencias"_s);
        EXPECT_TRUE(tieneFila(m.tbEnvIncidencias, u"T_OBS"_s, u"Cliente ausente por la mañana"_s));
        EXPECT_TRUE(tieneFila(m.tbEnvIncActuaciones, u"V_COD_TIPO_ACTU"_s, u"LLA"_s));
        pestana(Qt::Key_P, u"tsPOD"_s);
        EXPECT_TRUE(tieneFila(m.tbEnvPOD, u"V_NOM"_s, u"Ana Ruiz"_s));
        EXPECT_TRUE(tieneFila(m.tbEnvPOD, u"V_DNI"_s, u"12345678Z"_s));
    }

    // A dialog the road's keys did not close is a failure; it is closed so that the road ends.
    static void cierraSiSigue(QWidget& dialogo)
    {
        if (!dialogo.isVisible())
            return;
        ADD_FAILURE() << dialogo.objectName().toStdString() << " stayed open";
        if (auto* d = qobject_cast<QDialog*>(&dialogo))
            d->QDialog::done(QDialog::Rejected);
    }

    static bool tieneFila(const dataset::MemTable& tabla, const QString& campo, const QString& texto)
    {
        if (!tabla.isActive())
            return false;
        const int i = tabla.fieldIndex(campo);
        for (int r = 0; r < tabla.recordCount(); ++r)
            if (tabla.valueAt(r, i).toString() == texto)
                return true;
        return false;
    }

    // A shipment left half entered is dropped without the question.
    void antesDeTerminar() override
    {
        if (TfEnvios* f = formularioEnvios())
            f->setCancelaConfirmado(true);
    }

    // Why the label cannot print here (no CUPS); empty when it can.
    QString m_sinImpresora;
    QString m_albaran;
};

} // namespace

TEST_P(ShipmentRoad, AClerkRecordsAShipmentByKeysAndFindsItAgain)
{
    const CasoCamino& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    // The workstation's settings: the label printer is CUPS's PDF printer; a stopped server is
    // given up on after three seconds.
    QByteArray configuracion;
    m_sinImpresora = testsupport::CupsPdfPrinter::ensure();
    if (m_sinImpresora.isEmpty())
        configuracion += "[Impresion]\r\nImpresora=" + testsupport::CupsPdfPrinter::name().toUtf8() + "\r\n";
    if (caso.desvio == DesvioCamino::ServidorParado)
        configuracion += "[Conexion]\r\nSegundosSinRespuesta=3\r\n";
    {
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(configuracion);
    }

    entraPorTeclado();
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(w));

    abreEnvios(w);
    nuevoEnvio();
    TfEnvios& f = *formularioEnvios();
    // A new shipment starts today.
    EXPECT_EQ(tablaEnvios().value(u"D_FECHA"_s).toDateTime().date(), QDate::currentDate());

    // The service type, where the new shipment starts.
    ASSERT_EQ(road::focusedName(), u"bebdCodTipoServ"_s);
    road::type(u"24"_s);
    if (*caso.agenciaCargo) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Up, u"bebdCodAgeCargo"_s));
        road::typeOver(QString::fromLatin1(caso.agenciaCargo));
        road::key(Qt::Key_Return);
    } else {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Up, u"bebdCodCli"_s));
    }
    ASSERT_EQ(road::focusedName(), u"bebdCodCli"_s);
    if (caso.desvio == DesvioCamino::CodigoDesconocido) {
        // The code is looked up on leaving: one that names no customer leaves the field empty.
        road::type(u"99999"_s);
        road::key(Qt::Key_Return);
        EXPECT_EQ(valor(u"V_COD_CLI"_s), QString());
        road::key(Qt::Key_Up);
    }
    if (caso.porF3) {
        road::onNextModal([](QWidget&) { road::key(Qt::Key_Return); });
        road::key(Qt::Key_F3);
        ASSERT_TRUE(road::activate(f));
        EXPECT_FALSE(valor(u"V_COD_CLI"_s).isEmpty()) << "a customer chosen from the list";
    } else {
        road::typeOver(QString::fromLatin1(caso.cliente));
    }
    road::key(Qt::Key_Return);
    const QString cliente = valor(u"V_COD_CLI"_s);
    if (!caso.porF3) {
        EXPECT_EQ(cliente, QString::fromLatin1(caso.cliente));
    }
    if (*caso.departamento) {
        ASSERT_EQ(road::focusedName(), u"bebdCodCliDep"_s);
        road::type(QString::fromLatin1(caso.departamento));
        // The origin holds the customer's address: the department's replaces it on Yes.
        m_watch.expect(u"¿Desea cargar los datos del departamento en origen?"_s, QMessageBox::Yes);
        road::key(Qt::Key_Return);
        EXPECT_TRUE(m_watch.pending().isEmpty());
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(valor(u"V_COD_CLI_DEP"_s), QString::fromLatin1(caso.departamento));
    }
    // Without a customer of the branch (none, or another branch's, which fills the destination)
    // the clerk types the origin.
    if (cliente.isEmpty() || *caso.agenciaCargo) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdNomOri"_s));
        road::typeOver(u"Mostrador de la agencia"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdPobOri"_s));
        road::typeOver(u"Valdemora"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCPOri"_s));
        road::typeOver(u"28001"_s);
    }
    // The origin comes from the customer (or the branch's own shipment has none).
    if (!cliente.isEmpty() && !*caso.agenciaCargo) {
        EXPECT_FALSE(valor(u"V_NOM_ORI"_s).isEmpty());
    }

    if (caso.desvio == DesvioCamino::EscAMitad) {
        m_watch.expect(u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, QMessageBox::No);
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "Esc asks";
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(f.ModoDatos(), TfEnvios::TModoDatos::modInsercion);
        EXPECT_EQ(valor(u"V_COD_CLI"_s), cliente) << "No keeps what was typed";
        m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(m_watch.pending().isEmpty());
        EXPECT_FALSE(TablaConFila(tablaEnvios()) && f.ModoDatos() == TfEnvios::TModoDatos::modInsercion) << "Yes drops the shipment";
        f.close();
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // The destination: its name, then the postcode finds the town and the branch, then the street.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdNomDes"_s));
    road::typeOver(u"Ferretería del Sol"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCPDes"_s));
    road::typeOver(u"28001"_s);
    road::key(Qt::Key_Return);
    EXPECT_EQ(valor(u"V_POB_DES"_s), u"Valdemora"_s);
    EXPECT_EQ(valor(u"V_COD_AGE_DES"_s), u"000001"_s) << "the destination branch from the postcode";
    ASSERT_TRUE(road::backUntil(u"bebdDirDes"_s));
    road::typeOver(u"Mayor"_s);
    road::key(Qt::Key_Tab);
    EXPECT_TRUE(valor(u"V_DIR_DES"_s).contains(u"Mayor"_s)) << valor(u"V_DIR_DES"_s).toStdString();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeNumDes"_s));
    road::typeOver(u"12"_s);

    // Parcels, weight and remarks.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbePaq"_s));
    road::typeOver(u"3"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cedbPesoOri"_s));
    road::typeOver(caso.desvio == DesvioCamino::LetrasEnPeso ? u"2x,5kg"_s : u"2,5"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mdbObs"_s));
    QString esperada = obs;
    if (caso.desvio == DesvioCamino::ObsLarga) {
        road::type(QString(2000, u'x'));
        // The box keeps taking typing at its end: the last three characters typed again.
        for (int i = 0; i < 3; ++i)
            road::key(Qt::Key_Backspace);
        road::type(u"FIN"_s);
        esperada = QString(247, u'x') + u"FIN"_s;
    } else {
        road::type(obs);
    }
    road::key(Qt::Key_Return);
    EXPECT_EQ(valor(u"I_BUL"_s), u"3"_s) << "parcels are documents plus packages";
    EXPECT_DOUBLE_EQ(tablaEnvios().value(u"F_PESO_ORI"_s).toDouble(), 2.5);
    EXPECT_EQ(valor(u"V_OBS"_s), esperada);

    // F12 saves; the server gives the delivery note.
    s_server->clearCallLog();
    if (caso.desvio == DesvioCamino::ServidorParado) {
        // The save's request left but no answer came: the clerk is told, and what was typed stays.
        m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the lost answer is said";
        EXPECT_EQ(f.ModoDatos(), TfEnvios::TModoDatos::modInsercion);
        EXPECT_EQ(valor(u"V_NOM_DES"_s), u"Ferretería del Sol"_s);
        EXPECT_EQ(valor(u"V_OBS"_s), esperada);
        // Once the server runs again it serves the request that left, once.
        ASSERT_TRUE(road::waitFor([] {
            return std::ranges::any_of(s_server->callLog(), [](const auto& e) { return e.detail.contains(u"PA_GRABA_ENVIO"_s); });
        }));
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&] { return f.ModoDatos() != TfEnvios::TModoDatos::modInsercion || !f.Boton(u"tbtnGrabarEnvio"_s)->isEnabled(); }))
        << m_watch.problems().join(u'\n').toStdString();
    const QString albaran = valor(u"V_ALBARAN"_s);
    const QString cargo = valor(u"V_COD_AGE_CARGO"_s);
    ASSERT_EQ(albaran.size(), 10) << albaran.toStdString() << " " << m_watch.problems().join(u'\n').toStdString();
    if (caso.desvio == DesvioCamino::F12DosVeces)
        road::key(Qt::Key_F12);
    int grabaciones = 0;
    for (const testsupport::VeldaServer::CallLogEntry& e : s_server->callLog())
        if (e.detail.contains(u"PA_GRABA_ENVIO"_s))
            ++grabaciones;
    EXPECT_EQ(grabaciones, 1) << "one save";

    // Closed and opened again by its key, every typed value comes back from the server.
    // The form closes and frees itself.
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioEnvios(); }));
    abreEnvios(w);
    abrePorClave(cargo, albaran);
    EXPECT_EQ(tablaEnvios().value(u"D_FECHA"_s).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(valor(u"V_COD_TIPO_SERV"_s), u"24"_s);
    EXPECT_EQ(valor(u"V_COD_CLI"_s), cliente);
    EXPECT_EQ(valor(u"V_COD_CLI_DEP"_s), QString::fromLatin1(caso.departamento));
    EXPECT_EQ(valor(u"V_NOM_DES"_s), u"Ferretería del Sol"_s);
    EXPECT_EQ(valor(u"V_CP_DES"_s), u"28001"_s);
    EXPECT_EQ(valor(u"V_POB_DES"_s), u"Valdemora"_s);
    EXPECT_EQ(valor(u"V_COD_AGE_DES"_s), u"000001"_s);
    EXPECT_EQ(valor(u"V_NUM_DES"_s), u"12"_s);
    EXPECT_EQ(valor(u"I_PAQ"_s), u"3"_s);
    EXPECT_EQ(valor(u"I_BUL"_s), u"3"_s);
    EXPECT_DOUBLE_EQ(tablaEnvios().value(u"F_PESO_ORI"_s).toDouble(), 2.5);
    EXPECT_EQ(valor(u"V_OBS"_s), esperada);

    // F2 edits the shipment shown: a new weight, saved by F12 and given back by the server.
    TfEnvios& g = *formularioEnvios();
    road::key(Qt::Key_F2);
    ASSERT_TRUE(g.Boton(u"tbtnGrabarEnvio"_s)->isEnabled()) << "F2 edits";
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cedbPesoOri"_s));
    road::typeOver(u"3,75"_s);
    road::key(Qt::Key_Return);
    s_server->clearCallLog();
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&] { return !g.Boton(u"tbtnGrabarEnvio"_s)->isEnabled(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(std::ranges::any_of(s_server->callLog(), [](const auto& e) { return e.detail.contains(u"PA_GRABA_ENVIO"_s); }));
    EXPECT_EQ(valor(u"V_ALBARAN"_s), albaran) << "the same shipment stays loaded";
    EXPECT_DOUBLE_EQ(tablaEnvios().value(u"F_PESO_ORI"_s).toDouble(), 3.75);

    // The shipment followed and printed by keys: its label, a state, an incident with an action
    // and a proof of delivery; then closed, opened again, and each read back from the server.
    m_albaran = albaran;
    imprimeEtiqueta(cargo + u"000001"_s + albaran);
    anadeEstado();
    anadeIncidenciaConActuacion();
    anadeComprobante();
    m_watch.check();
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioEnvios(); }));
    abreEnvios(w);
    abrePorClave(cargo, albaran);
    compruebaSeguimiento();
    m_watch.check();
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioEnvios(); }));

    // "Informe de envíos" lists it among today's; Enter on its row opens it.
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Envíos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Informe"_s}));
    TfInfEnvios* informe = nullptr;
    ASSERT_TRUE(road::waitFor([&] {
        informe = qobject_cast<TfInfEnvios*>(RegistroVentanas::global().instancia(u"TfInfEnvios"_s));
        return informe && informe->isVisible();
    }));
    ASSERT_TRUE(road::activate(*informe));
    road::key(Qt::Key_F5);
    dataset::MemTable& filas = fcdmConsultas->tbInfEnvios;
    ASSERT_TRUE(road::waitFor([&] { return filas.isActive() && !filas.isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
    const auto enRejilla = [informe] { return informe->grdInfBase()->isAncestorOf(QApplication::focusWidget()); };
    for (int i = 0; i < 60 && !enRejilla(); ++i)
        road::key(Qt::Key_Tab);
    ASSERT_TRUE(enRejilla()) << "the grid by Tab";
    road::key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < filas.recordCount() && filas.value(u"V_ALBARAN"_s).toString() != albaran; ++i)
        road::key(Qt::Key_Down);
    ASSERT_EQ(filas.value(u"V_ALBARAN"_s).toString(), albaran) << "today's report lists the shipment";
    EXPECT_EQ(filas.value(u"D_FECHA"_s).toDateTime().date(), QDate::currentDate());
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&] { return formularioEnvios() && formularioEnvios()->isVisible() && TablaConFila(tablaEnvios()) && valor(u"V_ALBARAN"_s) == albaran; }))
        << m_watch.problems().join(u'\n').toStdString();
    m_watch.check();
    ASSERT_TRUE(road::activate(*formularioEnvios()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioEnvios(); }));
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!m_sinImpresora.isEmpty())
        GTEST_SKIP() << "the road passed without its label: no CUPS PDF printer: " << m_sinImpresora.toStdString();
    if (!m_watch.waits().isEmpty())
        GTEST_SKIP() << "the road passed by today's keys and " << m_watch.waits().join(u"; "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ShipmentRoad, ::testing::ValuesIn(casosCamino),
                         [](const ::testing::TestParamInfo<CasoCamino>& info) { return std::string(info.param.name); });
