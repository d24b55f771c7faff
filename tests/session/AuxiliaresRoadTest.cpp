// "Mantenimiento de auxiliares" as a clerk keeps a shipment's collection by keyboard alone: the
// real program against velda-server --demo --demo-lookups, offscreen, every step a key sent to the
// focused widget. From the shipment form ("Envíos", the key typed, "Ir al mantenimiento de
// auxiliares") the window opens on 0000000986's cash on delivery, deposited, validated and paid
// today: a validation date without its deposit, letters typed into a date, Esc halfway and a save
// with the server stopped (the save says it may not
// have been stored, keeps the edit and stores once when sent again) are the bad inputs; then the deposit date is changed, saved and read
// again once reopened, and the dates cleared delete the row. "Imprimir Talón" opens the cheque
// window prefilled, whose cheque typed over is printed and read back from its PDF. From "Auxiliares" > "Informe", "Ir a dato auxiliar" opens the current row's
// collection modal. Any message box the road does not expect and any English text fail it.
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "session/TfMainClient.h"
#include "settlements/collections/ModeloInfAux.h"
#include "settlements/collections/TfInfAux.h"
#include "settlements/collections/maintenance/AuxiliarMostrado.h"
#include "settlements/collections/maintenance/PanelDatosAux.h"
#include "settlements/collections/maintenance/TfAuxiliares.h"
#include "settlements/collections/payment/PagoInfAux.h"
#include "settlements/collections/payment/TfImprTalones.h"
#include "settlements/routines/ImporteEnLetras.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoAux {
    ValidacionSinIngreso, // the deposit cleared, a validation date typed, F12
    LetrasEnFecha,        // letters typed into the deposit date, F12
    EscAMitad,            // a new deposit date typed, Esc
    ServidorParado,       // a new deposit date, F12 with the server stopped
    CambiaIngreso,        // yesterday's deposit date saved and read again once reopened
    BorraFechas,          // the three dates cleared, F12: the row goes
    ImprimeTalon,         // "Imprimir Talón" prefilled
    IrADatoAuxiliar,      // from the collections report
};

struct CasoCaminoAux {
    const char* name;
    PasoAux paso;
};

// The cases share one server, in this order: the bad inputs store nothing (but the stopped
// server's save, which stores the date it sends), the change before the deletion.
const CasoCaminoAux casosCaminoAux[] = {
    {"ValidacionSinIngreso", PasoAux::ValidacionSinIngreso},
    {"LetrasEnFecha", PasoAux::LetrasEnFecha},
    {"EscAMitad", PasoAux::EscAMitad},
    {"ServidorParado", PasoAux::ServidorParado},
    {"CambiaIngreso", PasoAux::CambiaIngreso},
    {"BorraFechas", PasoAux::BorraFechas},
    {"ImprimeTalon", PasoAux::ImprimeTalon},
    {"IrADatoAuxiliar", PasoAux::IrADatoAuxiliar},
};

void PrintTo(const CasoCaminoAux& caso, std::ostream* os)
{
    *os << caso.name;
}

TfAuxiliares* ventanaCaminoAux()
{
    return qobject_cast<TfAuxiliares*>(RegistroVentanas::global().instancia(u"TfAuxiliares"_s));
}

TfEnvios* envioCaminoAux()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

QString diaCaminoAux(int dias)
{
    return QDate::currentDate().addDays(dias).toString(u"dd/MM/yy"_s);
}

// A day as the server keeps it: days since 30 December 1899.
int guardadoCaminoAux(int dias)
{
    return int(QDate(1899, 12, 30).daysTo(QDate::currentDate().addDays(dias)));
}

class AuxiliaresRoad : public CaminoSesion<CasoCaminoAux> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    void antesDeTerminar() override
    {
        if (TfAuxiliares* f = ventanaCaminoAux())
            f->close();
        if (TfEnvios* e = envioCaminoAux())
            e->close();
    }
    static QString envAux(const char* columna)
    {
        return almacenado(u"SELECT COALESCE(%1, '') FROM ENV_AUX WHERE V_ALBARAN = '0000000986' AND V_TIPO = 'R'"_s.arg(
            QString::fromLatin1(columna)));
    }
    // "Envíos" by the main menu, the shipment's key typed, then "Ir al mantenimiento de auxiliares":
    // the window shown and active on the shipment.
    TfAuxiliares* abreDesdeEnvio(TfMainClient& w)
    {
        EXPECT_TRUE(road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Envíos"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu({u"Envíos"_s}));
        if (!road::waitFor([] { return envioCaminoAux() && envioCaminoAux()->isVisible(); }))
            return nullptr;
        TfEnvios& e = *envioCaminoAux();
        EXPECT_TRUE(road::activate(e));
        EXPECT_EQ(road::focusedName(), u"meCodAgeCargo"_s);
        road::type(u"000001"_s);
        if (road::focusedName() == u"meCodAgeOri")
            road::type(u"000001"_s);
        road::type(u"0000000986"_s);
        road::key(Qt::Key_Return);
        if (!road::waitFor([] { return fcdmMantenimientos->tbEnvios.isActive() && !fcdmMantenimientos->tbEnvios.isEmpty(); }))
            return nullptr;
        EXPECT_TRUE(road::pressToolButton(u"tbtnIrMantAux"_s)) << road::focusedName().toStdString();
        if (!road::waitFor([] { return ventanaCaminoAux() && ventanaCaminoAux()->isVisible(); }))
            return nullptr;
        TfAuxiliares* f = ventanaCaminoAux();
        EXPECT_TRUE(road::activate(*f));
        EXPECT_EQ(f->windowTitle(), u"Mantenimiento de auxiliares"_s);
        EXPECT_EQ(f->Codigo().meAlbaran()->text(), u"0000000986"_s);
        return f;
    }
    // "Editar" by its button; the deposit date focused.
    void edita(TfAuxiliares& f)
    {
        ASSERT_TRUE(road::pressToolButton(u"bbtnEditar"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(f.Auxiliar().Editando());
        ASSERT_TRUE(road::waitFor([] { return road::focusedName() == u"cdbdeFecIng"; })) << road::focusedName().toStdString();
    }
    // A date box reached by Tab, its text typed over (empty: cleared) and left by Tab.
    void fecha(const QString& caja, const QString& texto)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 40)) << road::focusedName().toStdString();
        road::typeOver(texto);
        if (texto.isEmpty())
            road::key(Qt::Key_Delete);
        road::key(Qt::Key_Tab);
    }
    void cierra(TfAuxiliares& f)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(road::waitFor([] { return !ventanaCaminoAux() || !ventanaCaminoAux()->isVisible(); })) << "Esc closes it";
    }
};

} // namespace

TEST_P(AuxiliaresRoad, AClerkKeepsAShipmentsCollection)
{
    const CasoCaminoAux& caso = GetParam();
    if (caso.paso == PasoAux::ServidorParado) {
        // A stopped server given up on after three seconds.
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    const bool informe = caso.paso == PasoAux::IrADatoAuxiliar;
    TfMainClient* w = arrancaPorTeclado(informe ? u"DEMO"_s : u"ADM01"_s);
    ASSERT_NE(w, nullptr);

    if (informe) {
        // "Auxiliares" > "Informe": today's cash on delivery, the row of 0000000985 by the arrows,
        // "Ir a dato auxiliar" opens its collection modal; Esc closes it.
        auto* r = abreVentana<TfInfAux>(*w, u"Auxiliares"_s, {u"Informe"_s}, u"TfInfAuxInforme"_s);
        ASSERT_NE(r, nullptr) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
        road::typeOver(diaCaminoAux(0));
        road::key(Qt::Key_F5);
        dataset::MemTable& filas = r->Modelo().Tabla();
        ASSERT_TRUE(road::waitFor([&] { return filas.isActive() && !filas.isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        for (int i = 0; i < filas.recordCount() && filas.value(u"V_ALBARAN"_s).toString() != u"0000000985"; ++i)
            road::key(Qt::Key_Down);
        ASSERT_EQ(filas.value(u"V_ALBARAN"_s).toString(), u"0000000985"_s);
        bool abierta = false;
        road::onNextModal([&abierta](QWidget& modal) {
            auto* f = qobject_cast<TfAuxiliares*>(&modal);
            abierta = f && f->Auxiliar().Cargado() && f->Codigo().meAlbaran()->text() == u"0000000985";
            EXPECT_FALSE(f && f->findChild<QAction*>(u"bbtnBuscar"_s)->isVisible()) << "no Buscar while modal";
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::pressToolButton(u"bbtnIrDatoAux"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    TfAuxiliares* abierta = abreDesdeEnvio(*w);
    ASSERT_NE(abierta, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfAuxiliares& f = *abierta;
    liquidaciones::AuxiliarMostrado& aux = f.Auxiliar();
    const QString ingresoAntes = envAux("D_FEC_ING");

    switch (caso.paso) {
    case PasoAux::ValidacionSinIngreso: {
        edita(f);
        // Clearing the deposit clears the validation; a validation typed alone is refused.
        road::typeOver(QString());
        road::key(Qt::Key_Delete);
        road::key(Qt::Key_Tab);
        EXPECT_TRUE(aux.Valor(u"D_FEC_VAL"_s).isEmpty());
        fecha(u"cdbdeFecVal"_s, diaCaminoAux(0));
        m_watch.expect(QString::fromUtf8("La fecha no es válida"), QMessageBox::Ok);
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(aux.Editando()) << "the edit stays";
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(road::focusedName(), u"cdbdeFecIng"_s);
        road::key(Qt::Key_Escape);
        EXPECT_FALSE(aux.Editando());
        EXPECT_EQ(envAux("D_FEC_ING"), ingresoAntes) << "nothing stored";
        EXPECT_FALSE(envAux("D_FEC_VAL").isEmpty());
        break;
    }
    case PasoAux::LetrasEnFecha:
        edita(f);
        // A date box takes no letter: the date it had stays, and the save stores it as it was.
        road::type(u"ab"_s);
        road::key(Qt::Key_Tab);
        EXPECT_FALSE(aux.Valor(u"D_FEC_ING"_s).isEmpty());
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&] { return !aux.Editando(); }));
        EXPECT_EQ(envAux("D_FEC_ING"), ingresoAntes);
        break;
    case PasoAux::EscAMitad:
        edita(f);
        road::typeOver(diaCaminoAux(-3));
        road::key(Qt::Key_Escape);
        EXPECT_FALSE(aux.Editando()) << "Esc cancels the edit";
        EXPECT_EQ(f.Datos().Fecha(liquidaciones::FechaAux::Ingreso)->date()->date(), QDate::currentDate());
        EXPECT_EQ(envAux("D_FEC_ING"), ingresoAntes);
        break;
    case PasoAux::ServidorParado:
        edita(f);
        road::typeOver(diaCaminoAux(-2));
        road::key(Qt::Key_Tab);
        // The answer lost once the changes left: the save says it may not have been stored and keeps
        // the edit; F12 again, with the server answering, stores the date once.
        m_watch.expect(QString::fromUtf8("no se sabe si se han grabado"), QMessageBox::Ok);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(aux.Editando()) << "the typed date kept";
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&] { return !aux.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(int(envAux("D_FEC_ING").toDouble()), guardadoCaminoAux(-2));
        EXPECT_EQ(almacenado(u"SELECT count(*) FROM ENV_AUX WHERE V_ALBARAN = '0000000986' AND V_TIPO = 'R'"_s), u"1"_s);
        break;
    case PasoAux::CambiaIngreso: {
        edita(f);
        road::typeOver(diaCaminoAux(-1));
        road::key(Qt::Key_Tab);
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&] { return !aux.Editando(); }));
        EXPECT_EQ(int(envAux("D_FEC_ING").toDouble()), guardadoCaminoAux(-1));
        EXPECT_FALSE(envAux("D_FEC_PAGO").isEmpty()) << "the other dates stay";
        ASSERT_TRUE(road::saveScreenshot(f, u"collections-maintenance.png"_s));
        cierra(f);
        // Reopened from the shipment: the date as stored.
        ASSERT_TRUE(road::activate(*envioCaminoAux()));
        ASSERT_TRUE(road::pressToolButton(u"tbtnIrMantAux"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return ventanaCaminoAux() && ventanaCaminoAux()->isVisible(); }));
        EXPECT_EQ(ventanaCaminoAux()->Datos().Fecha(liquidaciones::FechaAux::Ingreso)->date()->date(), QDate::currentDate().addDays(-1));
        break;
    }
    case PasoAux::BorraFechas:
        edita(f);
        // The deposit cleared takes the validation; the payment cleared by its own box.
        road::typeOver(QString());
        road::key(Qt::Key_Delete);
        road::key(Qt::Key_Tab);
        fecha(u"cdbdeFecPago"_s, QString());
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&] { return !aux.Editando(); }));
        EXPECT_EQ(almacenado(u"SELECT count(*) FROM ENV_AUX WHERE V_ALBARAN = '0000000986' AND V_TIPO = 'R'"_s), u"0"_s);
        EXPECT_TRUE(aux.HayEnvio());
        EXPECT_FALSE(aux.Cargado()) << "the next load shows empty groups";
        break;
    case PasoAux::ImprimeTalon: {
        // Prefilled from the shipment; the payee typed over, "&Imprimir" by Enter, the preview read
        // back from its PDF and Yes to the question end it.
        bool prefijado = false;
        std::optional<QString> texto;
        road::onNextModal([&](QWidget& modal) {
            auto* t = qobject_cast<TfImprTalones*>(&modal);
            prefijado = t && t->Beneficiario() == QString::fromUtf8("Cliente de demostración") && t->Agencia() == u"000001"
                        && t->Importe() == core::Amount::fromThousandths(7050);
            if (!t) {
                road::key(Qt::Key_Escape);
                return;
            }
            EXPECT_EQ(t->windowTitle(), QString::fromUtf8("Impresión de cheque/talón"));
            EXPECT_EQ(road::focusedName(), u"cdeFecPago"_s);
            EXPECT_TRUE(road::saveScreenshot(*t, u"cheque-printing.png"_s));
            EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"edBeneficiario"_s, 20)) << road::focusedName().toStdString();
            road::typeOver(QString::fromUtf8("Droguería Centro & Hijos <SL>"));
            m_watch.expect(QString::fromUtf8("¿Se imprimieron correctamente los cheques?"), QMessageBox::Yes);
            texto = testsupport::textoImpreso(m_dir.file(u"talon.pdf"_s), [] {
                EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"bAcepta"_s, 20)) << road::focusedName().toStdString();
                road::key(Qt::Key_Return);
            });
        });
        ASSERT_TRUE(road::pressToolButton(u"bbtnImprimirTalon"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        EXPECT_TRUE(prefijado);
        ASSERT_TRUE(texto.has_value()) << "pdftotext is not installed";
        ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
        const QDate hoy = QDate::currentDate();
        testsupport::esperaEnTexto(*texto,
                                   {QString::fromUtf8("Droguería Centro & Hijos <SL>"), QString::fromUtf8("7,05 €"),
                                    ImporteEnLetras(core::Amount::fromThousandths(7050)),
                                    u"Valdemora, a %1 de %2 de %3"_s.arg(hoy.toString(u"dd"_s), liquidaciones::NombreMes(hoy.month()))
                                        .arg(hoy.year())},
                                   {u"7.05"_s});
        break;
    }
    case PasoAux::IrADatoAuxiliar:
        break;
    }
    cierra(*ventanaCaminoAux());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, AuxiliaresRoad, ::testing::ValuesIn(casosCaminoAux),
                         [](const ::testing::TestParamInfo<CasoCaminoAux>& info) { return std::string(info.param.name); });
