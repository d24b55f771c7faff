/*
 * Checks the window that follows up acknowledgements and returns of shipments: the SQL fragment
 * its filter builds, the rows it brings, the rules between its boxes, the printed report and the
 * generation of an associated shipment. Each test opens the window through Retornos with the same
 * seeded shipments and sets the form's controls directly. Applying the filter fills the shared
 * table fcdmConsultas->tbSegRetornos, which the tests read and whose current row follows the
 * grid's focus. Expected fragments are put together from periodo, servicios and visibilidad in the
 * order the filter writes them.
 */
#include "platform/widgets/ButtonEdit.h"
#include "shipments/windows/TfInfSegRetornos.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/FormStatusBar.h"
#include "framework/forms/gorbInformes.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "shipments/routines/ServiciosEnvio.h"
#include "tests/shipments/VentanasLectura.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Retornos = shipmentstest::VentanaLectura<TfInfSegRetornos>;

// Shipments of March 2024 that ask for a service: 11 an acknowledgement (to deliver by 000001,
// courier REP01, last state REP, assigned to its courier), 12 a return with its returned shipment
// 13, 14 an acknowledgement charged by 000002 for 000001, 15 of 000002 alone.
const QString retornosSeed =
    u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000011\tV_COD_AGE_DES=000001\tB_ACUSE=1"
    "\tD_FECHA=2024-03-05T00:00:00\tD_FEC_HORA_ASIG_REP=2024-03-06T09:30:00\tV_COD_REP=REP01\tV_POB_ORI=Valdemora\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000012\tV_COD_AGE_DES=000001\tB_RETORNO=1"
    "\tD_FECHA=2024-03-07T00:00:00\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000013\tV_COD_AGE_DES=000001"
    "\tD_FECHA=2024-03-08T00:00:00\tV_ASOCIADO_RET=0000010000010000000012\tV_TIPO_ASOC=DEV\tV_POB_ORI=Fuentelsol\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000014\tV_COD_AGE_DES=000001\tB_ACUSE=1"
    "\tD_FECHA=2024-03-09T00:00:00\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000015\tV_COD_AGE_DES=000002\tB_RETORNO=1"
    "\tD_FECHA=2024-03-10T00:00:00\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000011\tI_ID=1\tV_COD_TIPO_EST=REP\tB_ULT=1\n"
    "row\tREPORTS\tV_COD=InfSegRetornos\tV_AP=CLIENT\tIM_DEF=@reports/InfSegRetornos.fr3\n"
    "row\tREPORTS_TABLAS\tV_COD_REP=InfSegRetornos\tV_DAT_MOD=fcdmConsultas\tV_NOM=dsSegRetornos\n"_s;

// The upper bound is the day after the last one, compared with less than: 31 March becomes
// 20240401, so any hour of 31 March is still inside. This piece brings the where; those after it
// start with and.
const QString periodo = u" where EORI.D_FECHA >= '20240301' and EORI.D_FECHA < '20240401'"_s;
// Two halves, without and with a returned shipment. Shipment 11 enters by the first through its
// B_ACUSE; 12 enters by the second, because 13 carries its key in V_ASOCIADO_RET.
const QString servicios = u" and (((ERET.V_ASOCIADO_RET is null or ERET.V_ASOCIADO_RET = '') and (EORI.B_ACUSE <> 0 or "
                          "EORI.B_RETORNO <> 0)) or (ERET.V_ASOCIADO_RET is not null and ERET.V_ASOCIADO_RET <> '' and (EORI.B_ACUSE "
                          "<> 0 or EORI.B_RETORNO <> 0 or ERET.V_TIPO_ASOC = 'DEV' or ERET.V_TIPO_ASOC = 'REC')))"_s;
// Closes each expected fragment: the login's branch must be the charge, origin or destination.
// Shipment 14 meets it as destination, while 15 belongs to 000002 in all three and can never be
// listed.
const QString visibilidad =
    u" and (EORI.V_COD_AGE_CARGO = '000001' or EORI.V_COD_AGE_ORI = '000001' or EORI.V_COD_AGE_DES = '000001')"_s;

// Unchecks the box for all and then sets every item both ways, so codes from an earlier call do
// not stay. An empty list leaves nothing checked, which the form refuses.
void marcaSolo(widgets::CheckList& lista, QCheckBox& todos, const QStringList& codigos)
{
    todos.setChecked(false);
    for (int i = 0; i < lista.count(); ++i)
        lista.setItemChecked(i, codigos.contains(lista.itemCode(i).trimmed()));
}

// One text per row, shipment and returned shipment, with nothing after the slash when there is
// none: 0000000011/ but 0000000012/0000000013. Reading moves the table's cursor.
QStringList albaranes()
{
    QStringList out;
    dataset::MemTable& t = fcdmConsultas->tbSegRetornos;
    for (t.first(); !t.eof(); t.next())
        out.append(t.value(u"V_ALBARAN"_s).toString() + u'/' + t.value(u"V_ALBARAN_RET"_s).toString());
    out.sort();
    return out;
}

// The shipment form as the generation opens it: it notes the opening and saves the new shipment.
class AbridorGenera : public AbridorEnvios {
public:
    void AbreEnvio(const QString&, const QString&, const QString&, TModoApertura, const QString&) override {}
    TEnvioGuardado AbreEnvioAsociado(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo) override
    {
        aperturas.append(AgeCargo + AgeOri + Albaran);
        modo = Modo;
        // The new shipment's data as the form would hand it back. The generation test looks for it
        // in the row's return columns: 0000000099, Monteviejo and 13 March.
        return {true, u"000001"_s, u"000001"_s, u"0000000099"_s, u"Monteviejo"_s, core::DateTime::fromDate(QDate(2024, 3, 12)),
                core::DateTime::fromDate(QDate(2024, 3, 13)), u"ALT"_s, u"000002"_s, u"Valdemora"_s};
    }
    QWidget* FormularioEnvios() const override { return nullptr; }

    QStringList aperturas;
    TModoApertura modo = TModoApertura::moaEnvio;
};

} // namespace

TEST(TfInfSegRetornosTest, EachFilterSettingGivesItsFragmentAndTheStandInsRows)
{
    Retornos r(u"bbtnSegRetornos"_s, shipmentstest::Login::Staff, u"LE"_s, retornosSeed);
    ASSERT_TRUE(r.o.loggedIn);
    TfInfSegRetornos& f = *r.form;
    r.muestra();
    EXPECT_EQ(f.pcFiltros->currentIndex(), 0);
    EXPECT_FALSE(f.pcFiltros->isTabEnabled(1)) << "Propios";
    f.cdeDesde->setDate(core::DateTime::fromDate(QDate(2024, 3, 1)));
    f.cdeHasta->setDate(core::DateTime::fromDate(QDate(2024, 3, 31)));

    // The cases build on each other: each one starts from the controls as the one before left
    // them, so their order matters and a new case must undo what it does not want.
    const struct {
        const char* what;
        std::function<void()> prepara;
        QString fragmento;
        QStringList filas;
    } casos[] = {
        {"own shipments, every service", [] {}, periodo + u" and (EORI.V_COD_AGE_CARGO = '000001')"_s + servicios + visibilidad,
         {u"0000000011/"_s, u"0000000012/0000000013"_s}},
        {"own and to deliver", [&] { f.chbARealizar->setChecked(true); },
         periodo + u" and (EORI.V_COD_AGE_CARGO = '000001' or EORI.V_COD_AGE_DES = '000001')"_s + servicios + visibilidad,
         {u"0000000011/"_s, u"0000000012/0000000013"_s, u"0000000014/"_s}},
        {"without an associated shipment only",
         [&] {
             // Without the associated ones only the first half of the service condition is
             // written. 12 has its return 13 and drops out; 11 has none and stays.
             f.chbARealizar->setChecked(false);
             f.chbConServRet->setChecked(false);
         },
         periodo
             + u" and (EORI.V_COD_AGE_CARGO = '000001') and (((ERET.V_ASOCIADO_RET is null or ERET.V_ASOCIADO_RET = '') and "
               "(EORI.B_ACUSE <> 0 or EORI.B_RETORNO <> 0)))"_s
             + visibilidad,
         {u"0000000011/"_s}},
        {"a customer range, a state and a courier",
         [&] {
             // These two were cleared when chbConServRet was unchecked in the case before and do
             // not count on being restored, so they are checked again.
             f.chbConServRet->setChecked(true);
             f.chbDevuelto->setChecked(true);
             f.chbRecanalizado->setChecked(true);
             // Shipment 11 has the state and the courier asked for, but the seed gives it no
             // customer, so the lower bound CLI1 leaves no rows.
             f.beDesdeCli->setText(u"CLI1"_s);
             marcaSolo(*f.chlbEstados, *f.chbEstados, {u"REP"_s});
             marcaSolo(*f.chlbRepartidores, *f.chbRepartidores, {u"REP01"_s});
         },
         periodo + u" and (ESTORI.V_COD_TIPO_EST = 'REP') and (EORI.V_COD_AGE_CARGO = '000001') and (EORI.V_COD_CLI >= 'CLI1')"_s + servicios
             + u" and (EORI.V_COD_REP = 'REP01') and EORI.V_COD_AGE_DES = '000001'"_s + visibilidad,
         {}},
        {"by the courier's assignment",
         [&] {
             f.beDesdeCli->clear();
             f.chbEstados->setChecked(true);
             f.chbRepartidores->setChecked(true);
             // The third date kind moves the period to the assignment column. Only 11 has an
             // assignment, on 6 March, so 12 drops out although its shipment date lies in the
             // period.
             f.rgBusqFecha->setItemIndex(2);
         },
         u" where EORI.D_FEC_HORA_ASIG_REP >= '20240301' and EORI.D_FEC_HORA_ASIG_REP < '20240401' and (EORI.V_COD_AGE_CARGO = '000001')"_s
             + servicios + visibilidad,
         {u"0000000011/"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        c.prepara();
        // The text is compared before the search, so a wrong fragment is seen as such and not only
        // through its rows.
        const QueryFragment fragmento = f.Filtro();
        EXPECT_TRUE(fragmento.isValid()) << (fragmento.messages().isEmpty() ? std::string() : fragmento.messages().first().text.toStdString());
        EXPECT_EQ(fragmento.text().toStdString(), c.fragmento.toStdString());
        f.bbtnAplicarFiltroClick();
        ASSERT_TRUE(fcdmConsultas->tbSegRetornos.isActive());
        EXPECT_EQ(albaranes(), c.filas);
    }
    EXPECT_EQ(f.TituloFecha(), u"Fecha asignación"_s);

    // The print names the date kind and the period of the last search.
    TfcdmReports informes{r.o.d->client};
    fcdmReports = &informes;
    // The seeded report is stored under V_AP=CLIENT, so the report tables have to ask for that
    // value to find it.
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    const auto sinInformes = qScopeGuard([] { fcdmReports = nullptr; });
    QStringList impreso;
    QTimer cierra;
    // Runs again and again while events are handled, also inside the preview's own loop. Once the
    // preview is the active modal window it reads the first page and closes it; otherwise the
    // print click would not return.
    QObject::connect(&cierra, &QTimer::timeout, [&] {
        if (auto* vista = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget())) {
            if (MotorInformes().preparedPages().pageCount() > 0)
                impreso = MotorInformes().preparedPages().pageTexts(0);
            vista->reject();
        }
    });
    cierra.start(0);
    {
        MessageBoxRecorder avisos;
        f.bbtnImprimirClick();
        EXPECT_TRUE(avisos.texts().isEmpty()) << avisos.texts().join(u'|').toStdString();
    }
    cierra.stop();
    // The engine is emptied here, while informes still exists, so it keeps nothing that refers to
    // it.
    MotorInformes().clearDataSets();
    MotorInformes().clearTemplate();
    MotorInformes().clearPreparedPages();
    EXPECT_TRUE(impreso.contains(u"Fecha asignación"_s)) << impreso.join(u'|').toStdString();
    EXPECT_TRUE(impreso.contains(f.cdeDesde->lineEdit()->text()));
    EXPECT_TRUE(impreso.contains(f.cdeHasta->lineEdit()->text()));
    EXPECT_TRUE(impreso.contains(u"0000000011"_s));
    EXPECT_FALSE(f.chbDevuelto->isEnabled() && !f.chbConServRet->isChecked());

    // A check that fails says so and fetches nothing.
    MessageBoxRecorder boxes;
    marcaSolo(*f.chlbEstados, *f.chbEstados, {});
    f.cdeHasta->setDate(std::nullopt);
    // Cleared right before the click, so an empty log afterwards means the failed checks stopped
    // the search before any call to the server.
    r.o.server->clearCallLog();
    f.bbtnAplicarFiltroClick();
    EXPECT_EQ(boxes.texts(), (QStringList{u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos un estado"_s}));
    EXPECT_TRUE(r.o.server->callLog().isEmpty());
}

TEST(TfInfSegRetornosTest, TheServiceBoxesKeepOneCheckedAndTheAssociatedKindsNeedTheServiceBox)
{
    Retornos r(u"bbtnSegRetornos"_s, shipmentstest::Login::Staff, u"LE"_s, retornosSeed);
    ASSERT_TRUE(r.o.loggedIn);
    TfInfSegRetornos& f = *r.form;
    r.muestra();
    f.chbConServRet->setChecked(false);
    EXPECT_FALSE(f.chbDevuelto->isChecked() || f.chbDevuelto->isEnabled() || f.chbRecanalizado->isChecked());
    // chbConServRet is already off, so this would leave neither service box checked; the form
    // checks the other one again, and the kinds that depend on it open with it.
    f.chbSinServRet->setChecked(false);
    EXPECT_TRUE(f.chbConServRet->isChecked()) << "one of both stays checked";
    EXPECT_TRUE(f.chbDevuelto->isEnabled());
    f.chbDevuelto->setChecked(false);
    f.chbRecanalizado->setChecked(false);
    // Retorno goes off while Acuse is still on, which is allowed; taking Acuse off as well brings
    // Retorno back. The steps are then repeated from the state the rule itself left.
    f.chbRetorno->setChecked(false);
    f.chbAcuse->setChecked(false);
    EXPECT_TRUE(f.chbRetorno->isChecked()) << "unchecking Acuse last checks Retorno";
    f.chbAcuse->setChecked(true);
    f.chbRetorno->setChecked(false);
    f.chbAcuse->setChecked(false);
    EXPECT_TRUE(f.chbRetorno->isChecked());
    // The same rule for own shipments and those to deliver: one takes over when the other is
    // unchecked. The customer range closes along with the own shipments.
    f.chbPropios->setChecked(false);
    EXPECT_TRUE(f.chbARealizar->isChecked());
    EXPECT_TRUE(f.pcFiltros->isTabEnabled(1));
    EXPECT_FALSE(f.pcFiltros->isTabEnabled(3)) << "A realizar";
    EXPECT_FALSE(f.beDesdeCli->isEnabled());

    // The legend: a square of each column colour, each followed by its name, in a panel as wide
    // as both.
    FormStatusBar& barra = *f.sbBase();
    QFont fuente = barra.font();
    // The widths must be measured in the 7 point size of the legend, or the expected panel width
    // and the second sample would be off.
    fuente.setPointSize(7);
    const QFontMetrics fm(fuente);
    const int origen = fm.horizontalAdvance(u"Origen"_s);
    EXPECT_EQ(barra.panelWidth(f.PanelLeyenda()), 33 + origen + fm.horizontalAdvance(u"Retorno"_s));
    const QImage imagen = barra.grab().toImage();
    const QRect panel = barra.panelRect(f.PanelLeyenda());
    const int y = panel.top() + panel.height() / 2;
    EXPECT_EQ(imagen.pixelColor(panel.left() + 7, y), QColor(205, 229, 253));
    // The second square comes after the first square and its word, so its position depends on the
    // measured width of Origen: 3 + 12 + 6 + 4 = 25 pixels plus that width. Both samples are taken
    // at half the panel's height.
    EXPECT_EQ(imagen.pixelColor(panel.left() + 3 + 12 + origen + 6 + 4, y), QColor(255, 234, 188));
}

TEST(TfInfSegRetornosTest, GeneratingAnAcknowledgementShowsTheNewShipmentInItsRowAndDisablesTheButton)
{
    Retornos r(u"bbtnSegRetornos"_s, shipmentstest::Login::Staff, u"LE"_s, retornosSeed);
    ASSERT_TRUE(r.o.loggedIn);
    AbridorGenera abridor;
    const core::Registration registro = core::registerOne<AbridorEnvios*>(&abridor);
    TfInfSegRetornos& f = *r.form;
    r.muestra();
    f.cdeDesde->setDate(core::DateTime::fromDate(QDate(2024, 3, 1)));
    f.cdeHasta->setDate(core::DateTime::fromDate(QDate(2024, 3, 31)));
    f.bbtnAplicarFiltroClick();
    dataset::MemTable& tabla = fcdmConsultas->tbSegRetornos;
    widgets::GridTableView& vista = *f.grdInfBase();
    // Focuses the row that shows the delivery note and then checks that the table's cursor
    // followed. A note that is not listed fails here, but the assertion leaves only the lambda and
    // the test goes on.
    const auto enfoca = [&](const QString& albaran) {
        for (int fila = 0; fila < vista.rowCount(); ++fila)
            if (vista.cellText(fila, vista.columnByField(u"V_ALBARAN"_s)) == albaran)
                vista.setFocusedRow(fila);
        ASSERT_EQ(tabla.value(u"V_ALBARAN"_s).toString(), albaran);
    };
    enfoca(u"0000000012"_s);
    EXPECT_FALSE(f.bbtnGeneraRetorno->isEnabled()) << "it has its returned shipment";
    enfoca(u"0000000011"_s);
    ASSERT_TRUE(f.bbtnGeneraAcuse->isEnabled());
    EXPECT_FALSE(f.bbtnGeneraRetorno->isEnabled());

    // Answers Yes to the question the generation asks, until another answer is queued.
    MessageBoxRecorder boxes(QMessageBox::Yes);
    f.bbtnGeneraAcuse->click();
    // The opener must get the key of the focused shipment, and the mode that ServicioAsociado(2)
    // gives.
    EXPECT_EQ(abridor.aperturas, QStringList{u"0000010000010000000011"_s});
    EXPECT_EQ(abridor.modo, ServicioAsociado(2)->ModoOut);
    EXPECT_EQ(tabla.value(u"V_ALBARAN"_s).toString(), u"0000000011"_s);
    EXPECT_EQ(tabla.value(u"V_ALBARAN_RET"_s).toString(), u"0000000099"_s);
    EXPECT_EQ(tabla.value(u"V_POB_ORI_RET"_s).toString(), u"Monteviejo"_s);
    EXPECT_EQ(tabla.value(u"D_FEC_ENTR_RET"_s).toDateTime().date(), QDate(2024, 3, 13));
    // The row now has its associated shipment, so a second one cannot be generated from it.
    EXPECT_FALSE(f.bbtnGeneraAcuse->isEnabled());

    // Declined: the row stays as it was.
    boxes.queue(QMessageBox::No);
    // Emptied so that the check below speaks of the second click alone. chbARealizar is needed to
    // list 14, which another branch charges and 000001 delivers.
    abridor.aperturas.clear();
    f.chbARealizar->setChecked(true);
    f.bbtnAplicarFiltroClick();
    enfoca(u"0000000014"_s);
    ASSERT_TRUE(f.bbtnGeneraAcuse->isEnabled());
    f.bbtnGeneraAcuse->click();
    EXPECT_TRUE(abridor.aperturas.isEmpty());
    EXPECT_TRUE(tabla.value(u"V_ALBARAN_RET"_s).toString().isEmpty());
}
