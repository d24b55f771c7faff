// "Edición de cargos" from the shipment's and the pickup's charges tab, by keys alone: the real
// program against velda-server --demo --demo-lookups, offscreen. The demo's delivered shipment
// 000001/000001/0000001003 opens from "Envíos", pickup 0000000802 from "Recogidas"; Alt+C shows the
// tab, its "Nuevo" opens the window modal on the shipment or pickup with the proposed branches, the
// type and the units typed, F12 closes it accepted and the refreshed tab shows one more charge.
// "Editar" opens it on the tab's charge; Esc halfway stores nothing and leaves the tab as it was.
// A branch clerk has no charges tab. Any message box the road does not expect and any English text
// fails it.

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/PaginaCargos.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "settlements/charges/CargoMostrado.h"
#include "settlements/charges/TfCargos.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// The test turns this into one bool, which chooses the form to open, the charges table to read,
// the button names and the branch expected to bear the charge.
enum class OrigenPestanas { Envio, Recogida };
// Nuevo and Editar close the window with F12. EscAMitad fills it in as Nuevo does and then leaves
// by Esc. SinPestana never opens it, because the test returns once it has seen that the tab is
// hidden.
enum class PasoPestanas { Nuevo, Editar, EscAMitad, SinPestana };

struct CasoCargosPestanas {
    const char* name;
    OrigenPestanas origen;
    PasoPestanas paso;
    const char* usuario = "ADM01";
};

// Both origins run the same four steps. The rows without a tab name DEMO as their user, and the
// others take ADM01 from the default in the struct.
const CasoCargosPestanas casosCargosPestanas[] = {
    {"EnvioNuevo", OrigenPestanas::Envio, PasoPestanas::Nuevo},
    {"EnvioEditar", OrigenPestanas::Envio, PasoPestanas::Editar},
    {"EnvioEscAMitad", OrigenPestanas::Envio, PasoPestanas::EscAMitad},
    {"EnvioAgenciaSinPestana", OrigenPestanas::Envio, PasoPestanas::SinPestana, "DEMO"},
    {"RecogidaNuevo", OrigenPestanas::Recogida, PasoPestanas::Nuevo},
    {"RecogidaEditar", OrigenPestanas::Recogida, PasoPestanas::Editar},
    {"RecogidaEscAMitad", OrigenPestanas::Recogida, PasoPestanas::EscAMitad},
    {"RecogidaAgenciaSinPestana", OrigenPestanas::Recogida, PasoPestanas::SinPestana, "DEMO"},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. A failure then shows the case's name instead of its raw bytes.
void PrintTo(const CasoCargosPestanas& caso, std::ostream* os)
{
    *os << caso.name;
}

// The delivered shipment: charged and sent by 000001, delivered by 000002.
const QString envioCargosPestanas = u"0000010000010000001003"_s;
// The test types only "802" to open the pickup, and the form has to answer with this ten-digit
// key.
const QString recogidaCargosPestanas = u"0000000802"_s;
// Typed only when editing; the save must then carry it whole in vObs, after the log's "String:"
// prefix.
const QString obsCargosPestanas = u"Revisado por el administrador"_s;

// The window is looked up again on each call, so no pointer to a closed form is kept. The result
// is null when no such window is registered.
TfEnvios* envioCargosPestanasAbierto()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

// Without a length fromUtf16 reads up to the terminating zero, so n must be a null-terminated
// string.
QString nombreCargosPestanas(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// What the modal charge window showed and how it ended.
struct VistoCargosPestanas {
    bool abierta = false;
    // The starting mode is one that no case expects, so a mode that was never read cannot pass for
    // insertion or editing.
    TModoAperturaCargos modo = TModoAperturaCargos::moacConsulta;
    QString codigo, envio, recogida, ageCarga, ageSop, tipo;
    // -1 is neither Rejected (0) nor Accepted (1), so a window that never finished fails either
    // expectation. The number is shared because the handler of the finished signal keeps its own
    // hold on it.
    std::shared_ptr<int> resultado = std::make_shared<int>(-1);
};

// The cases share one demo server, so a charge stored by one case is still there for the next.
// That is why the test compares rows and calls with what it counted beforehand and not with fixed
// totals.
class CargosPestanasRoad : public CaminoSesion<CasoCargosPestanas> {
protected:
    // TearDown calls this before it closes the main window, while a shipment form may still be
    // open. Pickup forms are closed at the end of the test itself.
    void antesDeTerminar() override
    {
        if (TfEnvios* f = envioCargosPestanasAbierto())
            f->setCancelaConfirmado(true);
    }

    // The shipment by its key from "Envíos"; null when it never loads.
    TfEnvios* abreEnvioCargosPestanas(TfMainClient& w)
    {
        if (!road::activate(w) || !testsupport::abreMenuPrincipal(u"Envíos"_s) || !testsupport::eligeEnMenu({u"Envíos"_s}))
            return nullptr;
        if (!road::waitFor([] { return envioCargosPestanasAbierto() && envioCargosPestanasAbierto()->isVisible(); }))
            return nullptr;
        TfEnvios& f = *envioCargosPestanasAbierto();
        road::activate(f);
        EXPECT_EQ(road::focusedName(), u"meCodAgeCargo"_s);
        road::type(u"000001"_s);
        // No Tab is sent between the parts of the key, so the focus tells which field comes next.
        // Typing the origin branch without this check could put 000001 into the field meant for
        // the number.
        if (road::focusedName() == u"meCodAgeOri")
            road::type(u"000001"_s);
        road::type(u"0000001003"_s);
        road::key(Qt::Key_Return);
        const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
        // The row is checked before its value is read, and the number is compared so that a row of
        // another shipment does not end the wait.
        if (!road::waitFor([&envios] { return TablaConFila(envios) && envios.value(u"V_ALBARAN"_s) == u"0000001003"_s; }))
            return nullptr;
        return &f;
    }

    // Tab to the control and type over what it holds.
    static void escribeCargosPestanas(const QString& control, const QString& texto)
    {
        // A failed ASSERT leaves only this function, not its caller. Whoever calls it has to look
        // at HasFatalFailure before sending more keys.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, control, 40)) << road::focusedName().toStdString();
        if (auto* l = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            l->selectAll();
        road::type(texto);
    }

    // The step the modal charge window runs once shown: what it shows read first, then the keys of
    // the case.
    void enCargosPestanas(VistoCargosPestanas& visto, PasoPestanas paso, const QString& unidades)
    {
        // The handler has to be in place before the button is pressed, because the modal window
        // holds up the press until it closes. It fills visto by reference, so that object must
        // outlive the press; the step and the units are copied.
        road::onNextModal([this, &visto, paso, unidades](QWidget& ventana) {
            auto* f = qobject_cast<TfCargos*>(&ventana);
            if (!f) {
                ADD_FAILURE() << "not the charge window: " << ventana.metaObject()->className();
                // A wrong window is closed as well as reported, since left open it would hold up
                // the road.
                ventana.close();
                return;
            }
            visto.abierta = true;
            QObject::connect(f, &QDialog::finished, f, [r = visto.resultado](int resultado) { *r = resultado; });
            EXPECT_EQ(f->windowTitle(), u"Edición de cargos"_s);
            const CargoMostrado& c = f->Cargo();
            // These values are read before any key is sent, so they are what the window proposed
            // and not what the case typed.
            visto.modo = c.Modo();
            visto.codigo = c.Valor(u"V_COD"_s);
            visto.envio = c.Valor(u"V_COD_ENVIO"_s);
            visto.recogida = c.Valor(u"V_COD_REC"_s).trimmed();
            visto.ageCarga = c.Valor(u"V_COD_AGE_CARGA"_s);
            visto.ageSop = c.Valor(u"V_COD_AGE_SOP"_s);
            // A stuck step leaves no window open over the road.
            const auto cierra = [f] {
                if (HasFatalFailure())
                    f->done(QDialog::Rejected);
                return HasFatalFailure();
            };
            // Once stored only the prices and the remarks change.
            if (paso == PasoPestanas::Editar) {
                // The units are left alone here, so the edited charge must still be saved with the
                // 1 it was entered with.
                escribeCargosPestanas(u"meObs"_s, obsCargosPestanas);
                if (cierra())
                    return;
            } else {
                escribeCargosPestanas(u"bedTipoCargo"_s, u"RET"_s);
                if (cierra())
                    return;
                escribeCargosPestanas(u"cedUnidades"_s, unidades);
                if (cierra())
                    return;
            }
            // This takes the focus off the last field typed, so that a value handed over on
            // leaving the field is in the record before it is read and the closing key is sent.
            road::key(Qt::Key_Tab);
            // Read after the typing, unlike the values above. An edited charge shows RET too,
            // because it was entered with that type.
            visto.tipo = f->Cargo().Valor(u"V_COD_TIPO_CAR"_s);
            // The answer is registered first because the question appears while Esc is being
            // handled.
            if (paso == PasoPestanas::EscAMitad)
                m_watch.expect(u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, QMessageBox::Yes);
            road::key(paso == PasoPestanas::EscAMitad ? Qt::Key_Escape : Qt::Key_F12);
        });
    }
};

} // namespace

// The road opens the form, checks the tab, notes its rows and the saves logged so far, runs the
// charge window and compares. An Esc must leave both counts as they were, while an accepted window
// adds exactly one save.
TEST_P(CargosPestanasRoad, AChargeEnteredFromTheShipmentsAndThePickupsTabShowsInIt)
{
    const CasoCargosPestanas& caso = GetParam();
    const bool envio = caso.origen == OrigenPestanas::Envio;
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);

    // The form, its charges tab and its table.
    TfEnvios* formEnvio = nullptr;
    TfRecogidas* formRecogida = nullptr;
    QWidget* pestana = nullptr;
    QTabWidget* pestanas = nullptr;
    if (envio) {
        formEnvio = abreEnvioCargosPestanas(*w);
        ASSERT_NE(formEnvio, nullptr) << m_watch.problems().join(u'\n').toStdString();
        pestana = &formEnvio->Cargos();
        pestanas = &formEnvio->Pestanas();
    } else {
        formRecogida = AbreRecogidaPorCodigo(*w, u"802"_s, m_watch);
        ASSERT_NE(formRecogida, nullptr);
        ASSERT_EQ(formRecogida->Recogida().Clave(), recogidaCargosPestanas);
        pestana = &formRecogida->Cargos();
        pestanas = &formRecogida->Pestanas();
    }
    // The reference follows the table through its refresh, so whatever is needed from before the
    // window opens is copied out first.
    const dataset::MemTable& cargos = envio ? fcdmMantenimientos->tbCargosEnvio : fcdmMantenimientos->tbCargosRec;
    const bool visible = caso.paso != PasoPestanas::SinPestana;
    // A page that is not in the tab widget has index -1, which isTabVisible answers with false, so
    // it counts as hidden too.
    EXPECT_EQ(pestanas->isTabVisible(pestanas->indexOf(pestana)), visible) << "only the advanced administrator has the tab";
    if (!visible) {
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    road::key(Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(pestanas->currentWidget(), pestana);
    // The rows must have arrived before they are counted, or a late load would look like a charge
    // added by the case.
    ASSERT_TRUE(road::waitFor([&cargos] { return cargos.isActive() && !cargos.isEmpty(); })) << "the demo's charges";
    const QString nuevo = nombreCargosPestanas(envio ? envios::PaginaCargos::Nuevo : recogidas::PaginaCargos::Nuevo);
    const QString editar = nombreCargosPestanas(envio ? envios::PaginaCargos::Editar : recogidas::PaginaCargos::Editar);
    s_server->clearCallLog();

    // "Editar" works on a charge the case enters first.
    QStringList codigosAntes;
    // valueAt reads by row number, while value further down reads the current row, the one the
    // arrow keys move.
    for (int i = 0; i < cargos.recordCount(); ++i)
        codigosAntes << cargos.valueAt(i, cargos.fieldIndex(u"V_COD"_s)).toString();
    if (caso.paso == PasoPestanas::Editar) {
        VistoCargosPestanas previo;
        // The first charge gets 1 unit and the main step types 2, so the quantity saved later
        // tells an edit from a new charge.
        enCargosPestanas(previo, PasoPestanas::Nuevo, u"1"_s);
        ASSERT_TRUE(road::pressToolButton(nuevo)) << road::focusedName().toStdString();
        ASSERT_EQ(*previo.resultado, QDialog::Accepted) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*pestana->window()));
    }
    // Counted after the preliminary charge. With three rows at the start, Nuevo counts 3 and must
    // end with 4, while Editar counts 4 and must stay at 4.
    const int filas = cargos.recordCount();
    QStringList codigos;
    for (int i = 0; i < filas; ++i)
        codigos << cargos.valueAt(i, cargos.fieldIndex(u"V_COD"_s)).toString();
    // Editar has already saved once here, so its count goes from 1 to 2. Nuevo goes from 0 to 1,
    // and Esc stays at 0.
    const int llamadas = testsupport::procedureCalls(*s_server, u"PA_GRABA_CARGO"_s).size();

    // The charge to edit: the one entered above, reached by the arrows in the tab's grid.
    QString editado;
    if (caso.paso == PasoPestanas::Editar) {
        // The charge just entered is the one whose code was not in the tab before.
        for (int i = 0; i < filas && editado.isEmpty(); ++i)
            if (!codigosAntes.contains(cargos.valueAt(i, cargos.fieldIndex(u"V_COD"_s)).toString()))
                editado = cargos.valueAt(i, cargos.fieldIndex(u"V_COD"_s)).toString();
        ASSERT_FALSE(editado.isEmpty()) << "the charge entered first is in the tab";
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvCargos"_s, 40)) << road::focusedName().toStdString();
        // Down is tried first and then Up, so the starting row does not matter. Once the charge is
        // current neither loop sends another key.
        for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up})
            for (int i = 0; i < 40 && cargos.value(u"V_COD"_s).toString() != editado; ++i)
                road::key(tecla);
        ASSERT_EQ(cargos.value(u"V_COD"_s).toString(), editado);
    }
    VistoCargosPestanas visto;
    enCargosPestanas(visto, caso.paso, u"2"_s);
    ASSERT_TRUE(road::pressToolButton(caso.paso == PasoPestanas::Editar ? editar : nuevo)) << road::focusedName().toStdString();
    ASSERT_TRUE(visto.abierta) << m_watch.problems().join(u'\n').toStdString();
    // After closing, the window may be gone from the registry or merely hidden, and both count as
    // closed.
    EXPECT_FALSE(RegistroVentanas::global().instancia(u"TfCargos"_s) && RegistroVentanas::global().instancia(u"TfCargos"_s)->isVisible())
        << "the window closed";
    ASSERT_TRUE(road::activate(*pestana->window()));

    // Opened on the shipment or the pickup, with the branches the relation proposes.
    if (envio)
        EXPECT_EQ(visto.envio, envioCargosPestanas);
    else
        EXPECT_EQ(visto.recogida, recogidaCargosPestanas);
    if (caso.paso == PasoPestanas::Editar) {
        EXPECT_EQ(visto.modo, TModoAperturaCargos::moacEdicion);
        EXPECT_EQ(visto.codigo, editado) << "the tab's charge";
    } else {
        // EscAMitad is checked here too, since it also starts from a new charge. The proposed
        // branches are compared only for new charges.
        EXPECT_EQ(visto.modo, TModoAperturaCargos::moacInsercion);
        EXPECT_TRUE(visto.codigo.isEmpty());
        EXPECT_EQ(visto.ageCarga, u"000001"_s) << "the central branch charges";
        EXPECT_EQ(visto.ageSop, envio ? u"000002"_s : formRecogida->Recogida().Valor(u"V_COD_AGE_ORI"_s))
            << "the shipment's destination, the pickup's origin bears it";
    }
    EXPECT_EQ(visto.tipo, u"RET"_s);

    const auto grabaciones = testsupport::procedureCalls(*s_server, u"PA_GRABA_CARGO"_s);
    // The table must be open and at rest again before its rows are counted, also after an Esc.
    ASSERT_TRUE(road::waitFor([&cargos] { return cargos.isActive() && cargos.state() == dataset::MemTable::State::Browse; }));
    if (caso.paso == PasoPestanas::EscAMitad) {
        EXPECT_EQ(*visto.resultado, QDialog::Rejected);
        EXPECT_EQ(grabaciones.size(), llamadas) << "nothing stored";
        EXPECT_EQ(cargos.recordCount(), filas) << "the tab unchanged";
    } else {
        EXPECT_EQ(*visto.resultado, QDialog::Accepted) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_EQ(grabaciones.size(), llamadas + 1);
        const bool edicion = caso.paso == PasoPestanas::Editar;
        EXPECT_EQ(grabaciones.last().value(u"fUnidades"_s), edicion ? u"Double:1"_s : u"Double:2"_s);
        if (edicion) {
            EXPECT_EQ(grabaciones.last().value(u"vCod"_s), u"String:"_s + editado);
            EXPECT_EQ(grabaciones.last().value(u"vObs"_s), u"String:"_s + obsCargosPestanas);
        }
        // The refreshed tab: the new charge one more row, the edited one in its place.
        ASSERT_TRUE(road::waitFor([&] { return cargos.recordCount() == filas + (caso.paso == PasoPestanas::Nuevo ? 1 : 0); }))
            << cargos.recordCount();
        // This stays at -1 when no row matches, and the assertion after the loop stops the test
        // before a negative row is read.
        int nueva = -1;
        for (int i = 0; i < cargos.recordCount(); ++i) {
            const QString codigo = cargos.valueAt(i, cargos.fieldIndex(u"V_COD"_s)).toString();
            if (caso.paso == PasoPestanas::Editar ? codigo == editado : !codigos.contains(codigo))
                nueva = i;
        }
        ASSERT_GE(nueva, 0) << "the charge in the tab";
        EXPECT_EQ(cargos.valueAt(nueva, cargos.fieldIndex(u"V_COD"_s)).toString().size(), 10) << "the code the server gave";
        EXPECT_EQ(cargos.valueAt(nueva, cargos.fieldIndex(u"V_COD_TIPO_CAR"_s)).toString(), u"RET"_s);
        EXPECT_EQ(cargos.valueAt(nueva, cargos.fieldIndex(u"F_UNIDADES"_s)).toDouble(), edicion ? 1.0 : 2.0);
    }
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    // Only pickup cases have this pointer set. The second Esc is sent only while the form still
    // exists, so it cannot land on another window.
    if (formRecogida)
        CierraRecogidaPorEsc(*formRecogida, [](const QPointer<TfRecogidas>& vivo) {
            for (int i = 0; i < 2 && vivo; ++i)
                road::key(Qt::Key_Escape);
        });
}

// The case's name replaces the index in the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, CargosPestanasRoad, ::testing::ValuesIn(casosCargosPestanas),
                         [](const ::testing::TestParamInfo<CasoCargosPestanas>& info) { return std::string(info.param.name); });
