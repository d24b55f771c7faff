/*
 * Sets the widgets of the reception report's pages and checks the FiltroInfRecepEnvRep that each
 * page's Lee writes from them. No full window is needed: a fixture joins a bare window and a model
 * on local tables into the context the pages are built with. Each page fills its own part of the
 * filter, so one struct can be passed through several reads, and later reads must replace earlier
 * values. Pages with starting values or rows need PasoMostrar or Carga before Lee.
 */
#include "distribution/closing/ModeloInfRecepEnvRep.h"
#include "distribution/closing/PaginaListaRecep.h"
#include "distribution/closing/PaginaOtrasRecep.h"
#include "distribution/closing/PaginaRangoFechasRecep.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/DataModulesSupport.h"

#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The reception window's pages alone: a bare window and the model on the local data modules.
struct PaginasRecepSolas {
    // The order of these members matters: the model is bound to tables inside the data modules,
    // and the context to the window and the model, so each has to exist before the next.
    DataModules d;
    TfFormBase ventana;
    ModeloInfRecepEnvRep modelo{d.consultas.tbInfRecepEnvRep, d.consultas.tbConsVarGen};
    ContextoPagina<ModeloInfRecepEnvRep> contexto{ventana, modelo};
};

} // namespace

TEST(PaginasInfRecepEnvRep, OtrasLeeCadaOpcionEnSuCampo)
{
    PaginasRecepSolas p;
    distribucion::PaginaOtrasRecep otras(p.contexto);
    // Each combo is paired with a pointer to the filter member it should fill, so one loop can
    // check every pairing.
    const struct {
        QComboBox* combo;
        ThreeWay FiltroInfRecepEnvRep::*campo;
    } opciones[] = {
        {otras.cbbReembolso, &FiltroInfRecepEnvRep::reembolso}, {otras.cbbAnticipo, &FiltroInfRecepEnvRep::anticipo},
        {otras.cbbPorteDeb, &FiltroInfRecepEnvRep::porteDebido}, {otras.cbbCobCli, &FiltroInfRecepEnvRep::cobroCliente},
        {otras.cbbRetorno, &FiltroInfRecepEnvRep::retorno},      {otras.cbbAcuse, &FiltroInfRecepEnvRep::acuse},
    };
    // The combos are tested with this box off; with it on, at least cbbRetorno is disabled, as the
    // end of the test shows.
    otras.chbAlgunaVerdadera->setChecked(false);
    // One combo at a time is set to index 1, Yes, and the rest to index 2, No. Two fields swapped
    // in Lee would show up in the rounds of either combo.
    for (const auto& elegida : opciones) {
        SCOPED_TRACE(elegida.combo->objectName().toStdString());
        for (const auto& o : opciones)
            o.combo->setCurrentIndex(o.combo == elegida.combo ? 1 : 2);
        FiltroInfRecepEnvRep f;
        otras.Lee(f);
        EXPECT_FALSE(f.algunaVerdadera);
        for (const auto& o : opciones)
            EXPECT_EQ(f.*o.campo, o.combo == elegida.combo ? ThreeWay::Yes : ThreeWay::No) << o.combo->objectName().toStdString();
    }
    otras.chbAlgunaVerdadera->setChecked(true);
    FiltroInfRecepEnvRep f;
    otras.Lee(f);
    EXPECT_TRUE(f.algunaVerdadera);
    EXPECT_FALSE(otras.cbbRetorno->isEnabled());
}

TEST(PaginasInfRecepEnvRep, RangoDeFechasConHoyYLaFechaBuscada)
{
    PaginasRecepSolas p;
    distribucion::PaginaRangoFechasRecep fechas(p.contexto);
    fechas.PasoMostrar();
    FiltroInfRecepEnvRep f;
    fechas.Lee(f);
    EXPECT_EQ(f.desde, QDate::currentDate());
    EXPECT_EQ(f.hasta, QDate::currentDate());
    EXPECT_EQ(f.tipoFecha, FechaInfRecepEnvRep::Asignacion);
    EXPECT_EQ(f.recibido, ThreeWay::No);
    // The filter refers to the page's own edit, the same object and not a copy of its date.
    EXPECT_EQ(f.focoDesde, fechas.cdeDesde);

    fechas.rbEntrega->setChecked(true);
    fechas.cbbRecibido->setCurrentIndex(1);
    // An emptied date is read as no value. Today came in with PasoMostrar, which is not called
    // again here, so Lee does not fill the gap.
    fechas.cdeHasta->setDate(std::nullopt);
    fechas.Lee(f);
    EXPECT_EQ(f.tipoFecha, FechaInfRecepEnvRep::Entrega);
    EXPECT_EQ(f.recibido, ThreeWay::Yes);
    EXPECT_FALSE(f.hasta.has_value());
    // Index 0 is the third state, All, which differs from the No that the page starts with.
    fechas.cbbRecibido->setCurrentIndex(0);
    fechas.Lee(f);
    EXPECT_EQ(f.recibido, ThreeWay::All);
}

TEST(PaginasInfRecepEnvRep, LaListaDeRepartidoresActivosYSusCodigosMarcados)
{
    PaginasRecepSolas p;
    // The rows are out of order and one is inactive, so the expected list proves both the sorting
    // and the filtering.
    DataModules::openLocal(p.d.mantenimientos.tbRepartidores,
                           {{{u"V_COD"_s, u"REP02"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Dos"_s}, {u"B_ACTIVO"_s, true}},
                            {{u"V_COD"_s, u"REP09"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"De baja"_s}, {u"B_ACTIVO"_s, false}},
                            {{u"V_COD"_s, u"REP01"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Uno"_s}, {u"B_ACTIVO"_s, true}}});
    distribucion::PaginaListaRecep lista(distribucion::PaginaListaRecep::Lista::Repartidores, p.contexto);
    lista.Carga();
    EXPECT_EQ(lista.chlbLista()->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "active ones, by code";
    FiltroInfRecepEnvRep f;
    lista.Lee(f);
    EXPECT_TRUE(f.todosRepartidores);
    // "Todas" goes first and takes the marks of the items with it: ticking item 1 afterwards
    // leaves REP02 as the single code read.
    lista.chbTodas()->setChecked(false);
    lista.chlbLista()->setItemChecked(1, true);
    lista.Lee(f);
    EXPECT_FALSE(f.todosRepartidores);
    EXPECT_EQ(f.repartidores, QStringList{u"REP02"_s});
    EXPECT_TRUE(f.estados.isEmpty()) << "the couriers' tab writes no state";
}
