#include "framework/forms/TfInfBase.h"

#include "SampleForm.h"
#include "framework/forms/FiltrosJSON.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/GridFilterDialog.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/PythonRunner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using TfInfBaseTest = FormsTest;

dataset::MemTable* memTable(QObject* parent, const QString& name, const QString& fields)
{
    auto* t = new dataset::MemTable(parent);
    t->setObjectName(name);
    t->setFields(dataset::FieldDefParser::parse(fields));
    t->setFetchEnabled(false);
    t->setLogChanges(false);
    t->open();
    return t;
}

void addValues(dataset::MemTable& t, const QList<std::pair<QString, core::Variant>>& values)
{
    t.append();
    for (const auto& [field, value] : values)
        t.setValue(field, value);
    t.post();
}

// A pickups-done report as the feature windows write them: a page control of dates and a date
// kind, a page control of couriers, and further editors of every kind the filters know.
class TfInfMuestra : public TfInfBase {
public:
    explicit TfInfMuestra(QWidget* parent = nullptr) : TfInfBase(parent)
    {
        setObjectName(u"fInfMuestra"_s);
        tbResultado = memTable(this, u"tbResultado"_s, u"V_COD t10; F_IMPORTE r"_s);
        grdInfBase()->setTable(tbResultado);
        grdInfBase()->addColumn(u"grdInfBaseV_COD"_s, u"V_COD"_s, u"Código"_s);

        auto* fechas = new QTabWidget(pnFiltro());
        fechas->setObjectName(u"pcFechas"_s);
        auto* hoja = new QWidget;
        hoja->setObjectName(u"tsFechas"_s);
        cdeDesde = new widgets::DateEdit(hoja);
        cdeDesde->setObjectName(u"cdeDesde"_s);
        cdeHasta = new widgets::DateEdit(hoja);
        cdeHasta->setObjectName(u"cdeHasta"_s);
        auto* grupo = new QGroupBox(hoja);
        grupo->setObjectName(u"gbFechas"_s);
        cbbFechas = new widgets::ComboBox(grupo);
        cbbFechas->setObjectName(u"cbbFechas"_s);
        cbbFechas->addItems({u"Recogida"_s, u"Realización"_s});
        cbbFechas->setListOnly(true);
        fechas->addTab(hoja, u"Fechas"_s);

        auto* reps = new QTabWidget(pnFiltro());
        reps->setObjectName(u"pcRepartidores"_s);
        auto* hojaRep = new QWidget;
        hojaRep->setObjectName(u"tsRepartidores"_s);
        chlbCodRep = new widgets::CheckList(hojaRep);
        chlbCodRep->setObjectName(u"chlbCodRep"_s);
        chbCodRep = new widgets::CheckBox(u"Todos"_s, hojaRep);
        chbCodRep->setObjectName(u"chbCodRep"_s);
        reps->addTab(hojaRep, u"Repartidores"_s);
        // A page that is not the one showing still counts.
        auto* otros = new QWidget;
        otros->setObjectName(u"tsOtros"_s);
        edTexto = new widgets::TextEdit(otros);
        edTexto->setObjectName(u"edTexto"_s);
        meCP = new widgets::TextEdit(otros);
        meCP->setObjectName(u"meCP"_s);
        meCP->setEditMask(u"00000;0;_"_s);
        beCliente = new widgets::ButtonEdit(otros);
        beCliente->setObjectName(u"beCliente"_s);
        rgTipo = new widgets::RadioGroup(otros);
        rgTipo->setObjectName(u"rgTipo"_s);
        rgTipo->addItem(u"Envíos"_s);
        rgTipo->addItem(u"Recogidas"_s);
        reps->addTab(otros, u"Otros"_s);

        edOculto = new widgets::TextEdit(pnFiltro());
        edOculto->setObjectName(u"edOculto"_s);
        edOculto->setVisible(false);
        edInactivo = new widgets::TextEdit(pnFiltro());
        edInactivo->setObjectName(u"edInactivo"_s);
        edInactivo->setEnabled(false);
        tbEnlace = memTable(this, u"tbEnlace"_s, u"V_NOM t20"_s);
        addValues(*tbEnlace, {{u"V_NOM"_s, u"ligado"_s}});
        edLigado = new widgets::TextEdit(pnFiltro());
        edLigado->setObjectName(u"edLigado"_s);
        edLigado->bind(tbEnlace, u"V_NOM"_s);
        edImporte = new widgets::CurrencyEdit(pnFiltro());
        edImporte->setObjectName(u"edImporte"_s);
        auto* memo = new widgets::Memo(pnFiltro());
        memo->setObjectName(u"mmNotas"_s);

        tbCampos = memTable(this, u"tbCampos"_s, u"V_CAMPO t20; V_VALOR t40; F_MINIMO r"_s);
        grFiltroDatos = new widgets::Grid(pnFiltro());
        grFiltroDatos->setObjectName(u"grFiltroDatos"_s);
        grFiltroDatos->setTag(1);
        auto* vista = new widgets::GridTableView;
        vista->setObjectName(u"grdFiltroDatos"_s);
        vista->setTable(tbCampos);
        vista->addColumn(u"grdFiltroDatosV_CAMPO"_s, u"V_CAMPO"_s, u"Campo"_s)->setKind(widgets::GridColumn::Kind::Combo);
        vista->columnByField(u"V_CAMPO"_s)->setComboItems({u"Referencia"_s, u"Campo pers. 1"_s});
        vista->addColumn(u"grdFiltroDatosV_VALOR"_s, u"V_VALOR"_s, u"Valor"_s);
        vista->addColumn(u"grdFiltroDatosF_MINIMO"_s, u"F_MINIMO"_s, u"Mínimo"_s, 1);
        grFiltroDatos->addLevel(vista, u"grlFiltroDatos"_s);
    }

    void bbtnAplicarFiltroClick() override
    {
        TfInfBase::bbtnAplicarFiltroClick();
        ++aplicaciones;
        if (!tbResultado->isActive())
            tbResultado->open();
        addValues(*tbResultado, {{u"V_COD"_s, u"R%1"_s.arg(aplicaciones)}});
    }

    dataset::MemTable* tbResultado;
    dataset::MemTable* tbEnlace;
    dataset::MemTable* tbCampos;
    widgets::DateEdit* cdeDesde;
    widgets::DateEdit* cdeHasta;
    widgets::ComboBox* cbbFechas;
    widgets::CheckList* chlbCodRep;
    widgets::CheckBox* chbCodRep;
    widgets::TextEdit* edTexto;
    widgets::TextEdit* meCP;
    widgets::ButtonEdit* beCliente;
    widgets::RadioGroup* rgTipo;
    widgets::TextEdit* edOculto;
    widgets::TextEdit* edInactivo;
    widgets::TextEdit* edLigado;
    widgets::CurrencyEdit* edImporte;
    widgets::Grid* grFiltroDatos;
    int aplicaciones = 0;
};

std::unique_ptr<TfInfMuestra> makeReport()
{
    return std::unique_ptr<TfInfMuestra>(TfFormBase::Nuevo<TfInfMuestra>());
}

void fillFilter(TfInfMuestra& f)
{
    f.cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 12, 1)));
    f.cbbFechas->setCurrentIndex(1);
    f.chlbCodRep->addItem(u"R01"_s, u"R01 - Ana Ruiz"_s, true);
    f.chlbCodRep->addItem(u"R02"_s, u"R02  - Luis, Gómez"_s, false);
    f.chlbCodRep->addItem(u"R03"_s, u"R03 sin guion"_s, true);
    f.chlbCodRep->item(1)->setCheckState(Qt::PartiallyChecked);
    f.chbCodRep->setChecked(true);
    f.edTexto->setText(u"Calle Mayor, 3: \"A\"/<b>"_s);
    f.meCP->setText(u"50001"_s);
    f.beCliente->setText(u"Pérez & Cía"_s);
    f.edOculto->setText(u"no"_s);
    f.edInactivo->setText(u"no"_s);
    f.edImporte->setText(u"12"_s);
    addValues(*f.tbCampos, {{u"V_CAMPO"_s, u"Campo pers. 1"_s}, {u"V_VALOR"_s, u"a\\b"_s}, {u"F_MINIMO"_s, 3.5}});
    addValues(*f.tbCampos, {{u"V_CAMPO"_s, u"Otro"_s}});
}

const QByteArray kGolden =
    R"({"cdeDesde":"01/12/26","cdeHasta":"","cbbFechas":1,)"
    R"("chlbCodRep_marcados":["R01",""],"chlbCodRep_desmarcados":["R02"],"chbCodRep":true,)"
    R"("edTexto":"Calle Mayor\u002C 3\u003A \"A\"/\u003Cb\u003E","meCP":"50001","beCliente":"P\u00E9rez \u0026 C\u00EDa","rgTipo":-1,)"
    R"("grdFiltroDatos":[{"grdFiltroDatosV_CAMPO":1,"grdFiltroDatosV_VALOR":"a\\b"},)"
    R"({"grdFiltroDatosV_CAMPO":-1,"grdFiltroDatosV_VALOR":""}]})";

} // namespace

TEST_F(TfInfBaseTest, OpensEmptyAndF5OrTheButtonAppliesTheFilter)
{
    auto f = makeReport();
    addValues(*f->tbResultado, {{u"V_COD"_s, u"viejo"_s}});
    f->show();
    EXPECT_FALSE(f->tbResultado->isActive());
    EXPECT_EQ(f->grdInfBase()->rowCount(), 0);
    EXPECT_FALSE(f->JSONFiltros().has_value());
    EXPECT_EQ(f->AyudaTeclado(f->grInfBase()),
              u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);

    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->edTexto->setFocus();
    QTest::keyClick(f->edTexto, Qt::Key_F5);
    EXPECT_EQ(f->aplicaciones, 1);
    EXPECT_EQ(f->grdInfBase()->rowCount(), 1);
    EXPECT_FALSE(f->JSONFiltros().has_value()) << "without MontaJSONFiltros no JSON is built";
    EXPECT_TRUE(f->grInfBase()->isAncestorOf(QApplication::focusWidget()));
    ASSERT_EQ(f->VistaActiva(), f->grdInfBase());

    // The grid menu's entries act on the active view through the base form's actions.
    f->barmngInfBase()->action(u"bbtnSelMultiple"_s)->trigger();
    EXPECT_TRUE(f->grdInfBase()->multiSelect());
    f->barmngInfBase()->action(u"bbtnAgrupar"_s)->trigger();
    EXPECT_TRUE(f->grdInfBase()->groupByBoxVisible());
    f->barmngInfBase()->menu(u"bbtnRejilla"_s)->aboutToShow();
    EXPECT_TRUE(f->barmngInfBase()->action(u"bbtnSelMultiple"_s)->isChecked());
    f->barmngInfBase()->action(u"bbtnSelMultiple"_s)->trigger();
    EXPECT_FALSE(f->grdInfBase()->multiSelect());

    f->barmngInfBase()->action(u"bbtnAplicarFiltro"_s)->trigger();
    EXPECT_EQ(f->aplicaciones, 2);

    // The advanced filter and its clearing act on the active view.
    QTimer::singleShot(0, f.get(), [] {
        auto* dialog = qobject_cast<widgets::GridFilterDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->addCondition(nullptr);
        dialog->clearConditions();
        dialog->setJoin(dataset::GridFilter::Join::Or);
        dialog->accept();
    });
    f->grdInfBase()->setColumnFilter(f->grdInfBase()->columnByField(u"V_COD"_s),
                                     dataset::GridFilterCondition::Operator::Equal, u"R1"_s);
    f->barmngInfBase()->action(u"bbtnFiltroAv"_s)->trigger();
    EXPECT_TRUE(f->grdInfBase()->filter().isEmpty());
    f->grdInfBase()->setColumnFilter(f->grdInfBase()->columnByField(u"V_COD"_s),
                                     dataset::GridFilterCondition::Operator::Equal, u"R1"_s);
    f->barmngInfBase()->action(u"bbtnBorraFiltros"_s)->trigger();
    EXPECT_TRUE(f->grdInfBase()->filter().isEmpty());

    // Every showing starts empty; with CierraTabla off the rows stay.
    f->hide();
    f->show();
    EXPECT_FALSE(f->tbResultado->isActive());
    f->setCierraTabla(false);
    f->bbtnAplicarFiltroClick();
    f->hide();
    f->show();
    EXPECT_TRUE(f->tbResultado->isActive());
    EXPECT_EQ(f->grdInfBase()->rowCount(), 1);
}

TEST_F(TfInfBaseTest, TheFilterPanelGrowsToItsControlsAndKeepsItsHeightOtherwise)
{
    auto f = makeReport();
    f->show();
    const int alto = f->pnFiltro()->height();
    EXPECT_EQ(alto, 144);

    // A filter taller than the panel: the panel grows; the box shows whole.
    auto* caja = new QGroupBox(u"Buscar por fecha de"_s, f->pnFiltro());
    caja->setMinimumHeight(alto + 120);
    QLayout* capa = f->pnFiltro()->layout();
    if (!capa)
        capa = new QVBoxLayout(f->pnFiltro());
    capa->addWidget(caja);
    caja->show();
    f->hide();
    f->show();
    EXPECT_GE(f->pnFiltro()->height(), alto + 120);
    EXPECT_GE(caja->height(), alto + 120);
}

TEST_F(TfInfBaseTest, EscClosesTheWindowWithItsTableAndFilters)
{
    auto f = makeReport();
    f->setMontaJSONFiltros(true);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->bbtnAplicarFiltroClick();
    ASSERT_TRUE(f->tbResultado->isActive());
    ASSERT_TRUE(f->JSONFiltros().has_value());
    QTest::keyClick(f->edTexto, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->tbResultado->isActive());
    EXPECT_FALSE(f->JSONFiltros().has_value());

    // With CierraTabla off the closing keeps the rows but not the filters.
    f->show();
    f->setCierraTabla(false);
    f->setMontaJSONFiltros(true);
    f->bbtnAplicarFiltroClick();
    f->barmngInfBase()->action(u"bbtnCerrar"_s)->trigger();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->tbResultado->isActive());
    EXPECT_FALSE(f->JSONFiltros().has_value());
}

// Esc with a drop-down open closes the list alone, the window staying open: the key comes from
// the window system to the window, whose focus stays on the combo box while its list shows.
TEST_F(TfInfBaseTest, EscInAnOpenDropDownClosesTheListAlone)
{
    auto f = makeReport();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->cbbFechas->setFocus();
    f->cbbFechas->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f->cbbFechas->view()->isVisible(); }));
    QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f->cbbFechas->view()->isVisible(); }));
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible()) << "Esc again closes the window";
}

// A report opens empty, so the first showing fits the columns to their captions alone: the first
// rows it gets fit them again, once; a refresh keeps what the user made of them, and a window
// opened with the user's saved layout keeps its widths.
TEST_F(TfInfBaseTest, TheFirstRowsFitTheColumnsUnlessTheUserSavedTheirWidths)
{
    const QString ancho = u"WWWWWWWWWW"_s;
    auto llena = [&ancho](TfInfMuestra& f) {
        f.tbResultado->close();
        f.tbResultado->open();
        for (const QString& cod : {u"R1"_s, ancho})
            addValues(*f.tbResultado, {{u"V_COD"_s, cod}});
        QCoreApplication::processEvents();
    };
    auto f = makeReport();
    f->show();
    widgets::GridColumn* cod = f->grdInfBase()->columnByField(u"V_COD"_s);
    const QFontMetrics fm(f->grdInfBase()->site()->font());
    ASSERT_LT(cod->width(), fm.horizontalAdvance(ancho)) << "fitted to the caption when shown empty";
    llena(*f);
    EXPECT_GE(cod->width(), fm.horizontalAdvance(ancho));

    cod->setWidth(30);
    llena(*f);
    EXPECT_EQ(cod->width(), 30);

    f->accion(u"miGrabaPreferencias"_s)->trigger();
    SesionActiva.CargaPreferenciasAuto = true;
    auto second = makeReport();
    second->show();
    llena(*second);
    EXPECT_EQ(second->grdInfBase()->columnByField(u"V_COD"_s)->width(), 30);
}

TEST_F(TfInfBaseTest, TheFilterPanelBecomesTheGoldenJsonEveryTimeAnew)
{
    auto f = makeReport();
    f->setMontaJSONFiltros(true);
    fillFilter(*f);
    f->show();
    f->bbtnAplicarFiltroClick();
    ASSERT_TRUE(f->JSONFiltros().has_value());
    EXPECT_EQ(f->JSONFiltros()->toJson(), kGolden);

    // Built anew: the same order, nothing left over from the first time.
    f->edTexto->setEnabled(false);
    f->rgTipo->setItemIndex(1);
    f->bbtnAplicarFiltroClick();
    QByteArray expected = kGolden;
    expected.replace(R"("edTexto":"Calle Mayor\u002C 3\u003A \"A\"/\u003Cb\u003E",)", "");
    expected.replace(R"("rgTipo":-1)", R"("rgTipo":1)");
    EXPECT_EQ(f->JSONFiltros()->toJson(), expected);

    const QByteArray out = testsupport::runPython(
        "import sys, json\n"
        "d = json.loads(sys.stdin.read())\n"
        "print(list(d.keys()))\n"
        "print(d['beCliente'].encode('latin-1').decode('cp1252'), d['chlbCodRep_marcados'], d['grdFiltroDatos'][0])\n",
        {}, expected);
    EXPECT_EQ(QString::fromUtf8(out),
              u"['cdeDesde', 'cdeHasta', 'cbbFechas', 'chlbCodRep_marcados', 'chlbCodRep_desmarcados', 'chbCodRep', "
              "'meCP', 'beCliente', 'rgTipo', 'grdFiltroDatos']\n"
              "Pérez & Cía ['R01', ''] {'grdFiltroDatosV_CAMPO': 1, 'grdFiltroDatosV_VALOR': 'a\\\\b'}\n"_s);
}

TEST_F(TfInfBaseTest, EmptyCheckListsAndNoChoicesGiveEmptyArraysAndMinusOne)
{
    QWidget panel;
    auto* list = new widgets::CheckList(&panel);
    list->setObjectName(u"chlbVacia"_s);
    list->addItem(u"1"_s, u"1 - Uno"_s, false);
    auto* combo = new widgets::ComboBox(&panel);
    combo->setObjectName(u"cbbNada"_s);
    auto* box = new widgets::CheckBox(&panel);
    box->setObjectName(u"chbNo"_s);
    auto* again = new widgets::TextEdit(&panel);
    again->setObjectName(u"cbbNada"_s);
    again->setText(u"segundo"_s);
    std::optional<core::JsonValue> json;
    MontaJSON(&panel, json, false);
    EXPECT_EQ(json->toJson(), R"({"chlbVacia_marcados":[],"chlbVacia_desmarcados":["1"],"cbbNada":"segundo","chbNo":false})");
    // Without emptying, a second pass adds to what is there.
    auto* extra = new widgets::TextEdit(&panel);
    extra->setObjectName(u"edExtra"_s);
    combo->setObjectName(u"cbbOtro"_s);
    again->setObjectName(u"edOtro"_s);
    MontaJSON(&panel, json, false);
    EXPECT_EQ(json->toJson(), R"({"chlbVacia_marcados":[],"chlbVacia_desmarcados":["1"],"cbbNada":"segundo","chbNo":false,)"
                              R"("cbbOtro":-1,"edOtro":"segundo","edExtra":""})");
}
