#include "pickups/form/PaginaFormularioRecogida.h"

#include "base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/RecogidaMostrada.h"

#include "base/gorbvisual.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>

namespace recogidas {

PaginaFormularioRecogida::PaginaFormularioRecogida(const QString& nombre, const QString& caption, ContextoPaginaRecogida& contexto,
                                                   QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

void PaginaFormularioRecogida::PasoMostrar() {}

void PaginaFormularioRecogida::PasoPerfil(const OpcionPerfil&)
{
    setVisibleEnPaginas(false);
}

void PaginaFormularioRecogida::CompruebaPermisos() {}

void PaginaFormularioRecogida::HabilitaEdicion(bool) {}

void PaginaFormularioRecogida::ReglasTrasMostrar()
{
    HabilitaBotones();
}

std::optional<bool> PaginaFormularioRecogida::Regla(const QString& boton) const
{
    const auto i = m_reglas.constFind(boton);
    if (i == m_reglas.constEnd())
        return std::nullopt;
    return *i;
}

void PaginaFormularioRecogida::CargaSiCerrada()
{
    m_contexto.cargador.CargaSiCerrada(this);
}

TfcdmMantenimientos& PaginaFormularioRecogida::mantenimientos() const
{
    return recogida().Mantenimientos();
}

TfcdmConsultas& PaginaFormularioRecogida::consultas() const
{
    return recogida().Consultas();
}

void PaginaFormularioRecogida::decide(const QString& boton, bool regla)
{
    m_reglas.insert(boton, regla);
    const bool habilitado = regla && m_contexto.comandos.existe(boton);
    if (QAction* accion = Boton(boton))
        accion->setEnabled(habilitado);
    else if (QWidget* w = control(boton))
        w->setEnabled(habilitado);
}

QWidget* PaginaFormularioRecogida::control(const QString& nombre) const
{
    return findChild<QWidget*>(nombre);
}

void PaginaFormularioRecogida::AsignaTablas()
{
    for (const auto& [vista, fuente] : std::as_const(m_vistas))
        vista->setTable(recogida().Tabla(fuente));
}

widgets::Grid* PaginaFormularioRecogida::RejillaFuente(QWidget* padre, const QString& nombre, FuenteRecogida fuente,
                                                       const QString& columnas, bool autoAncho)
{
    dataset::MemTable* tabla = recogida().Tabla(fuente);
    Q_ASSERT(tabla);
    widgets::Grid* rejilla = NuevaRejilla(padre, nombre, *tabla, columnas);
    for (const widgets::GridLevel* nivel : rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view())) {
            ConfiguraRejilla(*vista, true, autoAncho, false, false);
            m_vistas.append({vista, fuente});
        }
    return rejilla;
}

void PaginaFormularioRecogida::RegistraCargador(const QList<std::pair<FuenteRecogida, std::optional<FuenteRecogida>>>& fuentes)
{
    const auto entradas = [this, fuentes] {
        QList<TMaestroDetalle> lista;
        for (const auto& [fuente, maestro] : fuentes)
            if (dataset::MemTable* tabla = recogida().Tabla(fuente))
                lista.append({tabla, maestro ? recogida().Tabla(*maestro) : nullptr, {}});
        return lista;
    };
    const auto omite = [this, fuentes] {
        for (const auto& f : fuentes)
            if (!recogida().Tabla(f.first))
                return true;
        return false;
    };
    m_contexto.cargador.Registra(this, {entradas, {}, [this] { HabilitaBotones(); }, omite});
}

bool PaginaFormularioRecogida::Administrador()
{
    return SesionActiva.TipoUsuario == u"3";
}

bool PaginaFormularioRecogida::Sucursal()
{
    return SesionActiva.TipoLogin == LoginKind::Branch;
}

} // namespace recogidas
