#pragma once

#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

enum class FuenteRecogida;
class CargadorPestanas;
class ComandosFormulario;
class RecogidaMostrada;
class TfFormBase;
class TfcdmConsultas;
class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

namespace widgets {
class Grid;
class GridTableView;
} // namespace widgets

namespace recogidas {

// What a page of the pickup form may ask of the form: the window its dialogs belong to, the shown
// pickup, the commands, the tab loader and the control a command on the shown pickup takes the
// focus to first.
struct ContextoPaginaRecogida {
    TfFormBase& formulario;
    RecogidaMostrada& recogida;
    ComandosFormulario& comandos;
    CargadorPestanas& cargador;
    QPointer<QWidget> focoComandos;
};

// A tab sheet of the pickup form. Besides the page's own steps, the form asks each page, in page
// order: the show step, the login kind's settings, the rights of the form's profile entry, the
// switch between browsing and editing and the rules after a pickup is shown or closed. A page's
// rule decides each of its buttons; a button is enabled when its rule holds and it has a command.
class PaginaFormularioRecogida : public PaginaFormulario {
    Q_OBJECT

public:
    // An option of the advanced profile: none when the profile does not name it.
    using OpcionPerfil = std::function<std::optional<bool>(const QString&)>;

    PaginaFormularioRecogida(const QString& nombre, const QString& caption, ContextoPaginaRecogida& contexto,
                             QWidget* padre = nullptr);

    // The form's show step.
    virtual void PasoMostrar();
    // A customer's or department's advanced profile: the page hides its tab unless its key is on
    // (a tab without a key stays hidden).
    virtual void PasoPerfil(const OpcionPerfil& opcion);
    // The rights the form's permission step found, held by the model.
    virtual void CompruebaPermisos();
    // The page's share of the switch between browsing (false) and editing (true).
    virtual void HabilitaEdicion(bool edicion);
    // The rules after a pickup is shown or closed.
    virtual void ReglasTrasMostrar();
    // Binds the page's grids to the tables of the opening mode.
    virtual void AsignaTablas();

    // The last decision of the page's rules on a button; none when no rule decided it.
    std::optional<bool> Regla(const QString& boton) const;
    QStringList BotonesReglas() const override { return m_reglas.keys(); }

    // The page's tables fetched when one of them is closed, then the steps after its loader.
    void CargaSiCerrada();

    // The page's steps after a move in one of its tables, which the form chains onto the tables'
    // own while it shows (a table of the mode, looked up when the form hooks them).
    struct GanchoDesplazar {
        FuenteRecogida fuente;
        std::function<void()> paso;
    };
    virtual QList<GanchoDesplazar> GanchosDesplazar() { return {}; }

protected:
    static QString nombreSistema(const char16_t* n) { return QString::fromUtf16(n); }
    // The terms A3 (user type "3") and K (a branch user's login).
    static bool Administrador();
    static bool Sucursal();
    RecogidaMostrada& recogida() const { return m_contexto.recogida; }
    TfcdmMantenimientos& mantenimientos() const;
    TfcdmConsultas& consultas() const;
    // A rule's decision on a button: enabled when it holds and the button has a command.
    void decide(const QString& boton, bool regla);
    void decide(const char16_t* boton, bool regla) { decide(nombreSistema(boton), regla); }
    // A named control of the page; null when it has none.
    QWidget* control(const QString& nombre) const;
    // A read-only grid over a data source's table (the plain one until AsignaTablas), with the
    // columns "FIELD:Caption" joined by ";", without navigator or filter row.
    widgets::Grid* RejillaFuente(QWidget* padre, const QString& nombre, FuenteRecogida fuente, const QString& columnas,
                                 bool autoAncho);
    // The loader of the page's tab: its data sources' tables in request order, each under the one
    // given (or none), with the rules after it; idle where the mode has no table for them.
    void RegistraCargador(const QList<std::pair<FuenteRecogida, std::optional<FuenteRecogida>>>& fuentes);

    ContextoPaginaRecogida& m_contexto;

private:
    QHash<QString, bool> m_reglas;
    QList<std::pair<widgets::GridTableView*, FuenteRecogida>> m_vistas;
};

} // namespace recogidas
