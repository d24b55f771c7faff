// The pickup's addresses on the road of the day's pickups, by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen. A branch clerk opens "Recogidas" from the
// main menu, loads a demo pickup by its code and reads its origin, destination and destinations
// row against the demo rows. The entering table types postcodes, towns, streets and usual
// addresses into a pickup being edited, started by the form's "Editar". Any message box the road
// does not expect and any English text shown fails it. A DemoScreenshots case draws the form with a pickup being entered.

#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appDirecciones.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/DireccionesRecogida.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

// Named: the unity build joins this file's helpers with the other road tests'.
namespace caminodirecciones {

TfRecogidas* recogidaAbierta()
{
    return qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(u"TfRecogidas"_s));
}

QString texto(const TfRecogidas& f, const QString& nombre)
{
    const auto* e = f.findChild<QLineEdit*>(nombre);
    return e ? e->text() : u"<sin control>"_s;
}

// The road's way in: the program, the login as DEMO by keys, "Recogidas" from the main menu and
// a pickup loaded by its code and Enter.
template <class Caso>
class CaminoDirecciones : public CaminoSesion<Caso> {
protected:
    TfRecogidas* abreRecogida(const QString& codigo)
    {
        this->entraPorTeclado();
        Arranca();
        if (!fMainClient)
            return nullptr;
        TfMainClient& w = *fMainClient;
        if (!road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000) || !road::activate(w))
            return nullptr;
        if (!testsupport::abreMenuPrincipal(u"Recogidas"_s) || !testsupport::eligeEnMenu({u"Recogidas"_s}))
            return nullptr;
        if (!road::waitFor([] { return recogidaAbierta() && recogidaAbierta()->isVisible(); }) || !road::activate(*recogidaAbierta()))
            return nullptr;
        TfRecogidas& f = *recogidaAbierta();
        if (road::focusedName() != u"meCod")
            return nullptr;
        road::type(codigo);
        road::key(Qt::Key_Return);
        return road::waitFor([&f] { return f.Recogida().Cargado(); }) ? &f : nullptr;
    }
};

// A demo pickup and what its address sides show.
struct LecturaDirecciones {
    const char* name;
    const char* codigo;
    QList<std::pair<const char*, const char*>> textos; // edit, text
};

void PrintTo(const LecturaDirecciones& c, std::ostream* os)
{
    *os << c.name;
}

const LecturaDirecciones lecturas[] = {
    {"PendienteDeValidar",
     "801",
     {{"bebdNomOri", "Cliente de demostración"},
      {"bebdCPOri", "28001"},
      {"bebdPobOri", "Valdemora"},
      {"bebdDirOri", "Calle de la Industria"},
      {"cdbeNumOri", "14"},
      {"bebdCodAgeOri", "000001"},
      {"edKmsCanOri", "6"},
      {"bebdNomDes", "Distribuciones Sur"},
      {"bebdCPDes", "28001"},
      {"bebdPobDes", "Valdemora"},
      {"bebdDirDes", "Calle Mayor"},
      {"bebdCodAgeDes", "000001"}}},
    // The first of its three destinations is the current row.
    {"TresDestinos",
     "805",
     {{"bebdNomOri", "Cliente de demostración"},
      {"edKmsCanOri", "6"},
      {"bebdNomDesDestinos", "Talleres Norte"},
      {"bebdCPDesDestinos", "28002"},
      {"bebdPobDesDestinos", "Valdemora"},
      {"bebdDirDesDestinos", "Avenida del Puerto"}}},
    {"OrigenEnSanBenito",
     "806",
     {{"bebdNomOri", "Talleres Hermanos Gil"}, {"bebdCPOri", "28003"}, {"bebdPobOri", "San Benito"}, {"cdbeNumOri", "45"}}},
};

class PickupRoadDirecciones : public CaminoDirecciones<LecturaDirecciones> {};

// The entering table: what is typed where in a pickup being edited, and what the row then holds.
struct Entrada {
    const char* name;
    const char* edit;                                   // reached by Tab from the first field
    QList<std::pair<Qt::Key, const char*>> teclas;      // a key, or Key_unknown and a text typed
    const char* dialogo;                                // the modal window the keys open, if any
    QList<std::pair<Qt::Key, const char*>> enDialogo;   // typed in it
    QList<std::pair<const char*, const char*>> campos;  // the pickup row's fields afterwards
    const char* foco;                                   // focused at the end; null unchecked
};

void PrintTo(const Entrada& c, std::ostream* os)
{
    *os << c.name;
}

constexpr Qt::Key Texto = Qt::Key_unknown;
const std::string dosMil(2000, 'N');

const Entrada entradas[] = {
    // A postcode's drop-down row (the second of its two towns), then a street of that town from
    // the street drop-down.
    {"CodigoPostalPoblacionYCalleDelOrigen", "bebdCPOri",
     {{Texto, "28010"}, {Qt::Key_Down, nullptr}, {Qt::Key_Return, nullptr}, {Texto, "Larg"}, {Qt::Key_Return, nullptr}}, nullptr, {},
     {{"V_CP_ORI", "28010"}, {"V_POB_ORI", "Fuentelsol"}, {"V_COD_PRO_ORI", "28"}, {"V_COD_AGE_ORI", "000001"}, {"V_DIR_ORI", "Larga"}, {"V_TIPO_VIA_ORI", "CL"}},
     "cdbeNumOri"},
    {"CodigoPostalPoblacionYCalleDelDestino", "bebdCPDes",
     {{Texto, "28010"}, {Qt::Key_Down, nullptr}, {Qt::Key_Return, nullptr}, {Texto, "Larg"}, {Qt::Key_Return, nullptr}}, nullptr, {},
     {{"V_CP_DES", "28010"}, {"V_POB_DES", "Fuentelsol"}, {"V_COD_PRO_DES", "28"}, {"V_COD_AGE_DES", "000001"}, {"V_DIR_DES", "Larga"}},
     "cdbeNumDes"},
    // The postcode emptied, then a town searched by its name.
    {"PoblacionPorNombre", "bebdCPDes",
     {{Qt::Key_Delete, nullptr}, {Qt::Key_Tab, nullptr}, {Texto, "L'Hospitalet"}, {Qt::Key_Escape, nullptr}, {Qt::Key_Return, nullptr}},
     nullptr, {},
     {{"V_POB_DES", "L'Hospitalet"}, {"V_CP_DES", "08901"}, {"V_COD_AGE_DES", "000002"}}, nullptr},
    // F3 on the sender: "Cargar dirección habitual" by code; the address forces its branch.
    {"DireccionHabitualPorF3", "bebdNomOri", {{Qt::Key_F3, nullptr}}, "fCargaCliDirHab", {{Texto, "ALMFUENTE"}, {Qt::Key_F12, nullptr}},
     {{"V_COD_AGE_ORI", "000002"}}, nullptr},
    // F4 on the recipient keeps it as a usual address of the customer.
    {"DireccionHabitualGuardadaPorF4", "bebdNomDes", {{Qt::Key_F4, nullptr}}, "fGrabaCliDirHab", {{Texto, "RUTAREC"}, {Qt::Key_F12, nullptr}},
     {}, nullptr},
    // Bad inputs: nothing is written and no message shows.
    {"CodigoPostalDesconocido", "bebdCPDes", {{Texto, "99999"}, {Qt::Key_Return, nullptr}}, nullptr, {}, {{"V_CP_DES", "99999"}},
     nullptr},
    // A quote in the name, taken from the drop-down (three letters: none starts so) or searched
    // directly (two): no usual address matches, the list of the customer's opens and Esc leaves
    // the name as typed.
    {"NombreConComilla", "bebdNomDes", {{Texto, "O'B"}, {Qt::Key_Return, nullptr}}, nullptr, {}, {{"V_NOM_DES", "O'B"}}, nullptr},
    {"NombreCortoConComilla", "bebdNomDes", {{Texto, "O'"}, {Qt::Key_Return, nullptr}}, "fManConsCliDirHab", {{Qt::Key_Escape, nullptr}},
     {{"V_NOM_DES", "O'"}}, nullptr},
    {"NombreDeDosMilCaracteres", "bebdNomOri", {{Texto, dosMil.c_str()}, {Qt::Key_Tab, nullptr}}, nullptr, {}, {}, nullptr},
};

class PickupRoadDireccionesEntrada : public CaminoDirecciones<Entrada> {
protected:
    void antesDeTerminar() override
    {
        if (TfRecogidas* f = recogidaAbierta())
            for (dataset::MemTable* t : f->Recogida().TablasEntrada())
                if (t->isActive())
                    t->cancel();
    }
};

void pulsaTeclas(const QList<std::pair<Qt::Key, const char*>>& teclas)
{
    for (const auto& [tecla, escrito] : teclas) {
        if (tecla == Texto)
            road::type(QString::fromUtf8(escrito));
        else
            road::key(tecla);
    }
}

} // namespace caminodirecciones

using caminodirecciones::PickupRoadDirecciones;
using caminodirecciones::PickupRoadDireccionesEntrada;

TEST_P(PickupRoadDirecciones, AClerkReadsADemoPickupsAddressSides)
{
    const caminodirecciones::LecturaDirecciones& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    TfRecogidas* f = abreRecogida(QString::fromLatin1(caso.codigo));
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    for (const auto& [edit, esperado] : caso.textos)
        EXPECT_EQ(caminodirecciones::texto(*f, QString::fromLatin1(edit)), QString::fromUtf8(esperado)) << edit;
    // The branches' names beside their codes.
    for (const QString& nombre : {u"edCodAgeOri"_s, u"edCodAgeDes"_s})
        EXPECT_FALSE(caminodirecciones::texto(*f, nombre).isEmpty()) << nombre.toStdString();
    EXPECT_EQ(f->Recogida().Valor(u"V_COD_PRO_ORI"_s), u"28"_s);
    m_watch.check();
    ASSERT_TRUE(road::activate(*f));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !caminodirecciones::recogidaAbierta(); }));
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadDirecciones, ::testing::ValuesIn(caminodirecciones::lecturas),
                         [](const ::testing::TestParamInfo<caminodirecciones::LecturaDirecciones>& info) { return std::string(info.param.name); });

TEST_P(PickupRoadDireccionesEntrada, AClerkTypesTheAddressesOfAPickupBeingEdited)
{
    const caminodirecciones::Entrada& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    TfRecogidas* f = abreRecogida(u"801"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Editar)));
    ASSERT_TRUE(road::waitFor([f] { return f->Recogida().Editando(); }));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromLatin1(caso.edit))) << caso.edit;
    if (caso.dialogo) {
        const QString dialogo = QString::fromLatin1(caso.dialogo);
        auto visto = std::make_shared<QString>();
        const auto enDialogo = caso.enDialogo;
        road::onNextModal([visto, enDialogo](QWidget& ventana) {
            *visto = ventana.objectName();
            caminodirecciones::pulsaTeclas(enDialogo);
        });
        caminodirecciones::pulsaTeclas(caso.teclas);
        EXPECT_TRUE(road::waitFor([visto, dialogo] { return *visto == dialogo; })) << visto->toStdString();
    } else {
        caminodirecciones::pulsaTeclas(caso.teclas);
    }
    for (const auto& [campo, valor] : caso.campos)
        EXPECT_EQ(f->Recogida().Valor(QString::fromLatin1(campo)), QString::fromUtf8(valor)) << campo;
    if (caso.foco) {
        EXPECT_EQ(road::focusedName(), QString::fromLatin1(caso.foco));
    }
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadDireccionesEntrada, ::testing::ValuesIn(caminodirecciones::entradas),
                         [](const ::testing::TestParamInfo<caminodirecciones::Entrada>& info) { return std::string(info.param.name); });
