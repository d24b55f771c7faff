/*
 * Common behaviour of the parcel report windows: it lays out the filter tabs and the grid, runs
 * the report, excludes or includes shipments and prints. The pages registered by agrega are read
 * into one FiltroBultos, ConsultaBultos turns that into a statement, and the result table is
 * reopened with it as "AddSQL". The model keeps the statement and the date texts of that run, and
 * printing takes them from there. The date page and the grid have to be created before the window
 * is shown, since the later steps use m_fechas, m_tabla and m_otros without testing them.
 */
#include "reports/traceability/parcels/TfInfBultos.h"

#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "reports/traceability/parcels/ExclusionBultos.h"
#include "reports/traceability/parcels/PaginasBultos.h"
#include "service/EnviosStructArray.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Pieces of the keyboard hints, joined with commas in CargaAyudasTeclado.
const QString kIrEnvioBul = u"[F9] Ir a envío asociado"_s;
const QString kTeclasBul = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarBul = u"[Espacio] Marcar/Desmarcar"_s;

} // namespace

TfInfBultos::TfInfBultos(const QString& nombre, const QString& titulo, QWidget* parent) : TfInfBase(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    pnFiltro()->setFixedHeight(250);
    // Must exist before the two calls below, because creaControl adds each control to it.
    m_capa = new QHBoxLayout(pnFiltro());
    m_pcRangoFechas = creaControl(u"pcRangoFechas"_s);
    m_pcRangoAgencias = creaControl(u"pcRangoAgencias"_s);
    // The branches' control takes the spare width; the dates' one keeps to what it needs.
    m_capa->setStretchFactor(m_pcRangoAgencias, 1);
    connect(accion(u"acIrEnvio"_s), &QAction::triggered, this, [this] { EjecutaComando([this] { acIrEnvioExecute(); }); });
}

// The order of the calls is the order on screen, from left to right.
QTabWidget* TfInfBultos::creaControl(const QString& nombre)
{
    auto* control = new QTabWidget(pnFiltro());
    control->setObjectName(nombre);
    m_capa->addWidget(control);
    return control;
}

// The page is also kept in m_fechas, as FormShow and the keyboard hints reach for its editors
// directly.
PaginaFechasBultos* TfInfBultos::creaFechas(const QString& caption, const QList<FechaBultos>& fechas)
{
    m_fechas = new PaginaFechasBultos(caption, fechas, contexto(), m_pcRangoFechas);
    agrega(m_fechas, m_pcRangoFechas);
    return m_fechas;
}

// One suffix names both controls: "X" gives the list chlbX and the box chbX.
PaginaListaBultos* TfInfBultos::creaLista(const QString& pagina, const QString& caption, const QString& sufijo, const QString& todos,
                                          SeleccionConTodos FiltroBultos::* campo)
{
    return creaPagina<PaginaListaBultos>(NombresListaConTodos{pagina, caption, u"chlb"_s + sufijo, u"chb"_s + sufijo, todos}, campo);
}

// Showing the page is not enough: m_paginas is the list that Filtro, marcaListas and the keyboard
// hints walk, so a page missing from it would be visible but would not filter.
void TfInfBultos::agrega(PaginaFiltroBultos* pagina, QTabWidget* control)
{
    pagina->AnadeA(*control);
    m_paginas.append(pagina);
}

void TfInfBultos::creaRejilla(dataset::MemTable& tabla, const QList<Columna>& columnas, const QString& informe)
{
    // A default Exclusion has an empty button name, which the other overload and CompruebaPermisos
    // take as "this report cannot exclude".
    creaRejilla(tabla, columnas, informe, Exclusion());
}

void TfInfBultos::creaRejilla(dataset::MemTable& tabla, const QList<Columna>& columnas, const QString& informe, const Exclusion& exclusion)
{
    m_tabla = &tabla;
    m_informe = informe;
    m_exclusion = exclusion;
    m_modelo.setTabla(m_tabla);
    widgets::GridTableView* vista = grdInfBase();
    vista->setTable(m_tabla);
    // The columns come before the summaries, which look theirs up by field name.
    for (const Columna& c : columnas)
        vista->addColumn(u"grdInfBase"_s + QString::fromUtf8(c.campo), QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.tag);
    vista->setFooterSummary(vista->columnByField(u"V_COD_AGE_CARGO"_s), widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(nullptr, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);
    vista->setFooterSummary(vista->columnByField(u"I_BUL"_s), widgets::SummaryKind::Sum, u"0"_s);
    QList<std::pair<QString, QString>> botones{{u"bbtnEnvios"_s, u"Ir a envío"_s}};
    if (!exclusion.excluir.isEmpty())
        botones += {{exclusion.excluir, exclusion.textoExcluir}, {exclusion.incluir, exclusion.textoIncluir}};
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barmngOtros"_s, botones);
    // One handler serves the whole bar and tells the buttons apart by name. It checks the action's
    // state again, so a button disabled by CompruebaPermisos does nothing even if its signal
    // arrives.
    connect(m_otros, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_otros->action(nombre);
        if (!boton || !boton->isVisible() || !boton->isEnabled())
            return;
        if (nombre == u"bbtnEnvios")
            EjecutaComando([this] { acIrEnvioExecute(); });
        else if (nombre == m_exclusion.excluir || nombre == m_exclusion.incluir)
            EjecutaComando([this, nombre] { Excluye(nombre == m_exclusion.excluir); });
    });
    vista->setCellDoubleClickHandler([this] { acIrEnvioExecute(); });
}

// Brings each list into line with its box in both directions: an unchecked box clears the whole
// list, so marks made one by one are lost.
void TfInfBultos::marcaListas()
{
    for (const PaginaFiltroBultos* p : m_paginas)
        for (const ListaConTodos* l : p->Listas())
            l->lista->checkAll(l->todos->isChecked());
}

void TfInfBultos::RegistraPreferencias()
{
    // For the pages in m_enPerfil the box's state is registered, not the marks of the single
    // items.
    TfInfBase::RegistraPreferencias();
    for (PaginaListaBultos* p : m_enPerfil)
        RegistraPropiedades(p->chbTodas(), {u"checked"_s});
}

void TfInfBultos::FormShow()
{
    TfInfBase::FormShow();
    m_pcRangoAgencias->setCurrentIndex(0);
    // Only an empty editor gets today's date; one that already has a date keeps it.
    for (widgets::DateEdit* d : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        if (!d->date())
            d->setDate(core::DateTime::fromDate(QDate::currentDate()));
    // Drops rows left from an earlier use, so the grid stays empty until the filter is applied.
    if (m_tabla->isActive())
        m_tabla->close();
}

// Starts from the defaults and lets each page overwrite its own fields, so a report without some
// tab simply leaves that condition at its default.
FiltroBultos TfInfBultos::Filtro() const
{
    FiltroBultos f;
    for (const PaginaFiltroBultos* p : m_paginas)
        p->Lee(f);
    return f;
}

// A failed check keeps the rows and the printing texts of the last run.
void TfInfBultos::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroBultos filtro = Filtro();
    // "E" has to be the shipment's alias in the statement, because the visibility condition is
    // written with it.
    const UsuarioBultos usuario{SesionActiva.TipoUsuario, SesionActiva.CodAgencia, FiltroVisibilidadEnvios(u"E"_s)};
    const QueryFragment consulta = ConsultaBultos(filtro, usuario);
    // Leaves before the model or the table is touched, so the rows on screen and the texts for
    // printing still belong together.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The texts are fixed at the time of the run, so editing the dates afterwards does not alter
    // the print of the rows already shown. Both dates are read without another test:
    // ConsultaBultos may only give a valid statement when they are set.
    m_modelo.setTextosImpresion(TituloFechaBultos(filtro.fecha), filtro.desde->toString(u"dd/MM/yyyy"_s), filtro.hasta->toString(u"dd/MM/yyyy"_s));
    m_modelo.setConsultaEnviada(consulta.text());
    // The parameter is set between closing and opening so that the rows are fetched with the new
    // statement.
    m_tabla->close();
    m_tabla->setParam(u"AddSQL"_s, m_modelo.Consulta());
    m_tabla->open();
    AvisaMaxRegistros(*m_tabla);
}

// Works in three steps: collects the selected rows, lets EnviosAExcluir reduce them to the
// shipments to send, and calls the server once with them all. A closed table yields no rows and so
// ends in the same message as an empty selection.
void TfInfBultos::Excluye(bool excluir)
{
    QList<FilaBulto> filas;
    if (m_tabla->isActive()) {
        widgets::GridTableView& vista = *grdInfBase();
        // Reads a field of a given record by position, leaving the table's current record where it
        // is.
        const auto valor = [this](int registro, const QString& campo) { return m_tabla->valueAt(registro, m_tabla->fieldIndex(campo)); };
        for (const int fila : vista.selectedRows()) {
            // Grid rows follow the grid's grouping and order, so each is translated to its
            // position in the table; a negative position has no record behind it and is skipped.
            const int r = vista.tablePositionOfRow(fila);
            if (r >= 0)
                filas.append({valor(r, u"V_COD_AGE_CARGO"_s).toString(), valor(r, u"V_COD_AGE_ORI"_s).toString(),
                              valor(r, u"V_ALBARAN"_s).toString(), valor(r, m_exclusion.campo).toBool()});
        }
    }
    if (filas.isEmpty()) {
        MuestraMensaje(rsgInformacion, u"Debe seleccionar al menos un registro"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    const QList<FilaBulto> envios = EnviosAExcluir(filas, excluir, m_exclusion.soloCambian);
    // Rows were selected but none is left to send; the message depends on the direction asked for.
    if (envios.isEmpty()) {
        MuestraMensaje(rsgInformacion, excluir ? m_exclusion.yaExcluidas : m_exclusion.yaIncluidas, MB_ICONINFORMATION, MB_OK);
        return;
    }
    EnviosStructArray array;
    for (const FilaBulto& e : envios) {
        EnviosStruct& s = array.AddNew();
        s.strCodAgeCargo = e.codAgeCargo;
        s.strCodAgeOri = e.codAgeOri;
        s.strAlbaran = e.albaran;
    }
    // The server answers nothing: the rows come again from it rather than changed here.
    m_exclusion.llamada(array, excluir);
    // Runs the whole filter again with the controls as they are now: settings changed since the
    // last run take effect too, and if a check fails the old rows stay, still showing their former
    // exclusion state.
    bbtnAplicarFiltroClick();
}

// Uses the table's current record, not the selection, and does nothing without rows. The action,
// the bar's button and a double click all end here.
void TfInfBultos::acIrEnvioExecute()
{
    if (!m_tabla->isActive() || m_tabla->recordCount() == 0)
        return;
    AbreEnvio(m_tabla->value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla->value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla->value(u"V_ALBARAN"_s).toString(), TModoApertura::moaTrazabilidad, u"tsEnvio"_s);
}

void TfInfBultos::bbtnImprimirClick()
{
    TfInfBase::bbtnImprimirClick();
    // The report has to be loaded before its texts can be assigned, and they must be in place
    // before it is printed. They come from the model, and are empty if no filter has been applied
    // yet.
    CargaInforme(m_informe, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, m_modelo.TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, m_modelo.TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, m_modelo.TextoFecha());
    ImprimeInforme(m_informe, grdInfBase(), 0, false, true, true, true);
}

// Excluding and including write: the window's profile must give "LE".
void TfInfBultos::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // Both parts are needed: a window without a profile gives no right to write, whatever
    // DerechoPerfil returns.
    m_escritura = TienePerfil() && DerechoPerfil() == u"LE"_s;
    // Reports without exclusion never added these two buttons, so there is no action to enable.
    if (!m_exclusion.excluir.isEmpty())
        for (const QString& boton : {m_exclusion.excluir, m_exclusion.incluir})
            m_otros->action(boton)->setEnabled(m_escritura);
}

void TfInfBultos::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(m_fechas->cbbFechas, kIrEnvioBul + u", "_s + kTeclasBul);
    for (widgets::DateEdit* d : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(d, kIrEnvioBul + u", [F3] Buscar fecha, "_s + kTeclasBul);
    // The hints come from what each page declares in Listas, Casillas and ListasSueltas; a new
    // control gets its hint by being returned from one of them.
    for (const PaginaFiltroBultos* p : m_paginas) {
        for (const ListaConTodos* l : p->Listas()) {
            setAyudaTeclado(l->todos, kIrEnvioBul + u", "_s + kMarcarBul + u", "_s + kTeclasBul);
            setAyudaTeclado(l->lista, kIrEnvioBul + u", "_s + kMarcarBul + u", [Esc] Cerrar"_s);
        }
        for (QWidget* w : p->Casillas())
            setAyudaTeclado(w, kMarcarBul + u", "_s + kIrEnvioBul + u", "_s + kTeclasBul);
        for (widgets::CheckList* l : p->ListasSueltas())
            setAyudaTeclado(l, kMarcarBul + u", "_s + kIrEnvioBul + u", [F5] Aplicar filtro, [Esc] Cerrar"_s);
        // The combo of excluded rows is in none of those three lists, so its page is recognised by
        // type.
        if (const auto* mostrar = qobject_cast<const PaginaMostrarBultos*>(p))
            setAyudaTeclado(mostrar->cbbMostrarExcl, kIrEnvioBul + u", "_s + kTeclasBul);
    }
    setAyudaTeclado(grInfBase(), kIrEnvioBul + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
}
