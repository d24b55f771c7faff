/*
 * Runs a dialog that searches the services of the session's customer and shows them in a grid.
 * Filtro gathers the controls, ConsultaConsServicios turns them into a query fragment, and
 * bAplicarClick reopens the service table with it. The rows live in fcdmSincFactu, which must
 * exist before the form is built, and not in the form. On closing, done stores the filter in a
 * static record, and FormCreate restores it while the same module's table is alive.
 */
#include "invoicing/reports/TfConsServicios.h"

#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PaginaFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ColumnaConsServicios {
    const char16_t* campo;
    const char16_t* titulo;
    int tag;
    bool visible;
};

// The grid's columns follow this order, and the first entry is the one widened for the row
// indicator. Entries marked false still create a column, only an invisible one.
constexpr ColumnaConsServicios kColumnasConsServicios[] = {
    {u"V_COD", u"Código", 0, true},
    {u"D_FECHA", u"Fecha", widgets::ColumnTag::Fecha, true},
    {u"V_COD_CLI_DEP", u"Cód. departamento", 0, true},
    {u"V_NOM_DEP", u"Nombre departarmento", 0, true},
    {u"V_REF", u"Referencia", 0, true},
    {u"B_COMPLETO", u"Completo", 0, true},
    {u"V_COD_REP", u"Cód. repartidor", 0, true},
    {u"V_NOM_REP", u"Nombre repartidor", 0, true},
    {u"V_COD_CLI", u"Cód. cliente", 0, false},
    {u"V_COD_CLI_OPEN", u"Open", 0, false},
    {u"V_COD_TIPO_SERV", u"Tipo servicio", 0, false},
};

const QString kTeclasConsServicios = u"[F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
const QString kMarcarConsServicios = u"[Espacio] Marcar/Desmarcar"_s;

// The filter the last search of the session left, for the next one: it goes with the session's
// invoicing module, whose result table it names.
struct GuardadoConsServicios {
    // Becomes null when the table is destroyed, so a filter left by an ended module is not taken
    // for the next one's.
    QPointer<dataset::MemTable> tabla;
    std::optional<QDate> desde, hasta;
    int completo = 0;
    bool todos = true;
    QStringList marcados;
};
// Created on first use and kept until the program ends, so it outlasts each form.
GuardadoConsServicios& guardadoConsServicios()
{
    static GuardadoConsServicios guardado;
    return guardado;
}
// Null until a form has closed once, and again when the stored table is gone or is not the current
// module's. FormCreate then leaves the controls at their defaults.
const GuardadoConsServicios* guardadoDeLaSesion()
{
    const GuardadoConsServicios& g = guardadoConsServicios();
    return g.tabla && g.tabla == &fcdmSincFactu->tbConsServicios ? &g : nullptr;
}

} // namespace

TfConsServicios::TfConsServicios(QWidget* parent) : TfFormBase(parent), m_comandos(new ComandosFormulario(this))
{
    setObjectName(u"fConsServicios"_s);
    setWindowTitle(u"Consulta de servicios"_s);
    setMinimumSize(720, 520);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    auto* filtros = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    m_fechas = CreaRangoFechas(contenido, u" Rango de fechas "_s, Qt::Vertical);
    // The label is found through its buddy, the start date box, and its text replaced to give it
    // the Alt+D accelerator.
    for (QLabel* etiqueta : m_fechas.grupo->findChildren<QLabel*>())
        if (etiqueta->buddy() == m_fechas.desde)
            etiqueta->setText(u"&Desde"_s);
    izquierda->addWidget(m_fechas.grupo);
    auto* filaCompleto = new QHBoxLayout;
    auto* etiquetaCompleto = new QLabel(u"Completo"_s, contenido);
    m_completo = new QComboBox(contenido);
    m_completo->setObjectName(u"cbbCompleto"_s);
    m_completo->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
    etiquetaCompleto->setBuddy(m_completo);
    filaCompleto->addWidget(etiquetaCompleto);
    filaCompleto->addWidget(m_completo, 1);
    izquierda->addLayout(filaCompleto);
    izquierda->addStretch(1);
    filtros->addLayout(izquierda);
    m_repartidores = CreaListaConTodos(contenido, u" Filtro de repartidores"_s, u"chlbRepartidores"_s, u"chbTodos"_s, u"Todos"_s);
    filtros->addWidget(m_repartidores.grupo, 1);
    columna->addLayout(filtros);

    m_grid = new widgets::Grid(contenido);
    m_grid->setObjectName(u"grdConsServicios"_s);
    m_vista = new widgets::GridTableView;
    m_vista->setObjectName(u"tvConsServicios"_s);
    m_grid->addLevel(m_vista, u"lvConsServicios"_s);
    const QFontMetrics fm(m_grid->font());
    for (const ColumnaConsServicios& c : kColumnasConsServicios) {
        const QString campo = QString::fromUtf16(c.campo);
        const QString titulo = QString::fromUtf16(c.titulo);
        // The first column also holds the row indicator.
        const int indicador = m_vista->columns().isEmpty() ? m_vista->site()->indentation() : 0;
        widgets::GridColumn* columna = m_vista->addColumn(u"tvConsServicios"_s + campo, campo, titulo, c.tag);
        columna->setVisible(c.visible);
        // Measured with the table's field, the caption and the font. Only the first pass adds the
        // indentation, because after it columns() is no longer empty.
        columna->setWidth(PaginaFormulario::AnchoColumna(fm, fcdmSincFactu->tbConsServicios, campo, titulo) + indicador);
    }
    columna->addWidget(m_grid, 1);
    // A double click accepts only when the table has a row, and goes through the button so that it
    // runs the same command as F12.
    m_vista->setCellDoubleClickHandler([this] {
        if (TablaConFila(fcdmSincFactu->tbConsServicios))
            bAcepta->click();
    });

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAplicar = new QPushButton(u"&Aplicar"_s, contenido);
    bAplicar->setObjectName(u"bAplicar"_s);
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cancelar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    for (QPushButton* b : {bAplicar, bAcepta, bCancela})
        botones->addWidget(b);
    columna->addLayout(botones);
    m_comandos->registra(bAplicar, [this] { bAplicarClick(); });
    m_comandos->registra(bAcepta, [this] { accept(); });
    m_comandos->registra(bCancela, [this] { reject(); });
    setContenido(contenido);
}

void TfConsServicios::FormCreate()
{
    TfFormBase::FormCreate();
    dataset::MemTable& repartidores = fcdmSincFactu->tbConsRepartidores;
    // Closed before the parameter is set, so that opening fetches the drivers of the session's
    // branch anew.
    repartidores.close();
    repartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    repartidores.open();
    // The form does not close this table on entering or leaving, so rows of an earlier search can
    // show until the next "Aplicar".
    m_vista->setTable(&fcdmSincFactu->tbConsServicios);
    m_vista->setColumnAutoWidth(false);
    ConfiguraRejilla(*m_vista, true, false, false, false);
    if (const GuardadoConsServicios* g = guardadoDeLaSesion()) {
        // A date that was not stored is passed on as no value, which keeps "no date" apart from a
        // real day.
        const auto dia = [](const std::optional<QDate>& d) { return d ? std::optional(core::DateTime::fromDate(*d)) : std::nullopt; };
        m_fechas.desde->setDate(dia(g->desde));
        m_fechas.hasta->setDate(dia(g->hasta));
        m_completo->setCurrentIndex(g->completo);
        m_repartidores.todos->setChecked(g->todos);
    }
    CargaListaConTodos(repartidores, m_repartidores);
    // Marks can be set only once the list is filled, and they are matched by code. With "03" and
    // "07" stored and a list of "03" and "05", only "03" ends up marked and "07" is dropped.
    if (const GuardadoConsServicios* g = guardadoDeLaSesion(); g && !g->todos) {
        widgets::CheckList& lista = *m_repartidores.lista;
        for (int i = 0; i < lista.count(); ++i)
            lista.setItemChecked(i, g->marcados.contains(lista.itemCode(i)));
    }
    CargaAyudasTeclado();
}

void TfConsServicios::FormShow()
{
    TfFormBase::FormShow();
    RangoFechasHoy(*m_fechas.desde, *m_fechas.hasta);
    m_fechas.desde->setFocus();
}

void TfConsServicios::done(int resultado)
{
    // Stored whatever the result, so cancelling keeps the filter too, even one that was never
    // applied.
    const FiltroConsServicios f = Filtro();
    guardadoConsServicios() = GuardadoConsServicios{
        &fcdmSincFactu->tbConsServicios, f.desde, f.hasta, m_completo->currentIndex(), f.todosRepartidores, f.repartidores};
    TfFormBase::done(resultado);
}

void TfConsServicios::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    if (!m_grid)
        return;
    // The general text goes to every widget first, and the grid, the driver controls and the date
    // boxes then replace it. In the opposite order this loop would overwrite their own texts.
    for (QWidget* w : findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasConsServicios);
    setAyudaTeclado(m_grid, u"[F5] Aplicar filtro, [F12, Intro] Aceptar, [Esc] Cancelar"_s);
    // The loop above also reached the grid's inner widgets, so they need the grid's text as well.
    for (QWidget* w : m_grid->findChildren<QWidget*>())
        setAyudaTeclado(w, u"[F5] Aplicar filtro, [F12, Intro] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(m_repartidores.lista, kMarcarConsServicios + u", [F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(m_repartidores.todos, kMarcarConsServicios + u", "_s + kTeclasConsServicios);
    for (widgets::DateEdit* d : {m_fechas.desde, m_fechas.hasta})
        setAyudaTeclado(d, u"[F3] Buscar fecha, "_s + kTeclasConsServicios);
}

FiltroConsServicios TfConsServicios::Filtro() const
{
    FiltroConsServicios f;
    f.agencia = SesionActiva.CodAgencia;
    f.cliente = SesionActiva.CodCliente;
    // A department login is narrowed to its own department. Other logins leave the field at its
    // default, so branch and customer alone identify the session.
    if (SesionActiva.TipoLogin == LoginKind::Department)
        f.departamento = SesionActiva.CodDepartamento;
    f.desde = DiaFecha(*m_fechas.desde);
    f.hasta = DiaFecha(*m_fechas.hasta);
    // Pointers to the form's own boxes, valid only while it lives; done stores the dates but not
    // these.
    f.focoDesde = m_fechas.desde;
    f.focoHasta = m_fechas.hasta;
    // Converted from the caption, while the stored filter keeps the index, so rewording an item
    // affects this line and reordering affects the stored value.
    f.completo = threeWayOf(m_completo->currentText());
    const SeleccionConTodos repartidores = m_repartidores.Seleccion();
    f.todosRepartidores = repartidores.todos;
    f.repartidores = repartidores.codigos;
    return f;
}

void TfConsServicios::bAplicarClick()
{
    const QueryFragment consulta = ConsultaConsServicios(Filtro());
    // An invalid fragment leaves the table untouched, so earlier results stay on screen behind the
    // messages.
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& tabla = fcdmSincFactu->tbConsServicios;
    // Closed first so that open runs the query again with the new fragment.
    tabla.close();
    tabla.setParam(u"AddSQL"_s, consulta.text());
    tabla.open();
}

bool TfConsServicios::TeclaPrevia(const QKeyEvent& key)
{
    // Only bare keys count: Shift+F5, for one, goes on to the base class. click() does nothing on
    // a disabled button, yet the key is still consumed.
    if (key.modifiers() == Qt::NoModifier) {
        switch (key.key()) {
        case Qt::Key_F5:
            bAplicar->click();
            return true;
        case Qt::Key_F12:
            bAcepta->click();
            return true;
        case Qt::Key_Escape:
            bCancela->click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter accepts only from inside the grid. Elsewhere it is left to the base class, and
            // the key help announces it there as "Siguiente".
            if (!m_grid->isAncestorOf(focusWidget()))
                break;
            bAcepta->click();
            return true;
        default:
            break;
        }
    }
    // Ctrl+A does nothing in the result grid.
    if (key.key() == Qt::Key_A && key.modifiers() == Qt::ControlModifier && m_grid->isAncestorOf(focusWidget()))
        return true;
    return TfFormBase::TeclaPrevia(key);
}
