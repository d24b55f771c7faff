#include "shipments/form/PaginaFormularioEnvio.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/form/EnvioMostrado.h"


PaginaFormularioEnvio::PaginaFormularioEnvio(const QString& nombre, const QString& caption, ContextoPaginaEnvio& contexto, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

void PaginaFormularioEnvio::PasoMostrar(bool) {}
void PaginaFormularioEnvio::PasoPerfil(const OpcionPerfil&) {}
void PaginaFormularioEnvio::CompruebaPermisos(bool) {}
void PaginaFormularioEnvio::MarcaAnulado(bool) {}
void PaginaFormularioEnvio::ReglasTrasMostrar() {}
void PaginaFormularioEnvio::TrasMostrarEnvio() {}

TfcdmMantenimientos& PaginaFormularioEnvio::mantenimientos() const
{
    return m_contexto.envio.Mantenimientos();
}

TfcdmConsultas& PaginaFormularioEnvio::consultas() const
{
    return m_contexto.envio.Consultas();
}

void PaginaFormularioEnvio::CargaSiCerrada()
{
    m_contexto.cargador.CargaSiCerrada(this);
}

bool PaginaFormularioEnvio::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_contexto.focoComandos, mantenimientos().tbEnvios);
}
