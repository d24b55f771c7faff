// The pickup form's main road as a branch clerk walks it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget.
// "Recogidas" opens from the main menu; Enter on the empty code starts a new pickup; the customer
// (by code or its list) brings the recipient and its notices, then the service type, the sender's
// address (postcode, town, street), remarks, parcels, weight and a reference are typed, and a second
// destination by "+" with its counter; F12 saves and the server gives the code; Esc closes the
// form and the pickup opens again by that code with every typed value; "Editar", a change and
// F12; "Copiar" and F12 store a second pickup; on "Com&probante" who handed the goods over is
// typed and F12 saves it; "Borrar" deletes the copy. It runs for a customer with null notice flags
// and one with every flag set, another branch's customer, the customer's and its department's own
// sessions (entered, saved, read back and edited), the day's cut-off answered Yes and No, the Saturday
// admission rule, and over the bad inputs: an unknown
// customer code, letters in the weight, 2,000 characters of remarks, no service type, a required
// field emptied, Esc halfway (No keeps everything), F12 twice and the server stopped during F12.
// A Tralvo pickup is entered, refused without its third reference, saved and read back. Any
// message box the road does not expect and any English text shown fails it.

#include "data/TfcdmMantenimientos.h"
#include "base/FicherosLocales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/PaginaPOD.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "session/Arranque.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/Teclado.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioGrabacionRecogida {
    Ninguno,
    ClienteDesconocido, // a code of no customer: the field is emptied, the clerk types a good one
    LetrasEnPeso,       // the weight's edit keeps the digits
    ObsLarga,           // 2,000 characters into the remarks: the field's size is kept
    SinTipoServicio,    // the service type left empty: the required field's message, nothing sent
    DosDestinos,        // a second destination by "+": its counter, its own address and parcels
    SinBultosDestino,   // the second destination's parcels emptied: the required field's message
    EscAMitad,          // Esc halfway: the cancel question answered No keeps every value
    F12DosVeces,        // a second F12 after the save stores nothing more
    ServidorParado,     // the server stopped during F12: the outcome unknown, stored once after
    CorteSi,            // the day's cut-off passed: Yes saves it for the next working day
    CorteNo,            // the day's cut-off passed: No keeps the entry
    ReglaSabado,        // "Sábado" ticked: the admission rule refuses it with its detail
};

// The session: a branch clerk (DEMO), the demo customer or its department, logged in as the demo
// walk logs them in.
enum class Sesion { Agencia, Cliente, Departamento };

struct CasoGrabacion {
    const char* name;
    const char* agenciaCargo; // typed over the session's branch; empty: kept
    const char* cliente;      // typed, or "[F3]": its list by F3, the arrows to clienteLista, Enter
    const char* clienteLista;
    const char* nombreDestino; // the recipient the customer brings
    DesvioGrabacionRecogida desvio;
    QList<std::pair<QString, QString>> avisos; // notice fields the customer brings to the new pickup
    Sesion acceso = Sesion::Agencia;
};

const CasoGrabacion casosGrabacionRecogida[] = {
    {"ClienteConAvisosNulos", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::Ninguno, {{u"B_DES_ALTA_SMS"_s, u"False"_s}}},
    {"ClientePorF3ConTodosLosAvisos", "", "[F3]", "00004", "Avisos Completos S.L.", DesvioGrabacionRecogida::Ninguno,
     {{u"B_DES_ALTA_SMS"_s, u"True"_s}, {u"B_DES_REP_EMAIL"_s, u"True"_s}, {u"V_DES_MOVILES"_s, u"677000111"_s}}},
    {"ClienteDeOtraAgencia", "2", "00011", "", "Almacenes Norte S.A.", DesvioGrabacionRecogida::Ninguno, {}},
    {"ClienteDesconocido", "", "99999", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::ClienteDesconocido, {}},
    {"LetrasEnElPeso", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::LetrasEnPeso, {}},
    {"ObservacionesDeDosMilCaracteres", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::ObsLarga, {}},
    {"SinTipoDeServicio", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::SinTipoServicio, {}},
    {"DosDestinos", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::DosDestinos, {}},
    {"SinBultosEnElSegundoDestino", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::SinBultosDestino, {}},
    {"EscAMitad", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::EscAMitad, {}},
    {"F12DosVeces", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::F12DosVeces, {}},
    {"ServidorParadoDuranteF12", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::ServidorParado, {}},
    {"CorteDelDiaGrabadaParaElSiguiente", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::CorteSi, {}},
    {"CorteDelDiaNoGrabada", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::CorteNo, {}},
    {"ReglaDeNoAdmisionDelSabado", "", "00003", "", "Talleres Hermanos Gil", DesvioGrabacionRecogida::ReglaSabado, {}},
    {"SesionDeCliente", "", "", "", "Cliente de demostración", DesvioGrabacionRecogida::Ninguno, {}, Sesion::Cliente},
    {"SesionDeDepartamento", "", "", "", "Departamento de demostración", DesvioGrabacionRecogida::Ninguno, {}, Sesion::Departamento},
};

void PrintTo(const CasoGrabacion& caso, std::ostream* os)
{
    *os << caso.name;
}

const QString remitente = u"Ferretería Ruiz"_s;
const QString observaciones = u"Recoger en el muelle dos"_s;

// What the clerk typed, read back from the pickup row.
const QList<std::pair<QString, QString>> tecleados{
    {u"V_NOM_ORI"_s, remitente},     {u"V_CP_ORI"_s, u"28010"_s}, {u"V_POB_ORI"_s, u"Fuentelsol"_s},
    {u"V_DIR_ORI"_s, u"Larga"_s},    {u"V_NUM_ORI"_s, u"12"_s},   {u"V_COD_AGE_ORI"_s, u"000001"_s},
    {u"V_COD_TIPO_SERV"_s, u"24"_s}, {u"I_BUL"_s, u"2"_s},
};

// The pickup form of that registry name, opened from the main menu's title and entry by keys and
// focused on its empty code; null when it never shows.
TfRecogidas* AbrePorMenu(TfMainClient& w, const QString& titulo, const QString& entrada, const QString& nombre)
{
    const auto formulario = [nombre] { return qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(nombre)); };
    EXPECT_TRUE(road::activate(w));
    EXPECT_NE(testsupport::abreMenuPrincipal(titulo), nullptr);
    EXPECT_TRUE(testsupport::eligeEnMenu({entrada}));
    if (!road::waitFor([&formulario] { return formulario() && formulario()->isVisible(); }))
        return nullptr;
    EXPECT_TRUE(road::activate(*formulario()));
    return formulario();
}

class PickupRoadGrabacion : public CaminoSesion<CasoGrabacion> {
protected:
    // "Recogidas" from the main menu by keys, its form focused on the empty code.
    TfRecogidas* abreFormulario(TfMainClient& w) { return AbrePorMenu(w, u"Recogidas"_s, u"Recogidas"_s, u"TfRecogidas"_s); }

    // The customer's code (or its list by F3) in the focused customer edit, then Tab.
    void tecleaCliente(TfRecogidas& f, const CasoGrabacion& caso)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCodCli"_s));
        if (qstrcmp(caso.cliente, "[F3]") == 0) {
            EligeClientePorF3(QString::fromLatin1(caso.clienteLista));
            ASSERT_TRUE(road::activate(f));
        } else {
            road::typeOver(QString::fromLatin1(caso.cliente));
        }
        road::key(Qt::Key_Tab);
        if (caso.desvio == DesvioGrabacionRecogida::ClienteDesconocido) {
            // A code that names no customer is emptied; the clerk types a good one.
            EXPECT_EQ(f.Recogida().Valor(u"V_COD_CLI"_s), QString());
            ASSERT_TRUE(road::keyUntil(Qt::Key_Backtab, u"bebdCodCli"_s));
            road::typeOver(u"00003"_s);
            road::key(Qt::Key_Tab);
        }
    }

    // The sender's address: its name, the postcode's second town, a street of that town, its number.
    void tecleaRemitente()
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdNomOri"_s));
        road::typeOver(remitente);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCPOri"_s));
        road::typeOver(u"28010"_s);
        road::key(Qt::Key_Down);
        road::key(Qt::Key_Return);
        ASSERT_EQ(road::focusedName(), u"bebdDirOri"_s);
        road::type(u"Larg"_s);
        road::key(Qt::Key_Return);
        ASSERT_EQ(road::focusedName(), u"cdbeNumOri"_s);
        road::typeOver(u"12"_s);
    }

    // Esc closes the browsing form.
    void cierra(TfRecogidas& f)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    }

    // F12 saves: the form leaves editing with the server's code.
    QString graba(TfRecogidas& f)
    {
        road::key(Qt::Key_F12);
        EXPECT_TRUE(road::waitFor([&f] { return !f.Recogida().Editando(); })) << m_watch.problems().join(u'\n').toStdString();
        return f.Recogida().Clave();
    }

    static int llamadas(const QString& metodo) { return LlamadasAlServidor(*s_server, metodo); }
};

} // namespace

TEST_P(PickupRoadGrabacion, AClerkEntersSavesReopensEditsCopiesProvesAndDeletesAPickup)
{
    const CasoGrabacion& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    if (caso.desvio == DesvioGrabacionRecogida::ServidorParado) {
        // A stopped server is given up on after three seconds.
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Conexion]\r\nSegundosSinRespuesta=3\r\n");
    }
    if (caso.acceso == Sesion::Agencia)
        entraPorTeclado();
    else
        entraComoCliente(u"000001"_s, caso.acceso == Sesion::Departamento ? u"00001"_s : QString(),
                         caso.acceso == Sesion::Departamento ? u"DEP1"_s : u"00001"_s);
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    TfRecogidas* abierto = abreFormulario(w);
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    const RecogidaMostrada& r = f.Recogida();

    // Enter on the empty code starts a new pickup, dated today.
    ASSERT_EQ(road::focusedName(), u"meCod"_s);
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&r] { return r.Editando(); }));
    EXPECT_EQ(r.Recogidas().value(u"D_FEC_REC"_s).toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(r.Valor(u"V_COD_AGE_CARGO"_s), u"000001"_s);

    if (*caso.agenciaCargo) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Backtab, u"bebdCodAgeCargo"_s));
        road::typeOver(QString::fromLatin1(caso.agenciaCargo));
        road::key(Qt::Key_Tab);
        EXPECT_EQ(r.Valor(u"V_COD_AGE_CARGO"_s), u"00000"_s + QString::fromLatin1(caso.agenciaCargo));
    }
    // The customer brings the recipient (the block is empty: no question) and its notices; a
    // customer's or department's own session is that customer.
    if (caso.acceso == Sesion::Agencia)
        tecleaCliente(f, caso);
    EXPECT_EQ(r.Valor(u"V_NOM_DES"_s), QString::fromUtf8(caso.nombreDestino));
    for (const auto& [campo, valor] : caso.avisos)
        EXPECT_EQ(r.Tablas().tbRecAvisos->value(campo).toString(), valor) << campo.toStdString();
    if (caso.desvio != DesvioGrabacionRecogida::SinTipoServicio) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCodTipoServ"_s));
        road::typeOver(u"24"_s);
        road::key(Qt::Key_Tab);
    }
    tecleaRemitente();
    if (caso.desvio == DesvioGrabacionRecogida::EscAMitad) {
        // Esc asks whether to drop the entry; No keeps every value and the focus goes on.
        m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::No);
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the question";
        ASSERT_TRUE(r.Editando());
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(r.Valor(u"V_NOM_ORI"_s), remitente);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeNumOri"_s));
    }
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mdbObs"_s));
    QString obsEsperadas = observaciones;
    if (caso.desvio == DesvioGrabacionRecogida::ObsLarga) {
        road::type(QString(2000, u'x'));
        obsEsperadas = QString(250, u'x');
    } else {
        road::type(observaciones);
    }
    road::key(Qt::Key_Tab);
    EXPECT_EQ(r.Valor(u"V_OBS"_s), obsEsperadas);
    ASSERT_EQ(road::focusedName(), u"cdbeBul"_s);
    road::typeOver(u"2"_s);
    road::key(Qt::Key_Tab);
    road::typeOver(caso.desvio == DesvioGrabacionRecogida::LetrasEnPeso ? u"3x,5kg"_s : u"3,5"_s);
    road::key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(r.Recogidas().value(u"F_PESO"_s).toDouble(), 3.5);
    // The second reference is the references row's.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeRef2"_s));
    road::typeOver(u"R2-77"_s);
    road::key(Qt::Key_Tab);

    if (caso.desvio == DesvioGrabacionRecogida::DosDestinos || caso.desvio == DesvioGrabacionRecogida::SinBultosDestino) {
        // "+" adds a second destination: the counter says so and the panel shows its row.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Backtab, u"bNuevoDestino"_s));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::waitFor([&r] { return r.Destinos() && r.Destinos()->recordCount() + (r.Destinos()->state() == dataset::MemTable::State::Insert ? 1 : 0) == 1; }));
        EXPECT_EQ(f.findChild<QLabel*>(u"lbRecDestinos"_s)->text(), u"2/2"_s);
        // The row starts at its service type, where the pickup's own shows it.
        EXPECT_EQ(road::focusedName(), u"bebdCodTipoServDestinos"_s);
        road::typeOver(u"24"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdNomDesDestinos"_s));
        road::typeOver(u"Librería Centro"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCPDesDestinos"_s));
        road::typeOver(u"28010"_s);
        road::key(Qt::Key_Down);
        road::key(Qt::Key_Return);
        road::type(u"Larg"_s);
        road::key(Qt::Key_Return);
        road::typeOver(u"7"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeBulDestinos"_s));
        if (caso.desvio == DesvioGrabacionRecogida::SinBultosDestino) {
            road::key(Qt::Key_End);
            for (int i = 0; i < 3; ++i)
                road::key(Qt::Key_Backspace);
        } else {
            road::typeOver(u"1"_s);
        }
        road::key(Qt::Key_Tab);
    }

    if (caso.desvio == DesvioGrabacionRecogida::ReglaSabado) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbdbSabado"_s));
        road::key(Qt::Key_Space);
        EXPECT_TRUE(r.Marca(u"B_SABADO"_s));
    }

    s_server->clearCallLog();
    if (caso.desvio == DesvioGrabacionRecogida::ReglaSabado || caso.desvio == DesvioGrabacionRecogida::CorteNo) {
        // Refused: the rule's detail, or the next working day declined; the entry stays.
        if (caso.desvio == DesvioGrabacionRecogida::ReglaSabado) {
            m_watch.expect(u"Sin recogidas en sábado"_s, QMessageBox::Ok);
        } else {
            s_server->control(u"pickup-cutoff 00:00"_s);
            m_watch.expect(u"Recogida no permitida para hoy. ¿Quieres grabarla para el próximo"_s, QMessageBox::No);
        }
        road::key(Qt::Key_F12);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_TRUE(r.Editando());
        EXPECT_EQ(r.Valor(u"V_NOM_ORI"_s), remitente);
        EXPECT_EQ(r.Recogidas().value(u"D_FEC_REC"_s).toDateTime().date(), QDate::currentDate());
        s_server->control(u"pickup-cutoff off"_s);
        f.setCancelaConfirmado(true);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (caso.desvio == DesvioGrabacionRecogida::CorteSi) {
        s_server->control(u"pickup-cutoff 00:00"_s);
        m_watch.expect(u"Recogida no permitida para hoy. ¿Quieres grabarla para el próximo"_s, QMessageBox::Yes);
    }
    if (caso.desvio == DesvioGrabacionRecogida::SinBultosDestino || caso.desvio == DesvioGrabacionRecogida::SinTipoServicio) {
        // What the shipments need is required: the field is named by its display label and
        // takes the focus; nothing is sent.
        const bool bultos = caso.desvio == DesvioGrabacionRecogida::SinBultosDestino;
        m_watch.expect(bultos ? u"El campo 'Bultos' debe tener un valor"_s : u"El campo 'Tipo de servicio' debe tener un valor"_s,
                       QMessageBox::Ok);
        road::key(Qt::Key_F12);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_TRUE(r.Editando());
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(road::focusedName(), bultos ? u"cdbeBulDestinos"_s : u"bebdCodTipoServ"_s);
        EXPECT_EQ(llamadas(u"GrabaRecogida"_s), 0);
        f.setCancelaConfirmado(true);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (caso.desvio == DesvioGrabacionRecogida::ServidorParado) {
        // The request left but no answer came: the clerk is told and what was typed stays; the
        // server then serves it once.
        m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the lost answer is said";
        EXPECT_TRUE(r.Editando());
        EXPECT_EQ(r.Valor(u"V_NOM_ORI"_s), remitente);
        ASSERT_TRUE(road::waitFor([] { return llamadas(u"GrabaRecogida"_s) == 1; }));
        // F12 again: the reserved code stores the pickup once.
        ASSERT_TRUE(road::activate(f));
        const QString codigo = graba(f);
        EXPECT_EQ(codigo.size(), 10);
        EXPECT_EQ(llamadas(u"GrabaRecogida"_s), 2);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // F12 saves; the server gives the code.
    const QString codigo = graba(f);
    ASSERT_EQ(codigo.size(), 10) << codigo.toStdString() << " " << m_watch.problems().join(u'\n').toStdString();
    if (caso.desvio == DesvioGrabacionRecogida::F12DosVeces)
        road::key(Qt::Key_F12);
    if (caso.desvio == DesvioGrabacionRecogida::CorteSi) {
        // Sent again for the next working day: two calls, one pickup.
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the next working day offered";
        EXPECT_GT(r.Recogidas().value(u"D_FEC_REC"_s).toDateTime().date(), QDate::currentDate());
        EXPECT_EQ(llamadas(u"GrabaRecogida"_s), 2);
        s_server->control(u"pickup-cutoff off"_s);
    } else {
        EXPECT_EQ(llamadas(u"GrabaRecogida"_s), 1) << "one save";
    }
    cierra(f);

    // Opened again by its code, every typed value comes back from the server.
    TfRecogidas* otra = AbreRecogidaPorCodigo(w, codigo, m_watch);
    ASSERT_NE(otra, nullptr);
    const RecogidaMostrada& leida = otra->Recogida();
    for (const auto& [campo, valor] : tecleados)
        EXPECT_EQ(leida.Valor(campo), valor) << campo.toStdString();
    if (caso.desvio == DesvioGrabacionRecogida::DosDestinos) {
        const dataset::MemTable* destinos = leida.Destinos();
        ASSERT_TRUE(destinos && destinos->recordCount() == 1);
        EXPECT_EQ(destinos->value(u"V_NOM"_s).toString(), u"Librería Centro"_s);
        EXPECT_EQ(destinos->value(u"V_POB"_s).toString(), u"Fuentelsol"_s);
        EXPECT_EQ(destinos->value(u"V_DIR"_s).toString(), u"Larga"_s);
        EXPECT_EQ(destinos->value(u"I_BUL"_s).toInt(), 1);
        EXPECT_EQ(destinos->value(u"V_COD_TIPO_SERV"_s).toString(), u"24"_s);
        EXPECT_GT(destinos->value(u"I_ID"_s).toInt(), 0) << "the server's id";
    }
    EXPECT_EQ(leida.Valor(u"V_OBS"_s), obsEsperadas);
    EXPECT_EQ(leida.Valor(u"V_NOM_DES"_s), QString::fromUtf8(caso.nombreDestino));
    EXPECT_DOUBLE_EQ(leida.Recogidas().value(u"F_PESO"_s).toDouble(), 3.5);
    EXPECT_EQ(leida.Tabla(FuenteRecogida::Ref)->value(u"V_REF_2"_s).toString(), u"R2-77"_s);
    if (caso.acceso != Sesion::Agencia) {
        // The customer's own session created it.
        EXPECT_EQ(leida.Valor(u"V_COD_USU_ALTA"_s), QString());
        EXPECT_EQ(leida.Valor(u"V_COD_CLI_ALTA"_s), u"00001"_s);
        EXPECT_EQ(leida.Valor(u"V_COD_CLI_DEP"_s), caso.acceso == Sesion::Departamento ? u"DEP1"_s : QString());
    } else {
        EXPECT_EQ(leida.Valor(u"V_COD_USU_ALTA"_s), u"DEMO"_s);
    }

    if (*caso.agenciaCargo) {
        // Another charge branch's pickup is the other branch's to change.
        m_watch.expect(u"El usuario no tiene permisos para modificar esta recogida"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Editar)));
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the refusal";
        EXPECT_FALSE(leida.Editando());
        cierra(*otra);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // "Editar", the number changed, F12.
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Editar)));
    ASSERT_TRUE(road::waitFor([&leida] { return leida.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeNumOri"_s));
    road::typeOver(u"14"_s);
    road::key(Qt::Key_Tab);
    EXPECT_EQ(graba(*otra), codigo);
    EXPECT_EQ(leida.Valor(u"V_NUM_ORI"_s), u"14"_s);
    if (caso.acceso != Sesion::Agencia) {
        // The proof and the deletion are the branch's.
        cierra(*otra);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // "Copiar" starts a new pickup with the addresses; F12 stores it under a code of its own.
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Copiar)));
    ASSERT_TRUE(road::waitFor([&leida] { return leida.Editando(); }));
    EXPECT_EQ(leida.Valor(u"V_NOM_ORI"_s), remitente);
    EXPECT_EQ(leida.Valor(u"V_NUM_ORI"_s), u"14"_s);
    const QString copia = graba(*otra);
    ASSERT_EQ(copia.size(), 10);
    EXPECT_NE(copia, codigo);

    // On "Com&probante": who handed the goods over, F12.
    road::key(Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(otra->Pestanas().currentWidget(), &otra->POD());
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaPOD::Editar)));
    ASSERT_TRUE(road::waitFor([otra] { return otra->POD().EditandoPOD(); }));
    ASSERT_EQ(road::focusedName(), QString::fromUtf16(recogidas::PaginaPOD::NomPOD));
    road::type(u"Ana Ruiz"_s);
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([otra] { return !otra->POD().EditandoPOD(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(leida.Pod().value(u"V_NOM"_s).toString(), u"Ana Ruiz"_s);

    // "Borrar" on the copy, its question answered Yes: the pickup is gone from the server.
    road::key(Qt::Key_R, Qt::AltModifier);
    m_watch.expect(u"¿Desea eliminar el registro activo?"_s, QMessageBox::Yes);
    s_server->clearCallLog();
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Borrar)));
    EXPECT_TRUE(m_watch.pending().isEmpty()) << "the question";
    ASSERT_TRUE(road::waitFor([&leida] { return !leida.Cargado(); })) << leida.Clave().toStdString() << " " << copia.toStdString() << m_watch.problems().join(u'\n').toStdString();
    cierra(*otra);
    TfRecogidas* borrada = abreFormulario(w);
    ASSERT_NE(borrada, nullptr);
    road::type(copia);
    road::key(Qt::Key_Return);
    road::waitFor([] { return false; }, 300);
    EXPECT_FALSE(borrada->Recogida().Cargado()) << "the deleted copy no longer loads";
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadGrabacion, ::testing::ValuesIn(casosGrabacionRecogida),
                         [](const ::testing::TestParamInfo<CasoGrabacion>& info) { return std::string(info.param.name); });

namespace {

// A Tralvo pickup, by keyboard from "Envíos" → "Tralvo": the customer is its sender.
struct CasoTralvo {
    const char* name;
    const char* cliente;
    const char* remitente; // what the customer brings to the sender's name
};

const CasoTralvo casosTralvo[] = {{"ClienteComoRemitente", "00003", "Talleres Hermanos Gil"}};

void PrintTo(const CasoTralvo& caso, std::ostream* os)
{
    *os << caso.name;
}

TfRecogidas* formularioTralvo()
{
    return qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(u"TfRecogidasTralvo"_s));
}

class PickupRoadTralvo : public CaminoSesion<CasoTralvo> {
protected:
    TfRecogidas* abre(TfMainClient& w) { return AbrePorMenu(w, u"Envíos"_s, u"Tralvo"_s, u"TfRecogidasTralvo"_s); }
};

} // namespace

TEST_P(PickupRoadTralvo, AClerkEntersSavesAndReopensATralvoPickup)
{
    const CasoTralvo& caso = GetParam();
    TfMainClient* principal = arrancaPorTeclado();
    ASSERT_NE(principal, nullptr);
    TfMainClient& w = *principal;
    TfRecogidas* abierto = abre(w);
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    const RecogidaMostrada& r = f.Recogida();
    ASSERT_EQ(road::focusedName(), u"meCod"_s);
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&r] { return r.Editando(); }));
    EXPECT_TRUE(r.Tralvo());
    // The customer brings the sender (its block is empty: no question); no destinations.
    ASSERT_EQ(road::focusedName(), u"bebdCodCli"_s);
    road::typeOver(QString::fromLatin1(caso.cliente));
    road::key(Qt::Key_Tab);
    EXPECT_EQ(r.Valor(u"V_NOM_ORI"_s), QString::fromUtf8(caso.remitente));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeBul"_s));
    road::typeOver(u"4"_s);
    road::key(Qt::Key_Tab);
    road::typeOver(u"12,5"_s);
    road::key(Qt::Key_Tab);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cedbNumEnvios"_s));
    road::typeOver(u"2"_s);
    road::key(Qt::Key_Tab);
    // A Tralvo pickup needs its third reference: the message names it and gives it the focus.
    m_watch.expect(u"El campo 'Ref. 3' debe tener un valor"_s, QMessageBox::Ok);
    road::key(Qt::Key_F12);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    ASSERT_TRUE(r.Editando());
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(road::focusedName(), u"cdbeRef3"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeRef3"_s));
    road::typeOver(u"TR-0001"_s);
    road::key(Qt::Key_Tab);
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&r] { return !r.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString codigo = r.Clave();
    ASSERT_EQ(codigo.size(), 10) << m_watch.problems().join(u'\n').toStdString();
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioTralvo(); }));

    // Opened again by its code from the Tralvo form.
    TfRecogidas* otra = abre(w);
    ASSERT_NE(otra, nullptr);
    road::type(codigo);
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([otra] { return otra->Recogida().Cargado(); }));
    const RecogidaMostrada& leida = otra->Recogida();
    EXPECT_EQ(leida.Valor(u"V_COD_CLI"_s), QString::fromLatin1(caso.cliente));
    EXPECT_EQ(leida.Valor(u"V_NOM_ORI"_s), QString::fromUtf8(caso.remitente));
    EXPECT_EQ(leida.Valor(u"I_BUL"_s), u"4"_s);
    EXPECT_DOUBLE_EQ(leida.Recogidas().value(u"F_PESO"_s).toDouble(), 12.5);
    EXPECT_EQ(leida.Valor(u"I_NUM_ENVIOS"_s), u"2"_s);
    EXPECT_TRUE(leida.Marca(u"B_REC_PROG_WEB"_s));
    EXPECT_EQ(leida.Tabla(FuenteRecogida::Ref)->value(u"V_REF_3"_s).toString(), u"TR-0001"_s);
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioTralvo(); }));
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadTralvo, ::testing::ValuesIn(casosTralvo),
                         [](const ::testing::TestParamInfo<CasoTralvo>& info) { return std::string(info.param.name); });
