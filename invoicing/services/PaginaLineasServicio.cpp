/*
 * Runs a page of service lines: a grid over one table, with buttons to add, edit, delete and
 * refresh. The constructor builds only the button bar; Crea adds the grid, registers the actions
 * and starts following the model's edit state. Engancha does nothing before Crea has run. It
 * chains a handler ahead of row deletion on the table, and Restaura, which the destructor also
 * calls, undoes that.
 */
#include "invoicing/services/PaginaLineasServicio.h"

#include "base/gorbvisual.h"
#include "data/TableOperations.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RejillasFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

PaginaLineasServicio::PaginaLineasServicio(const QString& nombre, const QString& caption, ContextoPagina<ServicioMostrado>& contexto,
                                           MemTable& tabla, Contexto propio, Nombres nombres, QString columnas, QWidget* padre)
    : PaginaFormularioRegistro(nombre, caption, contexto, padre),
      m_servicio(contexto.modelo),
      m_tabla(tabla),
      m_propio(std::move(propio)),
      m_nombres(nombres),
      m_columnas(std::move(columnas))
{
    // Drops the two-letter prefix of the page's name: a page pnUrb would get the bar barUrb, and
    // in Crea the grid grdUrb.
    ConBarra(u"bar"_s + nombre.mid(2),
             {{nombreSistema(nombres.nuevo), u"Nuevo"_s},
              {nombreSistema(nombres.editar), u"Editar"_s},
              {nombreSistema(nombres.borrar), u"Borrar"_s},
              {nombreSistema(nombres.refrescar), u"Refrescar"_s}});
}

PaginaLineasServicio::~PaginaLineasServicio()
{
    // The table isn't owned by the page and can outlive it. The delete handler captures this page,
    // so it has to go first, and the view then lets go of the table.
    Restaura();
    if (m_vista)
        m_vista->setTable(nullptr);
}

void PaginaLineasServicio::Crea(ComandosFormulario& comandos)
{
    widgets::Grid* rejilla = NuevaRejilla(this, u"grd"_s + objectName().mid(2), m_tabla, m_columnas);
    layout()->addWidget(rejilla);
    m_vista = rejilla->activeTableView();
    ConfiguraRejilla(*m_vista, true, false, false, false);
    const std::pair<const char16_t*, std::function<void()>> ordenes[]{{m_nombres.nuevo, [this] { Nuevo(); }},
                                                                      {m_nombres.editar, [this] { Editar(); }},
                                                                      {m_nombres.borrar, [this] { Borrar(); }},
                                                                      {m_nombres.refrescar, [this] { Refrescar(); }}};
    for (const auto& orden : ordenes)
        comandos.registra(Boton(nombreSistema(orden.first)), orden.second);
    // The grid presses the buttons through comandos, so its actions take the same path as a click.
    // comandos is captured by reference and must outlive the grid helper.
    m_rejillas = new RejillasFormulario({[&comandos](const QString& boton) { comandos.pulsa(boton); }}, this);
    m_rejillas->AnadeFamilia({m_vista, nombreSistema(m_nombres.editar), nombreSistema(m_nombres.borrar), nombreSistema(m_nombres.nuevo)});
    connect(&m_servicio, &ServicioMostrado::edicionCambiada, this, [this] { HabilitaBotones(); });
    // The signal reports only later changes, so the initial state is set here.
    HabilitaBotones();
}

// Editing with permission enables new, edit and delete; outside an edit only refresh is on. While
// editing without permission, all four are off.
void PaginaLineasServicio::HabilitaBotones()
{
    const bool edita = m_servicio.Editando();
    const bool escribe = edita && m_servicio.PuedeEditar();
    decide(m_nombres.nuevo, escribe);
    decide(m_nombres.editar, escribe);
    decide(m_nombres.borrar, escribe);
    decide(m_nombres.refrescar, !edita);
}

QStringList PaginaLineasServicio::BotonesReglas() const
{
    return {nombreSistema(m_nombres.nuevo), nombreSistema(m_nombres.editar), nombreSistema(m_nombres.borrar),
            nombreSistema(m_nombres.refrescar)};
}

void PaginaLineasServicio::Engancha()
{
    // The Encadenados test keeps a repeated call from chaining the handler twice, which would run
    // FilaBorrada twice for one row.
    if (m_rejillas && !m_rejillas->Encadenados())
        m_rejillas->EncadenaAntesBorrar(m_tabla, [this](MemTable& t) { FilaBorrada(t); });
}

void PaginaLineasServicio::Restaura()
{
    if (m_rejillas)
        m_rejillas->Restaura();
}

QString PaginaLineasServicio::PreguntaBorrar()
{
    return u"¿Desea eliminar el registro activo?"_s;
}

// A closed table counts as having no line, and isEmpty is not asked of it.
bool PaginaLineasServicio::conLinea() const
{
    return m_tabla.isActive() && !m_tabla.isEmpty();
}

bool PaginaLineasServicio::confirmaBorrar() const
{
    // Without a question callback the answer is no, so a deletion can't be confirmed by default.
    return m_propio.pregunta && m_propio.pregunta(u"Confirmación"_s, PreguntaBorrar());
}

void PaginaLineasServicio::Refrescar()
{
    RefrescaTabla(m_tabla);
}

} // namespace facturacion
