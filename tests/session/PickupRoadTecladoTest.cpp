// A new pickup entered by Enter, as a clerk used to the shipment form walks it: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget.
// "+" in the empty code box starts the pickup; the customer's code, the service type, the sender's
// postcode of two towns (Esc and Enter leave the town to the clerk, Down and Enter take the second),
// its street from the drop-down and its number; the recipient's town taken from its drop-down by
// Enter over the postcode the customer brought; Enter then leaves the recipient's block for the
// remarks, Tab for the parcels, Enter on to the weight and the amounts; F12 saves, and the pickup
// opened again by its code shows every value; "+" on the loaded pickup starts another. It runs for
// a branch clerk and for the customer's own session. Any message box the road does not expect and
// any English text shown fails it.

#include "pickups/form/CabeceraRecogida.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoTecladoRecogida {
    const char* name;
    bool cliente;         // the customer's own session; otherwise a branch clerk (DEMO) types 00003
    const char* primero;  // the control the new pickup starts on
};

const CasoTecladoRecogida casosTecladoRecogida[] = {
    {"Agencia", false, "bebdCodCli"},
    {"SesionDeCliente", true, "bebdCodCliDep"},
};

void PrintTo(const CasoTecladoRecogida& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupRoadTeclado : public CaminoSesion<CasoTecladoRecogida> {};

} // namespace

TEST_P(PickupRoadTeclado, AClerkEntersAPickupByEnterAlone)
{
    const CasoTecladoRecogida& caso = GetParam();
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
        road::typeOver(u"00003"_s);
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
    road::type(u"Recoger en el muelle dos"_s);
    road::key(Qt::Key_Tab);
    ASSERT_EQ(road::focusedName(), u"cdbeBul"_s);
    road::typeOver(u"2"_s);
    road::key(Qt::Key_Return);
    road::typeOver(u"3,5"_s);
    road::key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(r.Recogidas().value(u"F_PESO"_s).toDouble(), 3.5);
    EXPECT_EQ(road::focusedName(), u"cedbReembolso"_s) << "the amounts follow";

    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&r] { return !r.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString codigo = r.Clave();
    ASSERT_EQ(codigo.size(), 10);
    CierraRecogidaPorEsc(f);

    TfRecogidas* otra = AbreRecogidaPorCodigo(w, codigo, m_watch);
    ASSERT_NE(otra, nullptr);
    const RecogidaMostrada& leida = otra->Recogida();
    const QList<std::pair<QString, QString>> esperados{
        {u"V_COD_CLI"_s, caso.cliente ? u"00001"_s : u"00003"_s}, {u"V_COD_TIPO_SERV"_s, u"24"_s}, {u"V_POB_DES"_s, u"Fuentelsol"_s},
        {u"V_CP_DES"_s, u"28010"_s}, {u"V_NOM_ORI"_s, u"Droguería Sanz"_s}, {u"V_POB_ORI"_s, u"Fuentelsol"_s},
        {u"V_DIR_ORI"_s, u"Larga"_s}, {u"V_NUM_ORI"_s, u"12"_s}, {u"I_BUL"_s, u"2"_s}, {u"V_OBS"_s, u"Recoger en el muelle dos"_s},
    };
    for (const auto& [campo, valor] : esperados)
        EXPECT_EQ(leida.Valor(campo), valor) << campo.toStdString();
    EXPECT_DOUBLE_EQ(leida.Recogidas().value(u"F_PESO"_s).toDouble(), 3.5);

    // "+" on the loaded pickup's code starts another under a code of its own.
    ASSERT_EQ(road::focusedName(), u"meCod"_s);
    road::key(Qt::Key_Plus);
    ASSERT_TRUE(road::waitFor([&leida] { return leida.Editando(); }));
    EXPECT_NE(otra->Cabecera().meCod->text(), codigo);
    otra->setCancelaConfirmado(true);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadTeclado, ::testing::ValuesIn(casosTecladoRecogida),
                         [](const ::testing::TestParamInfo<CasoTecladoRecogida>& info) { return std::string(info.param.name); });
