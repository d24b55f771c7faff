#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class CargadorPestanas;
class ComandosFormulario;
class RegistroMostrado;
class TfFormBase;
class TfcdmConsultas;
class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

// A tab sheet of a record form (a form over a shown record's model). Besides the page's own steps,
// the form asks each page, in page order: the show step, the advanced profile of a customer or
// department login, the rights of the form's profile entry and the rules after a record is shown
// or closed; it chains the page's hooks onto its tables' moves and loads the page's tables when
// one is closed. A page's rule decides each of its buttons: a button is enabled when its rule holds
// and it has a command; the last decision is kept for the form's tests.
class PaginaFormularioRegistro : public PaginaFormulario {
    Q_OBJECT

public:
    // An option of the advanced profile: none when the profile does not name it.
    using OpcionPerfil = std::function<std::optional<bool>(const QString&)>;

    // The context of a record form: its commands and its tab loader are set.
    template <class Modelo>
    PaginaFormularioRegistro(const QString& nombre, const QString& caption, ContextoPagina<Modelo>& contexto, QWidget* padre)
        : PaginaFormularioRegistro(nombre, caption, contexto.modelo, *contexto.comandos, *contexto.cargador, contexto.focoComandos, padre)
    {
    }

    // The form's show step, for a session with a profile (branch, customer, department) or without.
    virtual void PasoMostrar(bool sesionConPerfil);
    // A customer's or department's advanced profile.
    virtual void PasoPerfil(const OpcionPerfil& opcion);
    // The rights of the form's profile entry (tienePerfil: the session found it), once the model
    // holds the rights the form found.
    virtual void CompruebaPermisos(bool tienePerfil);
    // The rules after a record is shown or closed.
    virtual void ReglasTrasMostrar();

    // The page's steps after a move in one of its tables, which the form chains onto the tables'
    // own while it shows them (a null table, which the opening mode lacks, is skipped).
    struct GanchoDesplazar {
        dataset::MemTable* tabla;
        std::function<void()> paso;
    };
    virtual QList<GanchoDesplazar> GanchosDesplazar() { return {}; }

    // The page's tables fetched when one of them is closed, then the steps after its loader.
    void CargaSiCerrada();

    // The last decision of the page's rules on a button; none when no rule decided it.
    std::optional<bool> Regla(const QString& boton) const;
    QStringList BotonesReglas() const override { return m_reglas.keys(); }

protected:
    // A system name the page declares as a constant.
    static QString nombreSistema(const char16_t* n) { return QString::fromUtf16(n); }
    TfcdmMantenimientos& mantenimientos() const;
    TfcdmConsultas& consultas() const;
    ComandosFormulario& comandos() const { return m_comandos; }
    CargadorPestanas& cargador() const { return m_cargador; }
    // The opening of a command on the shown record: false without one.
    bool preparaComando() const;
    // A rule's decision on a button: enabled when it holds and the button has a command.
    void decide(const QString& boton, bool regla);
    void decide(const char16_t* boton, bool regla) { decide(nombreSistema(boton), regla); }
    // A named control of the page; null when it has none.
    QWidget* control(const QString& nombre) const;

private:
    PaginaFormularioRegistro(const QString& nombre, const QString& caption, RegistroMostrado& registro, ComandosFormulario& comandos,
                   CargadorPestanas& cargador, const QPointer<QWidget>& foco, QWidget* padre);

    RegistroMostrado& m_registro;
    ComandosFormulario& m_comandos;
    CargadorPestanas& m_cargador;
    const QPointer<QWidget>& m_foco;
    QHash<QString, bool> m_reglas;
};
