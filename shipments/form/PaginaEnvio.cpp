#include "shipments/form/PaginaEnvio.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/form/EnvioMostrado.h"


PaginaEnvio::PaginaEnvio(const QString& nombre, const QString& caption, ContextoPaginaEnvio& contexto, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

void PaginaEnvio::PasoMostrar(bool) {}
void PaginaEnvio::PasoPerfil(const OpcionPerfil&) {}
void PaginaEnvio::CompruebaPermisos(bool) {}
void PaginaEnvio::MarcaAnulado(bool) {}
void PaginaEnvio::TrasMostrarEnvio() {}

TfcdmMantenimientos& PaginaEnvio::mantenimientos() const
{
    return m_contexto.envio.Mantenimientos();
}

TfcdmConsultas& PaginaEnvio::consultas() const
{
    return m_contexto.envio.Consultas();
}

void PaginaEnvio::CargaSiCerrada()
{
    m_contexto.cargador.CargaSiCerrada(this);
}

bool PaginaEnvio::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_contexto.focoComandos, mantenimientos().tbEnvios);
}
