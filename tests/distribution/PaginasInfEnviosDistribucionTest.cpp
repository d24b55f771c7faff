/*
 * Works the controls of three pages of the distribution report and checks what each hands to the
 * report's filter. The pages are built alone on a shared context of window and local model, and
 * Lee copies their state into a fresh filter. Most checks stop at that filter; the one on
 * incidents goes on to the text of the query. Besides the values, the tests cover how controls act
 * on each other, where the order of the changes decides the result.
 */
#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "distribution/reports/PaginaEstadoDis.h"
#include "distribution/reports/PaginaOpcionesDis.h"

#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "tests/support/DataModulesSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The distribution report's pages alone: a bare window and the model on the local data modules.
struct PaginasDisSolas {
    // The model takes a table of d, and the context takes the window and the model, so they are
    // declared in that order.
    DataModules d;
    TfFormBase ventana;
    ModeloInfEnviosDistribucion modelo{d.consultas.tbInfEnviosDistribucion};
    ContextoPagina<ModeloInfEnviosDistribucion> contexto{ventana, modelo};
};

} // namespace

TEST(PaginasInfEnviosDistribucion, LasReglasDeResueltaYGraveSiguenElUltimoCambio)
{
    PaginasDisSolas p;
    distribucion::PaginaOtrasTablasDis pagina(p.contexto);
    QComboBox* resuelta = pagina.Combo(u"cbbResuelta"_s);
    QComboBox* grave = pagina.Combo(u"cbbGrave"_s);
    // Each step: the combo changed and the index it takes, then whether Resuelta and Grave are enabled.
    const struct {
        const char* combo;
        int indice;
        bool resuelta;
        bool grave;
    } pasos[] = {
        {"cbbIncidencias", 2, false, true}, // "No" disables Resuelta
        {"cbbImputacion", 1, true, true},   // "Sí" enables it again: the last change wins
        {"cbbImputacion", 2, false, true},
        {"cbbIncidencias", 0, true, true},
        {"cbbSeguimiento", 2, true, false},
        {"cbbDocumentacion", 1, true, false}, // the follow-up's rule again: still "No"
        {"cbbSeguimiento", 1, true, true},
    };
    for (const auto& paso : pasos) {
        SCOPED_TRACE(std::string(paso.combo) + " " + std::to_string(paso.indice));
        pagina.Combo(QString::fromUtf8(paso.combo))->setCurrentIndex(paso.indice);
        EXPECT_EQ(resuelta->isEnabled(), paso.resuelta);
        EXPECT_EQ(grave->isEnabled(), paso.grave);
    }

    // "No" incidents, then "Sí" imputations: Resuelta counts again, the incidents keep "not exists".
    pagina.Combo(u"cbbIncidencias"_s)->setCurrentIndex(2);
    // Chosen while the combo is disabled by the "No" in incidents. The next change enables it
    // again, so its value is in play when the filter is read.
    resuelta->setCurrentIndex(1);
    pagina.Combo(u"cbbImputacion"_s)->setCurrentIndex(1);
    FiltroInfEnviosDistribucion f;
    f.desde = f.hasta = QDate(2026, 12, 20);
    pagina.Lee(f);
    EXPECT_TRUE(f.resueltaHabilitada);
    EXPECT_EQ(f.incidencias, ThreeWay::No);
    const QString texto = ConsultaInfEnviosDistribucion(f, u"000001"_s, QString()).text();
    EXPECT_TRUE(texto.contains(u" and not exists (select I.B_RESUELTA from ENV_INCIDENCIAS I"_s)) << texto.toStdString();
    // Resuelta is enabled and set, yet it must add no condition, because the incidents are being
    // asked for as not existing.
    EXPECT_FALSE(texto.contains(u"I.B_RESUELTA = "_s)) << texto.toStdString();
}

TEST(PaginasInfEnviosDistribucion, OtrasLeeCadaListaEnSuCampo)
{
    PaginasDisSolas p;
    distribucion::PaginaOtrasDis pagina(p.contexto);
    // Pairs each combo with the filter field it must fill, through a pointer to member, so a new
    // option needs only one more row.
    const struct {
        const char* combo;
        ThreeWay FiltroInfEnviosDistribucion::*campo;
    } opciones[] = {
        {"cbbAcuse", &FiltroInfEnviosDistribucion::acuse},
        {"cbbSabado", &FiltroInfEnviosDistribucion::sabado},
        {"cbbTeclDes", &FiltroInfEnviosDistribucion::teclDestino},
        {"cbbGestOri", &FiltroInfEnviosDistribucion::gestOrigen},
        {"cbbGestDes", &FiltroInfEnviosDistribucion::gestDestino},
        {"cbbRetorno", &FiltroInfEnviosDistribucion::retorno},
        {"cbbReembolso", &FiltroInfEnviosDistribucion::reembolso},
        {"cbbAnticipo", &FiltroInfEnviosDistribucion::anticipo},
        {"cbbCobCte", &FiltroInfEnviosDistribucion::cobCliente},
        {"cbbPorteDeb", &FiltroInfEnviosDistribucion::porteDebido},
        {"cbbValor", &FiltroInfEnviosDistribucion::valor},
        {"cbbComprobante", &FiltroInfEnviosDistribucion::comprobante},
        {"cbbPesoSorter", &FiltroInfEnviosDistribucion::pesoSorter},
        {"cbbHoraConcertada", &FiltroInfEnviosDistribucion::horaConcertada},
        {"cbbModifDest", &FiltroInfEnviosDistribucion::modifDest},
    };
    // One combo at a time is set to "Yes" and the rest to "No", and then all the fields are
    // checked. Two combos written to each other's field would show up, which setting them all
    // alike would hide.
    for (const auto& elegida : opciones) {
        SCOPED_TRACE(elegida.combo);
        for (const auto& o : opciones)
            pagina.Combo(QString::fromUtf8(o.combo))->setCurrentIndex(o.combo == elegida.combo ? 1 : 2);
        FiltroInfEnviosDistribucion f;
        pagina.Lee(f);
        for (const auto& o : opciones)
            EXPECT_EQ(f.*o.campo, o.combo == elegida.combo ? ThreeWay::Yes : ThreeWay::No) << o.combo;
    }
    const FranjaInfEnviosDis franjas[] = {FranjaInfEnviosDis::Todos, FranjaInfEnviosDis::SinFranja, FranjaInfEnviosDis::Manana,
                                          FranjaInfEnviosDis::Tarde};
    QComboBox* franja = pagina.Combo(u"cbbFranjaHoraria"_s);
    EXPECT_EQ(franja->count(), 4);
    for (int i = 0; i < 4; ++i) {
        franja->setCurrentIndex(i);
        FiltroInfEnviosDistribucion f;
        pagina.Lee(f);
        EXPECT_EQ(f.franja, franjas[i]) << franja->currentText().toStdString();
    }
}

TEST(PaginasInfEnviosDistribucion, HayaYNoHayaPasadoSeExcluyenYHabilitanSuLista)
{
    PaginasDisSolas p;
    distribucion::PaginaEstadoDis pagina(p.contexto);
    // The list is filled by hand, with codes and no table behind it, and all three items start
    // unticked.
    for (const char* c : {"ALT", "REP", "ENT"})
        pagina.chlbEstadosPaso->addItem(QString::fromUtf8(c), QString::fromUtf8(c) + u" - x"_s, false);
    EXPECT_FALSE(pagina.chlbEstadosPaso->isEnabled());
    // The two boxes exclude each other, but unlike radio buttons both can be off: clicking the
    // ticked one again, as the last step does, leaves Ninguno.
    const struct {
        QCheckBox* pulsada;
        bool haya;
        bool noHaya;
        PasoEstadoInfEnviosDis paso;
    } pasos[] = {
        {pagina.chbHayaPasado, true, false, PasoEstadoInfEnviosDis::Haya},
        {pagina.chbNoHayaPasado, false, true, PasoEstadoInfEnviosDis::NoHaya},
        {pagina.chbHayaPasado, true, false, PasoEstadoInfEnviosDis::Haya},
        {pagina.chbHayaPasado, false, false, PasoEstadoInfEnviosDis::Ninguno},
    };
    // Ticked while the list is still disabled. The tick must survive the list being enabled and
    // disabled, and Lee returns REP even in the last step, where the choice is Ninguno.
    pagina.chlbEstadosPaso->setItemChecked(1, true);
    for (const auto& paso : pasos) {
        SCOPED_TRACE(paso.pulsada->text().toStdString());
        // click() toggles the box and emits clicked as a user's press does; setChecked() would not
        // emit that signal.
        paso.pulsada->click();
        EXPECT_EQ(pagina.chbHayaPasado->isChecked(), paso.haya);
        EXPECT_EQ(pagina.chbNoHayaPasado->isChecked(), paso.noHaya);
        EXPECT_EQ(pagina.chlbEstadosPaso->isEnabled(), paso.haya || paso.noHaya);
        FiltroInfEnviosDistribucion f;
        pagina.Lee(f);
        EXPECT_EQ(f.paso, paso.paso);
        EXPECT_EQ(f.estadosPaso, QStringList{u"REP"_s});
    }
}
