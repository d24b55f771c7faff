/*
 * Ties a page to the record form's model, commands and tab loader, and turns its rules into
 * enabled or disabled buttons. These are held by reference, as is the pointer to the focused
 * widget, so they must outlive the page. Rule results pass through decide, which stores them for
 * Regla before applying them.
 */
#include "framework/forms/PaginaFormularioRegistro.h"

#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroMostrado.h"

#include <QtGui/QAction>

PaginaFormularioRegistro::PaginaFormularioRegistro(const QString& nombre, const QString& caption, RegistroMostrado& registro, ComandosFormulario& comandos,
                               CargadorPestanas& cargador, const QPointer<QWidget>& foco, QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_registro(registro), m_comandos(comandos), m_cargador(cargador), m_foco(foco)
{
}

void PaginaFormularioRegistro::PasoMostrar(bool) {}
void PaginaFormularioRegistro::PasoPerfil(const OpcionPerfil&) {}
void PaginaFormularioRegistro::CompruebaPermisos(bool) {}
void PaginaFormularioRegistro::ReglasTrasMostrar() {}

void PaginaFormularioRegistro::CargaSiCerrada()
{
    m_cargador.CargaSiCerrada(this);
}

// An empty result means no rule has decided the button yet, which differs from a rule that said
// false.
std::optional<bool> PaginaFormularioRegistro::Regla(const QString& boton) const
{
    const auto i = m_reglas.constFind(boton);
    if (i == m_reglas.constEnd())
        return std::nullopt;
    return *i;
}

TfcdmMantenimientos& PaginaFormularioRegistro::mantenimientos() const
{
    return m_registro.Mantenimientos();
}

TfcdmConsultas& PaginaFormularioRegistro::consultas() const
{
    return m_registro.Consultas();
}

bool PaginaFormularioRegistro::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_foco, m_registro.TablaRegistro());
}

// The bare rule is stored, not the final state: a true rule for a button without a command is kept
// as true while the button is disabled. A toolbar action takes precedence over a child control of
// the same name.
void PaginaFormularioRegistro::decide(const QString& boton, bool regla)
{
    m_reglas.insert(boton, regla);
    const bool habilitado = regla && m_comandos.existe(boton);
    if (QAction* accion = Boton(boton))
        accion->setEnabled(habilitado);
    else if (QWidget* w = control(boton))
        w->setEnabled(habilitado);
}

QWidget* PaginaFormularioRegistro::control(const QString& nombre) const
{
    return findChild<QWidget*>(nombre);
}
