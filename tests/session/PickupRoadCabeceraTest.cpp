// The pickup's header as a branch clerk reads and enters it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget.
// A demo pickup opens from the main menu by its code and its header and service fields read back
// against the demo rows. The entering table starts editing by the pickup tab's "Editar" tool bar
// button (or "Nuevo", where the charge branch is typed) and types the customer (or takes it from
// its list by F3), another branch's customer, a changed charge branch, a department and a service
// type, and the bad inputs (an unknown customer code, "O'Brien", letters in an amount). Any
// message box the road does not expect and any English text shown fails it.

#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/CamposClienteRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ImageComboBox.h"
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

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// One step of the entering table: the field reached by Tab, the keys typed into it ("[F3]": its
// list opened by F3 and the customer of the step's first field taken by the arrows and Enter),
// the question the field asks (answered Yes; none when empty), then the pickup's fields it leaves.
struct PasoCabecera {
    const char* campo;
    const char* teclas;
    QString pregunta;
    QList<std::pair<QString, QString>> campos;
};

struct CasoCabecera {
    const char* name;
    QList<PasoCabecera> pasos; // empty: the header read back without editing
    bool nueva = false;        // entered on a new pickup ("Nuevo"): the charge branch is typed only there
};

const QString preguntaEnDestino = recogidas::CamposClienteRecogida::PreguntaCliente(false);

const QList<CasoCabecera> casosCabecera{
    {"Lectura", {}},
    {"ClientePorCodigo",
     {{"bebdCodCli", "00003", preguntaEnDestino, {{u"V_COD_CLI"_s, u"00003"_s}, {u"V_NOM_DES"_s, u"Talleres Hermanos Gil"_s}, {u"V_CP_DES"_s, u"28003"_s}}}}},
    {"ClientePorF3",
     {{"bebdCodCli", "[F3]", preguntaEnDestino, {{u"V_COD_CLI"_s, u"00004"_s}, {u"V_NOM_DES"_s, u"Avisos Completos S.L."_s}}}}},
    {"ClienteDeOtraAgencia",
     {{"bebdCodAgeCargo", "2", {}, {{u"V_COD_AGE_CARGO"_s, u"000002"_s}, {u"V_COD_CLI"_s, {}}, {u"V_NOM_DES"_s, {}}}},
      {"bebdCodCli", "00011", {}, {{u"V_COD_CLI"_s, u"00011"_s}, {u"V_NOM_DES"_s, u"Almacenes Norte S.A."_s}}}},
     true},
    {"AgenciaDeCargoCambiada",
     {{"bebdCodAgeCargo", "12", {}, {{u"V_COD_AGE_CARGO"_s, u"000012"_s}, {u"V_COD_CLI"_s, {}}, {u"V_COD_CLI_DEP"_s, {}}, {u"V_NOM_DES"_s, {}}}}},
     true},
    {"Departamento",
     {{"bebdCodCliDep", "DEP2", recogidas::CamposClienteRecogida::PreguntaDepartamento(false),
       {{u"V_COD_CLI_DEP"_s, u"DEP2"_s}, {u"V_NOM_DES"_s, u"Almacén"_s}}}}},
    {"TipoDeServicio",
     {{"bebdCodTipoServ", "INT", {}, {{u"V_COD_TIPO_SERV"_s, u"INT"_s}, {u"V_COD_SAL_RUTA"_s, u"I"_s}, {u"V_COD_PRO_DES"_s, {}}}},
      {"bebdCodPais", "PT", {}, {{u"V_COD_PAIS"_s, u"PT"_s}, {u"V_COD_AGE_DES"_s, u"000002"_s}}}}},
    {"CodigoDeClienteDesconocido", {{"bebdCodCli", "99999", preguntaEnDestino, {{u"V_COD_CLI"_s, {}}, {u"V_NOM_DES"_s, {}}}}}},
    {"OBrien", {{"bebdCodCli", "O'Brien", preguntaEnDestino, {{u"V_COD_CLI"_s, {}}}}}},
    {"LetrasEnUnImporte",
     {{"cedbBaseImp", "1x0", {}, {{u"F_BASE_IMP"_s, u"10"_s}}}, {"cedbImpuesto", "2.10", {}, {{u"F_PORTE_DEB"_s, u"12.1"_s}}}}},
};

void PrintTo(const CasoCabecera& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupRoadCabecera : public CaminoSesion<CasoCabecera> {
protected:
    // "Recogidas" from the main menu, the demo pickup's code typed and loaded by Enter.
    TfRecogidas* abre(TfMainClient& w, const QString& codigo) { return AbreRecogidaPorCodigo(w, codigo, m_watch); }
};

QString textoCabecera(const TfRecogidas& f, const QString& nombre)
{
    const auto* e = f.findChild<QLineEdit*>(nombre);
    return e ? e->text() : u"(sin control)"_s;
}

} // namespace

TEST_P(PickupRoadCabecera, AClerkReadsADemoPickupsHeaderAndEntersItsCustomerAndService)
{
    const CasoCabecera& caso = GetParam();
    TfMainClient* principal = arrancaPorTeclado();
    ASSERT_NE(principal, nullptr);
    TfMainClient& w = *principal;
    TfRecogidas* abierto = abre(w, u"801"_s);
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;

    // The header against the demo's pickup 0000000801 and its lookups.
    const QList<std::pair<QString, QString>> descripciones{
        {u"edCodAgeCargo"_s, u"Agencia de demostración"_s}, {u"edCodCli"_s, u"Cliente de demostración"_s},
        {u"edCodCliDep"_s, u"Departamento de demostración"_s}, {u"edCodTipoServ"_s, u"Entrega en 24 horas"_s},
        {u"edCodAgeOri"_s, u"Agencia de demostración"_s}, {u"edCodAgeDes"_s, u"Agencia de demostración"_s},
        {u"edCodPais"_s, u"España"_s}};
    for (const auto& [edit, esperado] : descripciones)
        EXPECT_EQ(textoCabecera(f, edit), esperado) << edit.toStdString();
    EXPECT_FALSE(f.findChild<QCheckBox*>(u"chbInterciudad"_s)->isChecked());
    EXPECT_TRUE(f.findChild<QLabel*>(u"lbCliAutRecASuCar"_s)->isHidden()) << "the own branch's customer";
    EXPECT_EQ(f.findChild<widgets::ImageComboBox*>(u"icbdbFranjaHoraria"_s)->value().toString(), u" "_s);

    if (!caso.pasos.isEmpty()) {
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(caso.nueva ? recogidas::PaginaRecogida::Nueva : recogidas::PaginaRecogida::Editar)));
        ASSERT_TRUE(road::waitFor([&f] { return f.Recogida().Editando(); }));
        for (const PasoCabecera& paso : caso.pasos) {
            SCOPED_TRACE(paso.campo);
            if (!paso.pregunta.isEmpty())
                m_watch.expect(paso.pregunta, QMessageBox::Yes);
            const QString campo = QString::fromLatin1(paso.campo);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, campo)) << road::focusedName().toStdString();
            if (qstrcmp(paso.teclas, "[F3]") == 0) {
                EligeClientePorF3(paso.campos.value(0).second);
                ASSERT_TRUE(road::activate(f));
            } else {
                road::typeOver(QString::fromUtf8(paso.teclas));
            }
            road::key(Qt::Key_Tab);
            EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
            for (const auto& [nombre, valor] : paso.campos)
                EXPECT_EQ(f.Recogida().Valor(nombre), valor) << nombre.toStdString();
        }
        // Nothing is saved: the entry is dropped.
        m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
    }
    ASSERT_TRUE(road::activate(f));
    // Esc while editing drops the entry and leaves the form browsing; Esc while browsing closes it.
    if (!caso.pasos.isEmpty()) {
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&f] { return !f.Recogida().Editando(); }));
        ASSERT_TRUE(road::activate(f));
    }
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadCabecera, ::testing::ValuesIn(casosCabecera),
                         [](const ::testing::TestParamInfo<CasoCabecera>& info) { return std::string(info.param.name); });
