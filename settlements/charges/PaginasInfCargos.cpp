/*
 * Builds the tabs on which the user narrows the charges report, and copies each tab's choices into
 * a shared FiltroInfCargos. Each Lee writes only its own part of the filter, so the caller can
 * pass one filter through the tabs in turn. The list tabs take their entries from lookup tables
 * through Carga, which their constructors here do not call, so it has to be called before there is
 * anything to choose. Radio groups are read by position, which ties the order of their captions to
 * the switch or cast that reads them.
 */
#include "settlements/charges/PaginasInfCargos.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

// Lays the items out in one row, a column for each, until a caller sets the columns again. Buttons
// are named by group and index, so the second one of rgTipo is "rgTipo1".
widgets::RadioGroup* GrupoInfCargos(QWidget* padre, const QString& nombre, const QString& titulo, const QStringList& items)
{
    auto* grupo = new widgets::RadioGroup(titulo, padre);
    grupo->setObjectName(nombre);
    grupo->setColumns(int(items.size()));
    for (const QString& item : items) {
        const int indice = grupo->addItem(item);
        grupo->button(indice)->setObjectName(nombre + QString::number(indice));
    }
    grupo->setItemIndex(int(items.size()) - 1);
    return grupo;
}

ThreeWay OpcionInfCargos(const widgets::RadioGroup& grupo)
{
    switch (grupo.itemIndex()) {
    case 0: return ThreeWay::Yes;
    case 1: return ThreeWay::No;
    default: return ThreeWay::All;
    }
}

PaginaFechasInfCargos::PaginaFechasInfCargos(QWidget* padre)
    : PaginaRangoFechas(u"tsFechas"_s, u"Fechas de cargo"_s, Disposicion{.fila = 1, .textoDesde = u"&Desde"_s, .diferida = true}, padre)
{
    rgBuscarFecha = GrupoInfCargos(this, u"rgBuscarFecha"_s, u" Buscar por fecha de "_s, {u"Cargo"_s, u"Alta últ. estado"_s});
    // Replaces the helper's default, which would have chosen "Alta últ. estado", the last of the
    // two.
    rgBuscarFecha->setItemIndex(0);
    // The group fills row 0 across two columns, which is why the range is given fila = 1 above.
    Rejilla().addWidget(rgBuscarFecha, 0, 0, 1, 2);
    ColocaCajas();
    Rejilla().setColumnStretch(2, 1);
    Rejilla().setRowStretch(3, 1);
}

// The base part fills in the range first; this adds which date it applies to. Only index 1 selects
// the state's date, anything else means the charge's.
void PaginaFechasInfCargos::Lee(FiltroInfCargos& filtro) const
{
    PaginaRangoFechas::Lee(filtro);
    filtro.tipoFecha = rgBuscarFecha->itemIndex() == 1 ? FechaInfCargos::AltaUltEstado : FechaInfCargos::Cargo;
}

PaginaTiposInfCargos::PaginaTiposInfCargos(QWidget* padre)
    : PaginaListaConTodos({u"tsTiposCargo"_s, u"&Tipos de cargo"_s, u"chlbTiposCargo"_s, u"chbTodosTipos"_s, u"Todos"_s}, {}, padre)
{
    rgTipo = GrupoInfCargos(this, u"rgTipo"_s, u" Tipo "_s, {u"Adicional"_s, u"Extraordinario"_s, u"Todos"_s});
    rgTipo->setColumns(1);
    rgAutoManual = GrupoInfCargos(this, u"rgAutoManual"_s, u" Auto. o manual "_s, {u"Automático"_s, u"Manual"_s, u"Todos"_s});
    rgAutoManual->setColumns(1);
    auto* grupos = new QVBoxLayout;
    grupos->addWidget(rgTipo);
    grupos->addWidget(rgAutoManual);
    grupos->addStretch(1);
    Fila().addLayout(grupos);
    // Connected after the groups have received their default, so building the page does not
    // trigger a load. Only the kind reloads the list; the automatic or manual choice is merely
    // read in Lee.
    connect(rgTipo, &widgets::RadioGroup::itemIndexChanged, this, [this] { Carga(); });
}

QString PaginaTiposInfCargos::FiltroTipos(TipoInfCargos tipo)
{
    switch (tipo) {
    case TipoInfCargos::Adicional: return u"B_ACTIVO <> 0 and V_TIPO = "_s + querytext::quoted(u"A"_s);
    case TipoInfCargos::Extra: return u"B_ACTIVO <> 0 and V_TIPO = "_s + querytext::quoted(u"E"_s);
    case TipoInfCargos::Todos: break;
    }
    return u"B_ACTIVO <> 0"_s;
}

void PaginaTiposInfCargos::Carga()
{
    // The cast needs the values of TipoInfCargos to follow the order of the buttons in rgTipo;
    // reordering either one changes which types are loaded.
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsTipoCar, u"V_DES"_s, FiltroTipos(TipoInfCargos(rgTipo->itemIndex())), false);
}

void PaginaTiposInfCargos::Lee(FiltroInfCargos& filtro) const
{
    filtro.tipos = Seleccion();
    // qBound keeps the cast within the three buttons, so -1 would be read as 0. The same button
    // order is assumed as in Carga.
    filtro.tipo = TipoInfCargos(qBound(0, rgTipo->itemIndex(), 2));
    filtro.origen = rgAutoManual->itemIndex() == 0   ? OrigenInfCargos::Automatico
                    : rgAutoManual->itemIndex() == 1 ? OrigenInfCargos::Manual
                                                     : OrigenInfCargos::Todos;
}

// One class serves both branch tabs. The side picks the control names here and, kept in m_lado,
// the destination in Lee. The base is built before m_lado exists, so the parameter has to be used
// for the names.
PaginaAgenciasInfCargos::PaginaAgenciasInfCargos(Lado lado, QWidget* padre)
    : PaginaListaConTodos(lado == Lado::Carga
                              ? NombresListaConTodos{u"tsAgeCarga"_s, u"Age. &Carga"_s, u"chlbAgeCarga"_s, u"chbTodasAgeCarga"_s, u"Todas"_s}
                              : NombresListaConTodos{u"tsAgeSop"_s, u"Age. &Sop."_s, u"chlbAgeSop"_s, u"chbTodasAgeSop"_s, u"Todas"_s},
                          {}, padre),
      m_lado(lado)
{
}

void PaginaAgenciasInfCargos::Carga()
{
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s, u"B_ACTIVA <> 0"_s, false);
}

// Writes only the list of its own side, so the two instances can fill the same filter without
// overwriting each other.
void PaginaAgenciasInfCargos::Lee(FiltroInfCargos& filtro) const
{
    (m_lado == Lado::Carga ? filtro.ageCarga : filtro.ageSop) = Seleccion();
}

PaginaClientesInfCargos::PaginaClientesInfCargos(QWidget* padre) : PaginaFormulario(u"tsClientes"_s, u"C&lientes"_s, padre)
{
    auto* rejilla = new QGridLayout(this);
    chbTodosCli = new QCheckBox(u"Todos"_s, this);
    chbTodosCli->setObjectName(u"chbTodosCli"_s);
    chbTodosCli->setChecked(true);
    rejilla->addWidget(chbTodosCli, 0, 0, 1, 2);
    // Adds a labelled edit on the given row. The buddy makes the "&" shortcut of the label move to
    // the edit, and a length of 0 leaves Qt's own limit, as "Lista" needs for more than one code.
    const auto edicion = [&](const QString& nombre, const QString& texto, int fila, int largo) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(nombre);
        if (largo > 0)
            edit->setMaxLength(largo);
        auto* etiqueta = new QLabel(texto, this);
        etiqueta->setBuddy(edit);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(edit, fila, 1);
        return edit;
    };
    edCliDesde = edicion(u"edCliDesde"_s, u"&Desde"_s, 1, 5);
    edCliHasta = edicion(u"edCliHasta"_s, u"Hasta"_s, 2, 5);
    edCliLista = edicion(u"edCliLista"_s, u"Lista"_s, 3, 0);
    rejilla->setColumnStretch(2, 1);
    rejilla->setRowStretch(4, 1);
    connect(chbTodosCli, &QCheckBox::toggled, this, [this] { HabilitaBotones(); });
    HabilitaBotones();
}

void PaginaClientesInfCargos::HabilitaBotones()
{
    for (QLineEdit* edit : {edCliDesde, edCliHasta, edCliLista})
        edit->setEnabled(!chbTodosCli->isChecked());
}

void PaginaClientesInfCargos::Lee(FiltroInfCargos& filtro) const
{
    filtro.clientes = {chbTodosCli->isChecked(), edCliDesde->text(), edCliHasta->text(), edCliLista->text()};
}

PaginaEstadoInfCargos::PaginaEstadoInfCargos(QWidget* padre)
    : PaginaListaConTodos({u"tsEstado"_s, u"&Estado"_s, u"chlbEstados"_s, u"chbTodosEstados"_s, u"Todos"_s}, {}, padre)
{
    auto* etiqueta = new QLabel(u"Último estado"_s, this);
    etiqueta->setObjectName(u"lbUltEstado"_s);
    // Puts the caption on top of the list's column. This relies on the first item of Fila() being
    // a box layout: the cast is unchecked, and layout() gives null for an item that is a widget.
    static_cast<QBoxLayout*>(Fila().itemAt(0)->layout())->insertWidget(0, etiqueta);
}

void PaginaEstadoInfCargos::Carga()
{
    // The parentheses around the two V_APLICABLE tests matter: "and" binds tighter than "or", so
    // without them inactive states applicable to "E" would be listed as well.
    const QString filtro = u"B_ACTIVO = "_s + querytext::quoted(u"True"_s) + u" and (V_APLICABLE = "_s + querytext::quoted(u"A"_s)
                           + u" or V_APLICABLE = "_s + querytext::quoted(u"E"_s) + u')';
    PaginaListaConTodos::Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, filtro, false);
}

void PaginaEstadoInfCargos::Lee(FiltroInfCargos& filtro) const
{
    filtro.estados = Seleccion();
}

PaginaOtrosInfCargos::PaginaOtrosInfCargos(QWidget* padre) : PaginaFormulario(u"tsOtros"_s, u"&Otros"_s, padre)
{
    auto* columna = new QVBoxLayout(this);
    // The order is the one OpcionInfCargos decodes, and all three groups share it.
    const QStringList opciones{u"Sí"_s, u"No"_s, u"Todos"_s};
    rgReclamados = GrupoInfCargos(this, u"rgReclamados"_s, u" Reclamados "_s, opciones);
    rgAnulados = GrupoInfCargos(this, u"rgAnulados"_s, u" Anulados "_s, opciones);
    rgResolucion = GrupoInfCargos(this, u"rgResolucion"_s, u" Con resolución "_s, opciones);
    for (widgets::RadioGroup* grupo : {rgReclamados, rgAnulados, rgResolucion})
        columna->addWidget(grupo);
    columna->addStretch(1);
}

void PaginaOtrosInfCargos::Lee(FiltroInfCargos& filtro) const
{
    filtro.reclamados = OpcionInfCargos(*rgReclamados);
    filtro.anulados = OpcionInfCargos(*rgAnulados);
    filtro.resolucion = OpcionInfCargos(*rgResolucion);
}

PaginaCargosInfCargos::PaginaCargosInfCargos(QWidget* padre) : PaginaFormulario(u"tsCargos"_s, u"Cargos"_s, padre)
{
    auto* columna = new QVBoxLayout(this);
    rgCargos = GrupoInfCargos(this, u"rgCargos"_s, u" Elija cargos a consultar "_s, {u"Soportados"_s, u"Repercutidos"_s, u"Todos"_s});
    rgCargos->setColumns(1);
    columna->addWidget(rgCargos);
    columna->addStretch(1);
}

CargosInfCargos PaginaCargosInfCargos::Cargos() const
{
    switch (rgCargos->itemIndex()) {
    case 0: return CargosInfCargos::Soportados;
    case 1: return CargosInfCargos::Repercutidos;
    default: return CargosInfCargos::Todos;
    }
}

void PaginaCargosInfCargos::Lee(FiltroInfCargos& filtro) const
{
    filtro.cargos = Cargos();
}

} // namespace liquidaciones
