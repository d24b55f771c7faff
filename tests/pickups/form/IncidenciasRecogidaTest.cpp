// The incident commands of the pickup form over the real HTTP channel on the demo: a new incident
// over open ones (the question, No records nothing, Yes resolves them), the 9 inputs, code 7 (the
// row written, the dialog left out of insert mode), the resolution (Cancelar, Cerrar, a new state
// and the next working day, the read flag) and the solved mark without selection or hidden.
#include "pickups/form/IncidenciasRecogida.h"
#include "pickups/form/PaginaIncidencias.h"
#include "pickups/form/TfRecogidasInc.h"
#include "pickups/form/TfRecogidasResolvInc.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "service/IMantenimientosService.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using recogidas::PaginaIncidencias;

namespace {

struct IncidenciasEnDemo : RecogidasEnDemo {
    TfRecogidas* abreIncidencias(const QString& codigo, TModoAperturaRecogidas modo = moaRecRecogida)
    {
        TfRecogidas* form = abre(codigo, false, modo);
        if (!form)
            return nullptr;
        form->Pestanas().setCurrentWidget(&form->Incidencias());
        // The general variables, as the login opens them.
        if (!s.d->consultas.tbConsVarGen.isActive())
            s.d->consultas.tbConsVarGen.open();
        s.server->clearCallLog();
        return form;
    }
    static bool pulsa(TfRecogidas& form, const char16_t* boton) { return form.Comandos().pulsa(QString::fromUtf16(boton)); }
    // What the method noted of each of its calls.
    QStringList llamadas(const QString& metodo) const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == metodo)
                out.append(e.detail);
        return out;
    }
    static MemTable& incidencias(TfRecogidas& form) { return *form.Recogida().Tabla(FuenteRecogida::Incidencias); }
    static MemTable& actuaciones(TfRecogidas& form) { return *form.Recogida().Tabla(FuenteRecogida::IncActuaciones); }
};

QStringList textos(const MessageBoxRecorder& cajas)
{
    QStringList out;
    for (const MessageBoxRecorder::Box& b : cajas.boxes())
        out.append(b.title + u'|' + b.text);
    return out;
}

// Runs paso once on the modal window of the class when it is shown, after the boxes before it;
// the window is rejected afterwards when left open.
template <class Form>
struct AlAbrirse {
    explicit AlAbrirse(std::function<void(Form&)> paso) : m_paso(std::move(paso))
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            m_timer.stop();
            m_paso(*form);
            if (form->isVisible())
                form->reject();
        });
        m_timer.start(0);
    }
    std::function<void(Form&)> m_paso;
    QTimer m_timer;
};

// The type chosen as the user chooses it, the remarks typed.
void eligeTipo(TfRecogidasInc& d, const QString& tipo, const QString& obs)
{
    const int i = d.bedCodTipoInc->findData(tipo);
    ASSERT_GE(i, 0) << tipo.toStdString();
    d.bedCodTipoInc->setCurrentIndex(i);
    Q_EMIT d.bedCodTipoInc->activated(i);
    if (!obs.isEmpty())
        d.mObs->setPlainText(obs);
}

} // namespace

TEST(IncidenciasRecogidaEnDemo, ANewIncidentOverOpenOnesAsksAndNoRecordsNothing)
{
    IncidenciasEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abreIncidencias(u"0000000806"_s);
    ASSERT_TRUE(form);
    ASSERT_EQ(IncidenciasEnDemo::incidencias(*form).recordCount(), 2);
    MessageBoxRecorder cajas{QMessageBox::No};
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    EXPECT_EQ(textos(cajas), QStringList{u"Confirmación|"_s + recogidas::IncidenciasRecogida::Pregunta()});
    EXPECT_TRUE(f.llamadas(u"GrabaIncidenciaRecogida"_s).isEmpty());
    EXPECT_EQ(IncidenciasEnDemo::incidencias(*form).recordCount(), 2);
    EXPECT_EQ(IncidenciasEnDemo::incidencias(*form).state(), MemTable::State::Browse);
}

TEST(IncidenciasRecogidaEnDemo, YesResolvesTheOpenOnesWithTheNewOneAndItsNineInputs)
{
    IncidenciasEnDemo f;
    TfRecogidas* form = f.abreIncidencias(u"0000000806"_s);
    ASSERT_TRUE(form);
    MessageBoxRecorder cajas{QMessageBox::Yes};
    const AlAbrirse<TfRecogidasInc> dialogo([](TfRecogidasInc& d) {
        EXPECT_EQ(d.windowTitle(), u"Edición de incidencias de recogidas"_s);
        eligeTipo(d, u"DIR"_s, u"Falta la nave"_s);
        EXPECT_TRUE(d.bAcepta->isEnabled());
        d.bAcepta->click();
    });
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    EXPECT_EQ(textos(cajas), QStringList{u"Confirmación|"_s + recogidas::IncidenciasRecogida::Pregunta()});
    EXPECT_EQ(f.llamadas(u"GrabaIncidenciaRecogida"_s), QStringList{u"0000000806;DIR;Falta la nave;;;;000001;1;"_s});
    MemTable& inc = IncidenciasEnDemo::incidencias(*form);
    EXPECT_EQ(inc.recordCount(), 3);
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(inc.locate(u"I_ID"_s, id));
        EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool());
        EXPECT_FALSE(inc.value(u"D_FEC_HORA_CIERRE"_s).isEmpty());
    }
    EXPECT_FALSE(inc.hasChanges()) << "the server's rows are not pending changes";
}

TEST(IncidenciasRecogidaEnDemo, CodeSevenWritesTheIdAndTimeAndASecondAcceptSendsNothing)
{
    IncidenciasEnDemo f;
    TfRecogidas* form = f.abreIncidencias(u"0000000801"_s);
    ASSERT_TRUE(form);
    MessageBoxRecorder cajas;
    bool segundo = true;
    const AlAbrirse<TfRecogidasInc> dialogo([&](TfRecogidasInc& d) {
        eligeTipo(d, u"AVE"_s, {});
        d.bAcepta->click();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_EQ(d.Modo(), TModoDatos::moConsulta);
        d.bAcepta->click();
        segundo = d.bAcepta->isEnabled();
    });
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    EXPECT_EQ(f.llamadas(u"GrabaIncidenciaRecogida"_s).size(), 1);
    EXPECT_FALSE(segundo);
    EXPECT_EQ(textos(cajas), QStringList{u"Información|Error al insertar la actuación automática"_s});
    MemTable& inc = IncidenciasEnDemo::incidencias(*form);
    ASSERT_EQ(inc.recordCount(), 1);
    inc.first();
    EXPECT_EQ(inc.value(u"I_ID"_s).toInt(), 1);
    EXPECT_FALSE(inc.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    EXPECT_FALSE(inc.hasChanges());
}

TEST(IncidenciasRecogidaEnDemo, ATralvoIncidentTakesItsAutomaticActionIntoTheTwinWithoutAnAgreedDate)
{
    IncidenciasEnDemo f;
    TfRecogidas* form = f.abreIncidencias(u"0000000811"_s, moaRecTralvo);
    ASSERT_TRUE(form);
    MemTable& act = IncidenciasEnDemo::actuaciones(*form);
    ASSERT_EQ(&act, &f.s.d->mantenimientos.tbRecIncActuacionesTralvo);
    ASSERT_FALSE(act.hasField(u"D_FEC_HORA_CONCERTADA"_s)) << "the twin has no agreed date";
    MessageBoxRecorder cajas;
    const AlAbrirse<TfRecogidasInc> dialogo([](TfRecogidasInc& d) {
        eligeTipo(d, u"DIR"_s, u"Falta la nave"_s);
        d.bAcepta->click();
    });
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::NuevaInc));
    EXPECT_TRUE(cajas.boxes().isEmpty()) << textos(cajas).join(u'\n').toStdString();
    EXPECT_EQ(IncidenciasEnDemo::incidencias(*form).recordCount(), 1);
    ASSERT_EQ(act.recordCount(), 1);
    EXPECT_EQ(act.value(u"V_COD_TIPO_ACTU"_s).toString(), u"AVI"_s) << "the type's automatic action";
    EXPECT_FALSE(act.hasChanges());
}

TEST(IncidenciasRecogidaEnDemo, TheResolutionByHowItsDialogCloses)
{
    const struct {
        const char* what;
        // 0 Cancelar, 1 Cerrar confirmed, 2 "Pendiente de realización" accepted.
        int cierre;
        bool leidasAntes;
        QString llamada; // empty: none
    } casos[] = {
        {"Cancelar sends nothing", 0, false, {}},
        {"Cerrar confirmed resolves without a state", 1, false, u"0000000806;1;0;;0;;0;1"_s},
        {"every action read sends the flag false", 1, true, u"0000000806;1;0;;0;;0;0"_s},
        {"Pendiente de realización passes the next working day and removes the courier", 2, false,
         u"0000000806;1;1;PNR;1;%1;1;1"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        IncidenciasEnDemo f;
        TfRecogidas* form = f.abreIncidencias(u"0000000806"_s);
        ASSERT_TRUE(form);
        MemTable& inc = IncidenciasEnDemo::incidencias(*form);
        ASSERT_TRUE(inc.locate(u"I_ID"_s, 1));
        if (c.leidasAntes) {
            MemTable& acts = IncidenciasEnDemo::actuaciones(*form);
            ASSERT_FALSE(acts.isEmpty());
            EscribeSinRegistrar(acts, {u"B_LEIDA"_s}, {core::Variant(true)});
        }
        MessageBoxRecorder cajas{QMessageBox::Yes};
        const AlAbrirse<TfRecogidasResolvInc> dialogo([&c](TfRecogidasResolvInc& d) {
            if (c.cierre == 0)
                d.bCancelar->click();
            else if (c.cierre == 1)
                d.bCerrar->click();
            else {
                d.setEstado(3);
                d.bAcepta->click();
            }
        });
        ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::Resolver));
        const QStringList llamadas = f.llamadas(u"ResuelveIncidenciaRecogida"_s);
        if (c.llamada.isEmpty()) {
            EXPECT_TRUE(llamadas.isEmpty());
            EXPECT_FALSE(inc.value(u"B_RESUELTA"_s).toBool());
            continue;
        }
        ASSERT_EQ(llamadas.size(), 1);
        QString esperada = c.llamada;
        if (c.cierre == 2) {
            // The date the stand-in's calendar gives: a working day after today.
            const QStringList partes = llamadas.first().split(u';');
            ASSERT_EQ(partes.size(), 8);
            const QDate dia = QDate::fromString(partes[5], Qt::ISODate);
            EXPECT_GT(dia, QDate::currentDate());
            EXPECT_LE(QDate::currentDate().daysTo(dia), 4);
            esperada = esperada.arg(partes[5]);
        }
        EXPECT_EQ(llamadas.first(), esperada);
        ASSERT_TRUE(inc.locate(u"I_ID"_s, 1));
        EXPECT_TRUE(inc.value(u"B_RESUELTA"_s).toBool());
        EXPECT_EQ(inc.value(u"V_COD_USU_RES"_s).toString(), u"DEMO"_s);
    }
}

TEST(IncidenciasRecogidaEnDemo, MarkingSolvedWantsASelectionAndDoesNothingHidden)
{
    IncidenciasEnDemo f;
    // A grid's selection falls back to its focused row: nothing is selected on a pickup without incidents.
    TfRecogidas* form = f.abreIncidencias(u"0000000801"_s);
    ASSERT_TRUE(form);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::Solucionado));
    EXPECT_EQ(textos(cajas), QStringList{u"Información|Debe seleccionar al menos un registro"_s});
    EXPECT_TRUE(f.llamadas(u"MarcaActuacionesSolucionadasRecogida"_s).isEmpty());

    form->Incidencias().MuestraSolucionado(false);
    EXPECT_FALSE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::Solucionado));
    EXPECT_EQ(cajas.boxes().size(), 1) << "a hidden button runs nothing";
}

TEST(IncidenciasRecogidaEnDemo, EachPrintsRowsHoldOnlyTheShownPickupsNames)
{
    IncidenciasEnDemo f;
    const struct {
        const char* recogida;
        const char* cliente;
        const char* tipo;
    } casos[] = {
        {"0000000806", "Talleres Hermanos Gil", "Destinatario ausente"},
        {"0000000801", "Cliente de demostración", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recogida);
        TfRecogidas* form = f.abreIncidencias(QString::fromLatin1(c.recogida));
        ASSERT_TRUE(form);
        RecogidaMostrada& r = form->Recogida();
        IncidenciasEnDemo::incidencias(*form).locate(u"I_ID"_s, 1);
        for (int vez = 0; vez < 2; ++vez) {
            recogidas::IncidenciasRecogida::CargaDatosInformeIncidencia(r);
            recogidas::IncidenciasRecogida::CargaDatosHojaFax(r);
        }
        const MemTable& des = r.Mantenimientos().tbRecDes;
        ASSERT_EQ(des.recordCount(), 1) << "one row a print";
        EXPECT_EQ(des.value(u"V_NOM_CLI"_s).toString(), QString::fromUtf8(c.cliente));
        EXPECT_EQ(des.value(u"V_NOM_AGE_CARGO"_s).toString(), u"Agencia de demostración"_s);
        EXPECT_EQ(des.value(u"V_DES_TIPO_SERV"_s).toString(), u"Entrega en 24 horas"_s);
        const MemTable& fax = r.Mantenimientos().tbHojaFaxDes;
        ASSERT_EQ(fax.recordCount(), 1);
        EXPECT_EQ(fax.value(u"V_TLF_TRAF_AGE_CARGO"_s).toString(), u"910000100"_s);
        EXPECT_EQ(fax.value(u"V_DES_TIPO_INC"_s).toString(), QString::fromUtf8(c.tipo));
    }
}

TEST(IncidenciasRecogidaEnDemo, PrintingTwoPickupsInTurnTheSecondShowsOnlyItsOwnNames)
{
    IncidenciasEnDemo f;
    // The second pickup's incident, of another customer than 0000000806's.
    int codigo = -1, pod = 0, estPod = 0;
    bool resuelta = false, actualizaPod = false;
    core::Variant v[11];
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->GrabaIncidenciaRecogida(u"0000000801"_s, u"DIR"_s, u"Sin número"_s, {}, {}, {}, u"000001"_s,
                                                                         false, {}, codigo, v[0], v[1], v[2], v[3], resuelta, v[4], v[5],
                                                                         v[6], v[7], v[8], pod, actualizaPod, estPod, v[9]);
    ASSERT_EQ(codigo, 0);
    std::optional<QString> texto;
    for (const char* recogida : {"0000000806", "0000000801"}) {
        TfRecogidas* form = f.abreIncidencias(QString::fromLatin1(recogida));
        ASSERT_TRUE(form);
        MessageBoxRecorder cajas;
        texto = testsupport::textoImpreso(f.s.dir.file(QString::fromLatin1(recogida) + u".pdf"_s),
                                          [&] { EXPECT_TRUE(IncidenciasEnDemo::pulsa(*form, PaginaIncidencias::ImprimirInc)); });
        EXPECT_TRUE(cajas.boxes().isEmpty()) << textos(cajas).join(u" / "_s).toStdString();
        EXPECT_EQ(form->Recogida().Mantenimientos().tbRecDes.recordCount(), 1);
    }
    if (!texto)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(texto->contains(u"Recogida: 0000000801"_s)) << texto->toStdString();
    EXPECT_TRUE(texto->contains(u"Cliente de demostración"_s)) << texto->toStdString();
    EXPECT_FALSE(texto->contains(u"Talleres Hermanos Gil"_s)) << "the first pickup's customer";
}
