/*
 * Binds the pickup form's data sources to the tables of its opening mode and answers questions
 * about the shown row from them. The constructor picks the table set and setModoApertura replaces
 * it, so a table pointer kept across a mode change still belongs to the old mode. The row tests
 * build on each other: Cargado wants a stored row, ConFila also accepts one being inserted. The
 * entry's start is captured from the tables the entry edits and forgotten when editing ends.
 */
#include "pickups/form/RecogidaMostrada.h"

#include "data/DataModuleHandlers.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/RasgosModoAperturaRecogidas.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

// m_tablas is built from m_modoApertura, which is declared before it and so already holds
// moaRecRecogida; the order of the two members matters.
RecogidaMostrada::RecogidaMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre)
    : RegistroMostrado(mantenimientos, consultas, padre),
      m_tablas(TablasRecogidaModo(mantenimientos, m_modoApertura))
{
}

MemTable* RecogidaMostrada::Tabla(FuenteRecogida fuente) const
{
    const TablasRecogida& t = m_tablas;
    switch (fuente) {
    case FuenteRecogida::Recogidas: return t.tbRecogidas;
    case FuenteRecogida::Avisos: return t.tbRecAvisos;
    case FuenteRecogida::Ref: return t.tbRecRef;
    case FuenteRecogida::Estados: return t.tbRecEstados;
    case FuenteRecogida::Cargos: return t.tbCargosRec;
    case FuenteRecogida::Pod: return t.tbRecPod;
    case FuenteRecogida::Incidencias: return t.tbRecIncidencias;
    case FuenteRecogida::IncActuaciones: return t.tbRecIncActuaciones;
    case FuenteRecogida::Mensajes: return t.tbMensajesRecogida;
    case FuenteRecogida::Intervenciones: return t.tbRecIntervenciones;
    case FuenteRecogida::IntervTipoGestion: return t.tbRecIntervTipoGestion;
    case FuenteRecogida::IntervResoluciones: return t.tbRecIntervResoluciones;
    case FuenteRecogida::PlanRecogidas: return t.tbRecPlanRecogidas;
    case FuenteRecogida::Repartidor: return t.tbRecRepartidor;
    case FuenteRecogida::Seguimiento: return t.tbRecSeguimiento;
    }
    // There is no default label, so a new FuenteRecogida value without its own case ends here as
    // null.
    return nullptr;
}

MemTable& RecogidaMostrada::Recogidas() const
{
    return *Tabla(FuenteRecogida::Recogidas);
}

MemTable& RecogidaMostrada::Pod() const
{
    return *Tabla(FuenteRecogida::Pod);
}

MemTable* RecogidaMostrada::Destinos() const
{
    return m_tablas.tbRecDestinos;
}

QList<MemTable*> RecogidaMostrada::TablasEntrada() const
{
    QList<MemTable*> tablas{&Recogidas(), Tabla(FuenteRecogida::Avisos), Tabla(FuenteRecogida::Ref)};
    if (MemTable* destinos = Destinos())
        tablas.append(destinos);
    return tablas;
}

bool RecogidaMostrada::Cargado() const
{
    const MemTable& t = Recogidas();
    return t.isActive() && t.recordCount() > 0;
}

QString RecogidaMostrada::Clave() const
{
    return Valor(u"V_COD"_s);
}

bool RecogidaMostrada::ConFila() const
{
    return Cargado() || Recogidas().state() == MemTable::State::Insert;
}

// Cargado goes first, so a pickup still being inserted into an empty table is not the session's
// yet, whatever its branch field says.
bool RecogidaMostrada::Propia(const QString& campo) const
{
    return Cargado() && Valor(campo) == SesionActiva.CodAgencia;
}

bool RecogidaMostrada::Tralvo() const
{
    return Rasgos(m_modoApertura).tralvo;
}

void RecogidaMostrada::setModoApertura(TModoAperturaRecogidas modo)
{
    if (modo == m_modoApertura)
        return;
    m_modoApertura = modo;
    // The tables are swapped before the signal, so directly connected slots that ask for a table
    // get the new mode's one.
    m_tablas = TablasRecogidaModo(m_mantenimientos, modo);
    Q_EMIT modoCambiado();
}

void RecogidaMostrada::setEditando(bool editando)
{
    m_editando = editando;
    // Only the pickup's start is dropped here; the proof's has its own life through CapturaPOD and
    // OlvidaPOD.
    if (!editando)
        m_inicialRecogida.olvida();
}

void RecogidaMostrada::setPermisos(bool escritura, bool borrar)
{
    m_permisoEscritura = escritura;
    m_permisoBorrar = borrar;
}

void RecogidaMostrada::CapturaRecogida()
{
    QList<const MemTable*> tablas;
    for (MemTable* t : TablasEntrada())
        tablas.append(t);
    m_inicialRecogida.captura(tablas);
}

void RecogidaMostrada::CapturaPOD()
{
    m_inicialPOD.captura({&Pod()});
}

void RecogidaMostrada::AsignaParametros(MemTable& tabla) const
{
    // Tables are told apart by address. In moaRecTralvo the tracking source is null, so nothing
    // matches it and each table takes V_COD_REC.
    if (&tabla == Tabla(FuenteRecogida::Seguimiento))
        AsignaParamUsuario(Clave(), tabla, false, u"V_COD"_s);
    else
        AsignaParamUsuario(Clave(), tabla, &tabla == Tabla(FuenteRecogida::Cargos), u"V_COD_REC"_s);
}

void RecogidaMostrada::asignaFiltroTiposServicio()
{
    m_filtroTiposServicio = FiltroTiposServicioCliente(m_consultas.tbConsVarGenTipoServCliFin, m_mantenimientos.tbCliTipoServ);
}

void RecogidaMostrada::AnotaDestinoBorrado(const MemTable& destinos)
{
    // Reads the current row, so it must run before the delete. An id of 57 is noted; a new row's
    // -2 is not, as the server never stored it.
    if (const int id = destinos.value(u"I_ID"_s).toInt(); id > 0)
        m_destinosBorrados.append(id);
}
