/*
 * Holds the state of the standing pickup on screen and opens its table for a code. The opening
 * mode picks the table, and the row queries go through Tabla(), so they follow a mode change at
 * once. A load sets the parameters on the closed table, opens it and then announces the outcome
 * with cargado or cerrado; a change of editing state or writing right is announced with
 * edicionCambiada.
 */
#include "pickups/standing/RecFijaMostrada.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QUuid>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

RecFijaMostrada::RecFijaMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre)
    : RegistroMostrado(mantenimientos, consultas, padre)
{
}

void RecFijaMostrada::setModoApertura(TModoAperturaRecFijas modo)
{
    m_modo = modo;
}

MemTable& RecFijaMostrada::Tabla() const
{
    // Chosen again on each call, so a reference kept across setModoApertura would still point to
    // the other mode's table.
    return Tralvo() ? m_mantenimientos.tbTralvoFijos : m_mantenimientos.tbRecFijas;
}

QString RecFijaMostrada::Titulo(TModoAperturaRecFijas modo)
{
    return modo == moaTralvoFijo ? u"Mantenimiento de tralvo fijos"_s : u"Mantenimiento de recogidas fijas"_s;
}

QString RecFijaMostrada::NombreInstancia(TModoAperturaRecFijas modo)
{
    return modo == moaTralvoFijo ? u"TfRecFijasTralvo"_s : u"TfRecFijas"_s;
}

bool RecFijaMostrada::Cargado() const
{
    return FilaGuardada(Tabla());
}

bool RecFijaMostrada::ConFila() const
{
    return TablaConFila(Tabla());
}

QString RecFijaMostrada::Clave() const
{
    // Empty for a row still being inserted, since Cargado counts stored rows only.
    return Cargado() ? Valor(u"V_COD"_s).trimmed() : QString();
}

bool RecFijaMostrada::CargoPropio() const
{
    return Valor(u"V_COD_AGE_CARGO"_s) == SesionActiva.CodAgencia;
}

void RecFijaMostrada::setEditando(bool editando)
{
    // Only the step from browsing to editing makes a key; a repeated setEditando(true) keeps the
    // one in use.
    if (editando && !m_editando)
        m_claveGrabacion = QUuid::createUuid().toString(QUuid::WithoutBraces);
    else if (!editando)
        m_claveGrabacion.clear();
    // Set before the signal, because the slots read Editando() to enable their controls.
    m_editando = editando;
    Q_EMIT edicionCambiada();
}

void RecFijaMostrada::setPuedeEditar(bool puede)
{
    m_puedeEditar = puede;
    Q_EMIT edicionCambiada();
}

void RecFijaMostrada::AsignaParamRecFija(const QString& codigo, MemTable& tabla)
{
    const auto blanco = [](const QString& v) { return v.isEmpty() ? u" "_s : v; };
    tabla.close();
    tabla.setParam(u"V_COD"_s, blanco(codigo));
    tabla.setParam(u"V_COD_AGE_USU"_s, blanco(SesionActiva.CodAgencia));
}

void RecFijaMostrada::AbreTablaRecFija(const QString& codigo)
{
    MemTable& t = Tabla();
    {
        // The inner block ends the suspension before the signals below, so their listeners run
        // with the controls active again.
        ControlesSuspendidos suspendidos({&t});
        AsignaParamRecFija(codigo, t);
        if (!t.isActive())
            t.open();
    }
    if (Cargado())
        Q_EMIT cargado();
    else
        Q_EMIT cerrado();
}

void RecFijaMostrada::GuardaValoresEdicion(const QString& origen, const QString& destino)
{
    m_derivadaOrigen = origen;
    m_derivadaDestino = destino;
}
