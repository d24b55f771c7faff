/*
 * Drives the pages of the pickup search one by one, without the form that holds them and without a
 * server. What the user sets on a page ends up in the filter of a shared model, and static
 * functions of the pages turn that filter into SQL or into a message. The fixture supplies the
 * window, the model, the commands and local tables, and its fragmento() reduces either outcome to
 * one text to compare. A page that has editors but does not write by itself needs Escribe() before
 * its fragment is asked for.
 */
#include "data/QueryFragment.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RejillaCondiciones.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/reports/ModeloConsRecogidas.h"
#include "pickups/reports/PaginaAgenciasCons.h"
#include "pickups/reports/PaginaAvanzadoCons.h"
#include "pickups/reports/PaginaFechasCons.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;

namespace {

// The pages of the pickup search without their host: a window, the model, the commands and two
// agencies on the local data modules.
struct PaginasConsSinHost {
    // The members are already built when this body runs, but the pages are not: each test creates
    // them afterwards, so they find the session and the tables filled.
    PaginasConsSinHost()
    {
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        DataModules::openLocal(dm.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Valdemora"_s}},
                                                              {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}}});
        // The customer's names for the five free fields. The advanced page offers the first four
        // as fields of a condition, and the fifth has its own combo box.
        DataModules::openLocal(dm.mantenimientos.tbPrefRecogidas, {{{u"V_DES_CAMPO_1"_s, u"Pedido"_s}, {u"V_DES_CAMPO_2"_s, u"Lote"_s},
                                                                     {u"V_DES_CAMPO_3"_s, u"Muelle"_s}, {u"V_DES_CAMPO_4"_s, u"Caja"_s},
                                                                     {u"V_DES_CAMPO_5"_s, u"Urgente"_s}}});
    }
    // Gives the text of a valid fragment, or the first message between angle brackets when the
    // settings are refused. A page that adds no condition gives an empty text, which cannot be
    // mistaken for a refusal. The fragment starts with And, hence the leading " and " in the
    // expected texts.
    QString fragmento(const std::function<void(QueryFragment&, const FiltroConsRecogidas&)>& paso) const
    {
        QueryFragment q(QueryFragment::Start::And);
        paso(q, modelo.Filtro());
        return q.isValid() ? q.text() : u"<" + (q.messages().isEmpty() ? QString() : q.messages().first().text) + u">";
    }

    // The guard comes first, so it exists before the constructor changes the session and is
    // destroyed last. The window and the model come before the context that is made from them.
    testsupport::SesionActivaGuard sesion;
    DataModules dm;
    TfFormBase ventana;
    ModeloConsRecogidas modelo;
    ComandosFormulario comandos{&ventana};
    ContextoPagina<ModeloConsRecogidas> contexto{ventana, modelo};
};

} // namespace

TEST(PaginasConsRecogidas, TheAgencyTabsLoadOnceCopyTheFirstAndWriteTheirTicksIntoTheModel)
{
    PaginasConsSinHost c;
    QTabWidget pc;
    QList<PaginaAgenciasCons*> paginas;
    for (const PaginaAgenciasCons::Definicion& d : PaginaAgenciasCons::Definiciones()) {
        // On the first round the list is empty and value(0) gives a null pointer, so the first tab
        // has nothing to copy from. The later ones receive the first tab as their source.
        paginas.append(new PaginaAgenciasCons(d, c.contexto, paginas.value(0), &pc));
        paginas.last()->AnadeA(pc);
    }
    for (PaginaAgenciasCons* p : paginas)
        p->Crea(c.comandos);
    for (PaginaAgenciasCons* p : paginas)
        EXPECT_EQ(p->Codigos(), (QStringList{u"000001"_s, u"000002"_s}));
    EXPECT_EQ(c.fragmento(PaginaAgenciasCons::AnadeAgencias), QString()) << "every \"Todas\" ticked";

    // "&Origen": one agency ticked; "D&estino": nothing ticked.
    paginas[1]->chlbLista()->setItemChecked(0, false);
    // Taking the tick off 000001 also clears "Todas", and the only agency left in the model is
    // 000002.
    EXPECT_FALSE(paginas[1]->chbTodas()->isChecked());
    EXPECT_EQ(c.modelo.Filtro().origen.codigos, QStringList{u"000002"_s});
    EXPECT_EQ(c.fragmento(PaginaAgenciasCons::AnadeAgencias), u" and (R.V_COD_AGE_ORI = '000002')"_s);
    // With "Todas" off and no agency ticked the setting cannot be met, so the whole fragment
    // becomes a message although the origin is still a valid restriction.
    paginas[2]->chbTodas()->setChecked(false);
    EXPECT_EQ(c.fragmento(PaginaAgenciasCons::AnadeAgencias), u"<Debe indicar al menos una agencia de destino>"_s);
    paginas[2]->chbTodas()->setChecked(true);
    paginas[1]->chbTodas()->setChecked(true);
    // With "Todas" ticked again the tab adds no condition, so the fragment is empty once more.
    EXPECT_TRUE(c.modelo.Filtro().origen.todos);
    EXPECT_EQ(c.fragmento(PaginaAgenciasCons::AnadeAgencias), QString());
}

TEST(PaginasConsRecogidas, TheDatesPageShowsTodayInAnEmptyEditorAndGivesTheRangeOfItsKind)
{
    PaginasConsSinHost c;
    PaginaFechasCons fechas(c.contexto);
    // Nothing has been written into the model yet, so it has no range.
    EXPECT_EQ(c.fragmento(PaginaFechasCons::AnadeFechas), u"<Debe indicar un rango de fechas>"_s);
    // Only one of the two editors gets a date, to tell apart the one that Muestra() fills with
    // today from the one it must leave alone.
    fechas.cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 12, 31)));
    fechas.Muestra();
    ASSERT_TRUE(fechas.cdeDesde->date());
    EXPECT_EQ(fechas.cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_EQ(fechas.cdeHasta->date()->date(), QDate(2026, 12, 31)) << "a date given stays";

    // The upper date is 31 December 2026 in all the cases. The pickup date is compared up to and
    // including that day. The request date carries a time, so its limit is "before 1 January
    // 2027", which still lets in a request made on the 31st in the afternoon.
    const struct {
        const char* nombre;
        std::optional<QDate> desde;
        bool solicitud;
        QString texto;
    } casos[] = {
        {"pickup date", QDate(2026, 12, 1), false, u" and R.D_FEC_REC >= '20261201' and R.D_FEC_REC <= '20261231'"_s},
        {"request date up to the next day", QDate(2026, 12, 1), true,
         u" and R.D_FEC_HORA_ALTA >= '20261201' and R.D_FEC_HORA_ALTA < '20270101'"_s},
        {"no \"Desde\"", std::nullopt, false, u"<Debe indicar un rango de fechas>"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        fechas.cdeDesde->setDate(caso.desde ? std::optional(core::DateTime::fromDate(*caso.desde)) : std::nullopt);
        (caso.solicitud ? fechas.rbFechaSolicitud() : fechas.rbFechaRecogida())->setChecked(true);
        // Passes the editors to the model. Without it the fragment would still be that of the case
        // before.
        fechas.Escribe();
        EXPECT_EQ(c.fragmento(PaginaFechasCons::AnadeFechas), caso.texto);
    }
    // The message focuses the empty editor.
    QueryFragment q(QueryFragment::Start::And);
    // Relies on the last case of the table, which leaves the "Desde" editor empty.
    PaginaFechasCons::AnadeFechas(q, c.modelo.Filtro());
    ASSERT_EQ(q.messages().size(), 1);
    EXPECT_EQ(q.messages().first().focus, fechas.cdeDesde);
}

TEST(PaginasConsRecogidas, TheAdvancedPageRunsItsNavigatorThroughTheCommandsAndWritesItsRows)
{
    PaginasConsSinHost c;
    PaginaAvanzadoCons avanzado(c.contexto);
    avanzado.Crea(c.comandos);
    RejillaCondiciones& rejilla = *avanzado.grdFiltroDatos();
    // pulsa() finds a command by the name of its button.
    const QString anadir = rejilla.BotonAnadir()->objectName();
    const QString borrar = rejilla.BotonBorrar()->objectName();
    EXPECT_EQ(avanzado.BotonesReglas(), QStringList{borrar});
    EXPECT_FALSE(rejilla.BotonBorrar()->isEnabled()) << "no row to delete";
    EXPECT_FALSE(c.comandos.pulsa(borrar));
    // With no condition rows, dates and agencies apply.
    EXPECT_TRUE(PaginaAvanzadoCons::IncluyeFechasAgencias(c.modelo.Filtro()));

    ASSERT_TRUE(c.comandos.pulsa(anadir));
    EXPECT_EQ(rejilla.NumFilas(), 1) << "one row per press, not two";
    EXPECT_TRUE(rejilla.BotonBorrar()->isEnabled());
    // The quote in the value must come out doubled inside the SQL text. The Or of a single row has
    // nothing to join and does not appear in the fragment.
    rejilla.setFila(0, {4, CriterioCondicion::Contiene, u"O'Brien"_s, Connector::Or});
    // The box counts now because there is a row. At the end of the test it is still off, but
    // without rows it no longer has any effect.
    avanzado.chbIncluirFechasAgencias()->setChecked(false);
    avanzado.cbbCampo5()->setCurrentIndex(2);
    ASSERT_EQ(c.modelo.Filtro().condiciones.size(), 1);
    EXPECT_EQ(c.modelo.Filtro().condiciones[0].valor, u"O'Brien"_s);
    EXPECT_FALSE(PaginaAvanzadoCons::IncluyeFechasAgencias(c.modelo.Filtro()));
    EXPECT_EQ(c.fragmento(PaginaAvanzadoCons::AnadeCondiciones), u" and (R.V_NOM_ORI like '%O''Brien%')"_s);
    EXPECT_EQ(c.fragmento(PaginaAvanzadoCons::AnadeCampo5), u" and (R.B_CAMPO_5 = 0)"_s);

    // Shown: the customer's names after the ten fixed choices, and the fifth field's name.
    avanzado.Muestra();
    // The page is shown a second time with the model marked as shown. The names must not be added
    // again: ten fixed choices and four names make 14, not 18.
    c.modelo.setMostrado(true);
    avanzado.Muestra();
    EXPECT_EQ(rejilla.Campos().size(), 14);
    EXPECT_EQ(rejilla.Campos().mid(10), (QStringList{u"Pedido"_s, u"Lote"_s, u"Muelle"_s, u"Caja"_s}));

    // Deleting the last row has to empty the model's conditions as well and disable the button
    // again.
    ASSERT_TRUE(c.comandos.pulsa(borrar));
    EXPECT_EQ(rejilla.NumFilas(), 0);
    EXPECT_TRUE(c.modelo.Filtro().condiciones.isEmpty());
    EXPECT_FALSE(rejilla.BotonBorrar()->isEnabled());
    EXPECT_TRUE(PaginaAvanzadoCons::IncluyeFechasAgencias(c.modelo.Filtro())) << "no rows: dates and agencies apply again";
}
