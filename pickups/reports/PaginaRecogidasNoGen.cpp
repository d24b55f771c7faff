/*
 * Lists the standing pickups that could not be generated and lets the user delete them or complete
 * one. Crea builds the grid, registers the commands and installs the calculation of the error text
 * on a table that belongs to the context, and the destructor puts the former calculation back.
 * Carga then fetches the rows for the session's agency. Loading, deleting and completing end in
 * trasBorrar, which brings the tab's mark and the buttons into line with the rows left.
 */
#include "pickups/reports/PaginaRecogidasNoGen.h"

#include "data/GridOperations.h"
#include "data/TableOperations.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/SigueTabla.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

// Pairs of field and caption, separated by semicolons. CV_ERROR is filled by the calculation that
// Crea installs, from I_COD_ERROR.
const char* const kColumnasNoGen =
    "V_COD_RF:Código recogida fija;D_FEC_REC:Fecha recogida;V_COD_AGE_CARGO:Agencia cargo;V_COD_AGE_ORI:Agencia origen;"
    "V_COD_AGE_DES:Agencia destino;V_NOM_ORI:Remitente;V_DIR_ORI:Dirección remitente;V_POB_ORI:Población remitente;"
    "V_CP_ORI:CP remitente;CV_ERROR:Error;F_ANTICIPO:Anticipo;F_REEMBOLSO:Reembolso;F_VALOR:Valor;B_AUT_KM:Kilómetro cero;"
    "B_SABADO:Sábado;V_COD_PAIS:País;V_REF:Referencia";

} // namespace

PaginaRecogidasNoGen::PaginaRecogidasNoGen(Contexto contexto, QWidget* padre)
    : PaginaFormulario(Nombre.toString(), u"Recogidas fijas mal generadas"_s, padre), m_contexto(std::move(contexto))
{
    QToolBar* barra = ConBarra(u"barRecNoGen"_s, {{Borrar.toString(), u"Borrar"_s},
                                                   {BorrarTodos.toString(), u"Borrar todos"_s},
                                                   {Completar.toString(), u"Completar"_s}});
    (void)barra;
}

void PaginaRecogidasNoGen::Crea(ComandosFormulario& comandos)
{
    PaginaFormulario::Crea(comandos);
    widgets::Grid* rejilla = NuevaRejilla(this, u"grdRecNoGen"_s, m_contexto.tabla, QString::fromUtf8(kColumnasNoGen));
    layout()->addWidget(rejilla);
    m_vista = rejilla->findChild<widgets::GridTableView*>();
    if (m_vista) {
        m_vista->setFooterSummary(m_vista->columnByField(u"V_COD_RF"_s), widgets::SummaryKind::Count, u"Total: 0 recogida/s"_s);
        m_vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de recogidas: 0"_s);
        // Goes through the button's action, so a double click takes the same path as the button
        // instead of a second one.
        m_vista->setCellDoubleClickHandler([this] {
            if (QAction* completar = Boton(Completar.toString()))
                completar->trigger();
        });
    }
    comandos.registra(Boton(Borrar.toString()), [this] { BorraActual(); });
    comandos.registra(Boton(BorrarTodos.toString()), [this] { BorraTodos(); });
    comandos.registra(Boton(Completar.toString()), [this] { CompletaActual(); });
    SigueTabla(this, m_contexto.tabla, [this] { HabilitaBotones(); });
    // Each occurrence's error as its text, while the page lives.
    dataset::MemTable& t = m_contexto.tabla;
    // The former calculation is saved before it is replaced, so that the destructor can restore
    // it.
    m_calculoAnterior = t.calcFields();
    t.setCalcFields([](dataset::MemTable& fila) {
        fila.setValue(u"CV_ERROR"_s, TextoErrorRecogida(fila.value(u"I_COD_ERROR"_s).toInt()));
    });
    // Tells the destructor that there is something to restore; a page destroyed before Crea leaves
    // the table's calculation untouched.
    m_calculoPuesto = true;
    HabilitaBotones();
}

// The table must outlive the page, as it is used here. The restore also keeps the table from
// staying tied to this page's calculation.
PaginaRecogidasNoGen::~PaginaRecogidasNoGen()
{
    if (m_calculoPuesto)
        m_contexto.tabla.setCalcFields(m_calculoAnterior);
}

QStringList PaginaRecogidasNoGen::BotonesReglas() const
{
    return {Borrar.toString(), BorrarTodos.toString(), Completar.toString()};
}

void PaginaRecogidasNoGen::HabilitaBotones()
{
    const bool filas = m_contexto.tabla.isActive() && m_contexto.tabla.recordCount() > 0;
    for (const QString& boton : BotonesReglas())
        setHabilitado(boton, filas);
}

// Crea should have run before, or the rows come without this page's error text. The table is
// closed first so that opening it again fetches with the new parameter.
void PaginaRecogidasNoGen::Carga()
{
    dataset::MemTable& t = m_contexto.tabla;
    if (t.isActive())
        t.close();
    t.setParam(u"V_COD_AGE_CARGO"_s, SesionActiva.CodAgencia);
    t.open();
    t.first();
    trasBorrar();
}

// Also runs after a load and after completing, not just after a deletion. A closed table counts as
// having no rows, and marcaPestana may be empty.
void PaginaRecogidasNoGen::trasBorrar()
{
    if (m_contexto.marcaPestana)
        m_contexto.marcaPestana(m_contexto.tabla.isActive() && m_contexto.tabla.recordCount() > 0);
    HabilitaBotones();
}

void PaginaRecogidasNoGen::BorraActual()
{
    dataset::MemTable& t = m_contexto.tabla;
    if (!t.isActive() || t.recordCount() == 0)
        return;
    if (MuestraMensaje(rsgConfirmacion, u"¿Desea eliminar el registro activo?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // The deletion is made in the table first and then handed to GrabaTabla; answering anything
    // but yes leaves before both.
    t.deleteRecord();
    GrabaTabla(t);
    trasBorrar();
}

void PaginaRecogidasNoGen::BorraTodos()
{
    dataset::MemTable& t = m_contexto.tabla;
    if (!t.isActive() || !m_vista)
        return;
    bool filtrado = false;
    QString filtro;
    // The grid's filter is applied to the table, so the count and the loop below see the rows the
    // user sees. The filter's former state comes back in filtrado and filtro.
    const bool aplicado = AplicaFiltroRejilla(*m_vista, true, filtrado, filtro);
    // Runs on every later way out, including no rows and a refused confirmation, so the narrowed
    // filter does not stay on the table. trasBorrar comes after the restore because it must count
    // the rows under the former filter: with 10 rows of which 3 pass and are deleted, the tab
    // still shows that there are rows.
    const auto restaura = qScopeGuard([&] {
        if (aplicado && (t.filter() != filtro || t.isFiltered() != filtrado)) {
            t.setFilter(filtro);
            t.setFiltered(filtrado);
        }
        trasBorrar();
    });
    if (t.recordCount() == 0)
        return;
    if (MuestraMensaje(rsgConfirmacion, u"¿Desea eliminar todos los registros?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    m_vista->beginUpdate();
    // Declared after the other guard and so run before it: the view is released first, then the
    // filter is restored.
    const auto descongela = qScopeGuard([&] { m_vista->endUpdate(); });
    t.first();
    // Ends when no row passes the filter. Saving waits until after the loop, so the batch goes to
    // GrabaTabla once.
    while (t.recordCount() > 0)
        t.deleteRecord();
    GrabaTabla(t);
}

void PaginaRecogidasNoGen::CompletaActual()
{
    dataset::MemTable& t = m_contexto.tabla;
    if (!t.isActive() || t.recordCount() == 0)
        return;
    // The pickup form of its own completes the occurrence; in search use the search ends first.
    const bool busqueda = m_contexto.busqueda && m_contexto.busqueda();
    // The search is asked about before it is closed, and the answer is kept because it also
    // chooses the mode of the form opened below.
    if (busqueda)
        m_contexto.ventana.done(QDialog::Rejected);
    AbreRecogidas(QString(), busqueda ? moaBusqRecNoGen : moaInfRecNoGen, u"tsRecogida"_s, 0);
    trasBorrar();
}

} // namespace recogidas
