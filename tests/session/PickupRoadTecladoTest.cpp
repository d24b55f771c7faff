// A new pickup entered by Enter, as a clerk used to the shipment form walks it: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget.
// "+" in the empty code box starts the pickup; the customer by its code or its list (F3), the
// service type, the sender's postcode of two towns of one branch (Esc and Enter leave the town to
// the clerk, Down and Enter take the second), its street from the drop-down and its number; the
// recipient's town taken from its drop-down by Enter over the postcode the customer brought; Enter
// then leaves the recipient's block for the remarks, Tab for the parcels, Enter on to the weight
// and the amounts; a second and a third destination by "+", each starting at its own service type
// from where Enter goes into its address (the third's street by "[F3] Buscar dirección"); F12
// saves, and the pickup opened again by its code shows every value and destination; "Editar", a
// change and Esc drop the change, "Editar", a change and F12 keep it; "Marcar como realizada" saves
// the series of shipments by F12 on each, read back from the server; the pickup sheet is printed
// from its preview by Ctrl+P, on the suite's CUPS PDF printer where it runs (else, and for the
// customer's session, with no printer installed, into the PDF file named) and read back from its
// PDF; "+" on the loaded pickup starts another.
// It runs for a branch clerk and for the customer's own session, and over the bad inputs: an
// unknown customer code, letters in the weight, 2,000 characters of remarks, Esc halfway, F12
// twice and the server stopped during F12. Any message box the road does not expect, any English
// text shown and a decimal point on the sheet fail it.

#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioTeclado {
    Ninguno,
    ClientePorF3,       // the customer chosen in its list by F3, the arrows and Enter
    ClienteDesconocido, // a code of no customer is emptied; the clerk types a good one
    LetrasEnPeso,       // letters among the weight's digits: the edit keeps the number
    ObsLarga,           // 2,000 characters into the remarks: the field's 250 are kept
    EscAMitad,          // Esc after the sender: the cancel question answered No keeps everything
    F12DosVeces,        // a second F12 after the save stores nothing more
    ServidorParado,     // the server stopped during F12: the outcome unknown, F12 again stores it once
};

struct CasoTecladoRecogida {
    const char* name;
    bool cliente;        // the customer's own session; otherwise a branch clerk (DEMO) types 00003
    const char* primero; // the control the new pickup starts on
    DesvioTeclado desvio = DesvioTeclado::Ninguno;
    bool serie = false;  // marked done: its series of shipments saved and read back
};

// The required parcels and service type have their cases in the pickup's save road.
const CasoTecladoRecogida casosTecladoRecogida[] = {
    {"Agencia", false, "bebdCodCli", DesvioTeclado::Ninguno, true},
    {"SesionDeCliente", true, "bebdCodCliDep"},
    {"ClientePorF3", false, "bebdCodCli", DesvioTeclado::ClientePorF3, true},
    {"ClienteDesconocido", false, "bebdCodCli", DesvioTeclado::ClienteDesconocido},
    {"LetrasEnElPeso", false, "bebdCodCli", DesvioTeclado::LetrasEnPeso},
    {"ObservacionesDeDosMilCaracteres", false, "bebdCodCli", DesvioTeclado::ObsLarga},
    {"EscAMitad", false, "bebdCodCli", DesvioTeclado::EscAMitad},
    {"F12DosVeces", false, "bebdCodCli", DesvioTeclado::F12DosVeces},
    {"ServidorParadoDuranteF12", false, "bebdCodCli", DesvioTeclado::ServidorParado},
};

void PrintTo(const CasoTecladoRecogida& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupRoadTeclado : public CaminoSesion<CasoTecladoRecogida> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
};

} // namespace

TEST_P(PickupRoadTeclado, AClerkEntersAPickupByEnterAlone)
{
    const CasoTecladoRecogida& caso = GetParam();
    if (caso.desvio == DesvioTeclado::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    setDirectorioAplicacion(m_dir.path());
    if (caso.cliente)
        entraComoCliente(u"000001"_s, QString(), u"00001"_s);
    else
        entraPorTeclado();
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Recogidas"_s}));
    ASSERT_TRUE(road::waitFor([] { return FormularioRecogidasAbierto() && FormularioRecogidasAbierto()->isVisible(); }));
    TfRecogidas& f = *FormularioRecogidasAbierto();
    ASSERT_TRUE(road::activate(f));
    const RecogidaMostrada& r = f.Recogida();

    // "+" in the code box, as in the shipment form's, starts a new pickup.
    ASSERT_EQ(road::focusedName(), u"meCod"_s);
    road::key(Qt::Key_Plus);
    ASSERT_TRUE(road::waitFor([&r] { return r.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_EQ(road::focusedName(), QString::fromLatin1(caso.primero));
    if (!caso.cliente) {
        if (caso.desvio == DesvioTeclado::ClienteDesconocido) {
            road::typeOver(u"99999"_s);
            road::key(Qt::Key_Return);
            EXPECT_EQ(r.Valor(u"V_COD_CLI"_s), QString()) << "no such customer";
            ASSERT_TRUE(road::backUntil(u"bebdCodCli"_s, 5));
        }
        if (caso.desvio == DesvioTeclado::ClientePorF3) {
            EligeClientePorF3(u"00003"_s);
            ASSERT_TRUE(road::activate(f));
        } else {
            road::typeOver(u"00003"_s);
        }
        road::key(Qt::Key_Return);
        EXPECT_EQ(r.Valor(u"V_COD_CLI"_s), u"00003"_s);
    }
    ASSERT_TRUE(road::enterUntil(u"bebdCodTipoServ"_s, 10));
    road::typeOver(u"24"_s);
    road::key(Qt::Key_Return);

    // The sender: its name, a postcode of two towns of one branch, its street and number. With
    // the drop-down closed by Esc, Enter fills the branch and province and leaves the town to the
    // clerk; Down and Enter in the drop-down take its second town.
    ASSERT_TRUE(road::enterUntil(u"bebdNomOri"_s, 10)) << road::focusedName().toStdString();
    road::typeOver(u"Droguería Sanz"_s);
    ASSERT_TRUE(road::enterUntil(u"bebdCPOri"_s, 5)) << road::focusedName().toStdString();
    road::typeOver(u"28010"_s);
    road::key(Qt::Key_Escape);
    road::key(Qt::Key_Return);
    EXPECT_EQ(r.Valor(u"V_POB_ORI"_s), QString()) << "no town chosen for the clerk";
    EXPECT_EQ(r.Valor(u"V_COD_AGE_ORI"_s), u"000001"_s);
    EXPECT_EQ(r.Valor(u"V_COD_PRO_ORI"_s), u"28"_s);
    ASSERT_TRUE(road::backUntil(u"bebdCPOri"_s, 5));
    road::typeOver(u"28010"_s);
    road::key(Qt::Key_Down);
    road::key(Qt::Key_Return);
    EXPECT_EQ(r.Valor(u"V_POB_ORI"_s), u"Fuentelsol"_s);
    ASSERT_EQ(road::focusedName(), u"bebdDirOri"_s);
    road::type(u"Larg"_s);
    road::key(Qt::Key_Return);
    EXPECT_EQ(r.Valor(u"V_DIR_ORI"_s), u"Larga"_s);
    ASSERT_EQ(road::focusedName(), u"cdbeNumOri"_s);
    road::typeOver(u"12"_s);
    road::key(Qt::Key_Return);
    if (caso.desvio == DesvioTeclado::EscAMitad) {
        m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::No);
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the question";
        ASSERT_TRUE(r.Editando());
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(r.Valor(u"V_NOM_ORI"_s), u"Droguería Sanz"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbePisoOri"_s, 10)) << road::focusedName().toStdString();
    }

    // The recipient's town from its drop-down: "Fuen" highlights Fuentelsol, Enter takes it, with
    // its postcode, over the one the customer brought.
    ASSERT_TRUE(road::enterUntil(u"bebdPobDes"_s, 30)) << road::focusedName().toStdString();
    road::typeOver(u"Fuen"_s);
    road::key(Qt::Key_Return);
    EXPECT_EQ(r.Valor(u"V_POB_DES"_s), u"Fuentelsol"_s);
    EXPECT_EQ(r.Valor(u"V_CP_DES"_s), u"28010"_s);

    // Enter leaves the recipient's block for the remarks; Tab leaves the remarks (Enter is a new
    // line there) for the parcels, and Enter walks on through the weight.
    ASSERT_TRUE(road::enterUntil(u"mdbObs"_s, 30)) << road::focusedName().toStdString();
    const QString obs = caso.desvio == DesvioTeclado::ObsLarga ? QString(250, u'x') : u"Recoger en el muelle dos"_s;
    road::type(caso.desvio == DesvioTeclado::ObsLarga ? QString(2000, u'x') : obs);
    road::key(Qt::Key_Tab);
    ASSERT_EQ(road::focusedName(), u"cdbeBul"_s);
    road::typeOver(u"2"_s);
    road::key(Qt::Key_Return);
    road::typeOver(caso.desvio == DesvioTeclado::LetrasEnPeso ? u"3x,5kg"_s : u"3,5"_s);
    road::key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(r.Recogidas().value(u"F_PESO"_s).toDouble(), 3.5);
    EXPECT_EQ(road::focusedName(), u"cedbReembolso"_s) << "the amounts follow";

    // A second and a third destination by "+": the row starts at its own service type, Enter goes
    // on into its address.
    for (int destino = 2; destino <= 3; ++destino) {
        SCOPED_TRACE(destino);
        // Shift+Tab reaches the destinations' buttons from the amounts and from a row's parcels.
        ASSERT_TRUE(road::backUntil(u"bNuevoDestino"_s, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::waitFor([&r, destino] {
            const dataset::MemTable* d = r.Destinos();
            return d && d->recordCount() + (d->state() == dataset::MemTable::State::Insert ? 1 : 0) == destino - 1;
        }));
        EXPECT_EQ(f.findChild<QLabel*>(u"lbRecDestinos"_s)->text(), u"%1/%1"_s.arg(destino));
        EXPECT_EQ(road::focusedName(), u"bebdCodTipoServDestinos"_s);
        road::typeOver(u"24"_s);
        road::key(Qt::Key_Return);
        ASSERT_EQ(road::focusedName(), u"bebdNomDesDestinos"_s);
        road::typeOver(u"Papelería %1"_s.arg(destino));
        ASSERT_TRUE(road::enterUntil(u"bebdCPDesDestinos"_s, 5)) << road::focusedName().toStdString();
        road::typeOver(u"28010"_s);
        road::key(Qt::Key_Down);
        road::key(Qt::Key_Return);
        ASSERT_EQ(road::focusedName(), u"bebdDirDesDestinos"_s);
        if (destino == 2) {
            road::type(u"Larg"_s);
            road::key(Qt::Key_Return);
        } else {
            // "[F3] Buscar dirección": the town's streets containing the typed text, F12 takes one.
            road::type(u"arg"_s);
            auto lista = std::make_shared<QString>();
            road::onNextModal([lista](QWidget& ventana) {
                *lista = ventana.windowTitle();
                road::key(Qt::Key_F12);
            });
            road::key(Qt::Key_F3);
            EXPECT_EQ(*lista, u"Consulta de calles"_s);
            ASSERT_TRUE(road::activate(f));
            EXPECT_EQ(r.Destinos()->value(u"V_DIR"_s).toString(), u"Larga"_s);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeNumDesDestinos"_s, 5)) << road::focusedName().toStdString();
        }
        ASSERT_EQ(road::focusedName(), u"cdbeNumDesDestinos"_s);
        road::typeOver(QString::number(destino));
        // Enter leaves the row's address for the remarks, Tab for the row's parcels.
        ASSERT_TRUE(road::enterUntil(u"mdbObs"_s, 15)) << road::focusedName().toStdString();
        road::key(Qt::Key_Tab);
        ASSERT_EQ(road::focusedName(), u"cdbeBulDestinos"_s);
        road::typeOver(QString::number(destino));
        road::key(Qt::Key_Return);
    }

    s_server->clearCallLog();
    if (caso.desvio == DesvioTeclado::ServidorParado) {
        // The request left but no answer came: the clerk is told and what was typed stays.
        m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the lost answer is said";
        EXPECT_TRUE(r.Editando());
        ASSERT_TRUE(road::activate(f));
    }
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&r] { return !r.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString codigo = r.Clave();
    ASSERT_EQ(codigo.size(), 10);
    if (caso.desvio == DesvioTeclado::F12DosVeces)
        road::key(Qt::Key_F12);
    EXPECT_EQ(LlamadasAlServidor(*s_server, u"GrabaRecogida"_s), caso.desvio == DesvioTeclado::ServidorParado ? 2 : 1);
    CierraRecogidaPorEsc(f);

    TfRecogidas* otra = AbreRecogidaPorCodigo(w, codigo, m_watch);
    ASSERT_NE(otra, nullptr);
    const RecogidaMostrada& leida = otra->Recogida();
    const QList<std::pair<QString, QString>> esperados{
        {u"V_COD_CLI"_s, caso.cliente ? u"00001"_s : u"00003"_s}, {u"V_COD_TIPO_SERV"_s, u"24"_s}, {u"V_POB_DES"_s, u"Fuentelsol"_s},
        {u"V_CP_DES"_s, u"28010"_s}, {u"V_NOM_ORI"_s, u"Droguería Sanz"_s}, {u"V_POB_ORI"_s, u"Fuentelsol"_s},
        {u"V_DIR_ORI"_s, u"Larga"_s}, {u"V_NUM_ORI"_s, u"12"_s}, {u"I_BUL"_s, u"2"_s}, {u"V_OBS"_s, obs},
    };
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(leida.Valor(campo), valor) << campo.toStdString();
    EXPECT_DOUBLE_EQ(leida.Recogidas().value(u"F_PESO"_s).toDouble(), 3.5);
    const dataset::MemTable* destinos = leida.Destinos();
    ASSERT_TRUE(destinos && destinos->recordCount() == 2);
    for (int fila = 0; fila < 2; ++fila) {
        SCOPED_TRACE(fila);
        const QString n = QString::number(fila + 2);
        EXPECT_EQ(destinos->valueAt(fila, destinos->fieldIndex(u"V_NOM"_s)).toString(), u"Papelería "_s + n);
        EXPECT_EQ(destinos->valueAt(fila, destinos->fieldIndex(u"V_POB"_s)).toString(), u"Fuentelsol"_s);
        EXPECT_EQ(destinos->valueAt(fila, destinos->fieldIndex(u"V_DIR"_s)).toString(), u"Larga"_s);
        EXPECT_EQ(destinos->valueAt(fila, destinos->fieldIndex(u"V_NUM"_s)).toString(), n);
        EXPECT_EQ(destinos->valueAt(fila, destinos->fieldIndex(u"I_BUL"_s)).toString(), n);
        EXPECT_EQ(destinos->valueAt(fila, destinos->fieldIndex(u"V_COD_TIPO_SERV"_s)).toString(), u"24"_s);
    }

    // "Editar", a change, Esc answered Yes: the change is dropped; "Editar", a change, F12 keeps it.
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Editar)));
    ASSERT_TRUE(road::waitFor([&leida] { return leida.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeNumOri"_s, 30));
    road::typeOver(u"14"_s);
    road::key(Qt::Key_Return);
    m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << "the question";
    ASSERT_TRUE(road::waitFor([&leida] { return !leida.Editando(); }));
    EXPECT_EQ(leida.Valor(u"V_NUM_ORI"_s), u"12"_s);
    ASSERT_TRUE(road::activate(*otra));
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Editar)));
    ASSERT_TRUE(road::waitFor([&leida] { return leida.Editando(); }));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeNumOri"_s, 30));
    road::typeOver(u"14"_s);
    road::key(Qt::Key_Return);
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&leida] { return !leida.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(leida.Clave(), codigo);
    EXPECT_EQ(leida.Valor(u"V_NUM_ORI"_s), u"14"_s);

    if (caso.serie) {
        // "Marcar como realizada": the pickup's shipment and one for each destination, F12 on each.
        EXPECT_EQ(GrabaSerieEnvios(m_watch, *s_server, 3), 3) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*otra));
        const SerieAlmacenada serie = LeeSerieAlmacenada(*s_server, codigo);
        EXPECT_EQ(serie.envios, 3);
        EXPECT_EQ(serie.destinosConEnvio, 2);
        EXPECT_TRUE(serie.recogidaConEnvio);
        for (const QString& fila : {u"2/24/Papelería 2"_s, u"3/24/Papelería 3"_s})
            EXPECT_TRUE(serie.filas.contains(fila)) << fila.toStdString() << ": " << serie.filas.join(u';').toStdString();
    }

    // "Imprimir hoja de recogida": the sheet printed from its preview, read back in Spanish numbers.
    const std::optional<QString> hoja = imprimeDesdeVistaPrevia(m_dir.file(u"hoja.pdf"_s), caso.cliente, [] {
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Imprimir)));
    });
    if (hoja) {
        ASSERT_FALSE(hoja->isEmpty()) << "the sheet printed";
        testsupport::esperaEnTexto(*hoja, {codigo, u"Droguería Sanz"_s, u"CL Larga 14"_s, u"28010 Fuentelsol"_s, u"Bultos: 2"_s, u"Peso: 3,5"_s});
        EXPECT_FALSE(hoja->contains(QRegularExpression(u"\\d\\.\\d"_s))) << "no decimal point: " << hoja->toStdString();
    }
    ASSERT_TRUE(road::activate(*otra));

    // "+" on the loaded pickup's code starts another under a code of its own.
    ASSERT_TRUE(road::backUntil(u"meCod"_s, 60));
    road::key(Qt::Key_Plus);
    ASSERT_TRUE(road::waitFor([&leida] { return leida.Editando(); }));
    EXPECT_NE(otra->Cabecera().meCod->text(), codigo);
    otra->setCancelaConfirmado(true);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadTeclado, ::testing::ValuesIn(casosTecladoRecogida),
                         [](const ::testing::TestParamInfo<CasoTecladoRecogida>& info) { return std::string(info.param.name); });
