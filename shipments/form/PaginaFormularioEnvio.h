#pragma once

#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class CargadorPestanas;
class ComandosFormulario;
class EnvioMostrado;
class TfFormBase;
class TfcdmConsultas;
class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

// What a page of the shipment form may ask of the form: the window its dialogs belong to (its menu
// identity and rights), the shown shipment, the commands, the tab loader and the control a command
// on the shown shipment takes the focus to first (so that the editor being typed in stores its
// value).
struct ContextoPaginaEnvio {
    TfFormBase& formulario;
    EnvioMostrado& envio;
    ComandosFormulario& comandos;
    CargadorPestanas& cargador;
    QPointer<QWidget> focoComandos;
};

// A tab sheet of the shipment form. Besides the page's own steps, the form asks each page in its
// own steps, in page order: the show step, the advanced profile of a customer or department login,
// the rights of the form's profile entry, the cancelled mode and the rules after a shipment is
// shown or closed.
class PaginaFormularioEnvio : public PaginaFormulario {
    Q_OBJECT

public:
    // An option of the advanced profile: none when the profile does not name it.
    using OpcionPerfil = std::function<std::optional<bool>(const QString&)>;

    PaginaFormularioEnvio(const QString& nombre, const QString& caption, ContextoPaginaEnvio& contexto, QWidget* padre = nullptr);

    // The form's show step, for a session with a profile (branch, customer, department) or without.
    virtual void PasoMostrar(bool sesionConPerfil);
    // A customer's or department's advanced profile.
    virtual void PasoPerfil(const OpcionPerfil& opcion);
    // The rights of the form's profile entry (tienePerfil: the session found it), once the model
    // holds the rights the form found.
    virtual void CompruebaPermisos(bool tienePerfil);
    // The commands of the cancelled mode (after the shipment's own).
    virtual void MarcaAnulado(bool anulado);
    // The rules after a shipment is shown or closed, for a session with a profile (branch,
    // customer, department).
    virtual void ReglasTrasMostrar();
    // The refresh after a shipment is shown or closed, while the page is the current one (after
    // every page's rules).
    virtual void TrasMostrarEnvio();

    // The page's steps after a move in one of its tables, which the form chains onto the grids' own
    // while a session with a profile shows it.
    struct GanchoDesplazar {
        dataset::MemTable* tabla;
        std::function<void()> paso;
    };
    virtual QList<GanchoDesplazar> GanchosDesplazar() { return {}; }

    // The page's tables fetched when one of them is closed, then the steps after its loader.
    void CargaSiCerrada();

protected:
    // A system name the page declares as a constant.
    static QString nombreSistema(const char16_t* n) { return QString::fromUtf16(n); }
    EnvioMostrado& envio() const { return m_contexto.envio; }
    TfcdmMantenimientos& mantenimientos() const;
    TfcdmConsultas& consultas() const;
    // The opening of a command on the shown shipment: false without one.
    bool preparaComando() const;

    ContextoPaginaEnvio& m_contexto;
};
