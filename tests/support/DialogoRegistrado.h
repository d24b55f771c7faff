/*
 * Lets one dialog class stand in for several windows, each registered under its own class name.
 * The setters bound by registra() fill the instance's vista as an opening assigns properties, and
 * exec() copies that record into a static list, where it outlives the dialog. The list, the
 * scripted action and the close count are shared by all instances whatever their name, so limpia()
 * has to run between tests or one test reads another's openings.
 */
#pragma once

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QDialog>
#include <QtWidgets/QToolBar>

#include <functional>
#include <optional>

namespace shipmentstest {

// A window of another folder as that folder will register it: every typed property the shipment
// form's commands set is bound, a modal run notes what the opening set and answers with the test's
// action, without being shown.
class DialogoRegistrado : public TfFormBase {
public:
    // The optionals tell a property that was never set from one set to false or to a first enum
    // value. The table pointers are not owned.
    struct Vista {
        QString clase, nomMenu, envio, recogida, codCargo, ageCarga, ageSop, guidRel;
        dataset::MemTable* tabla = nullptr;
        dataset::MemTable* tablaRecogida = nullptr;
        std::optional<TModoDatos> modo;
        std::optional<TModoAperturaCargos> modoCargos;
        std::optional<bool> anulado, modal;
        bool barOtrosOculta = false;
    };

    DialogoRegistrado()
    {
        barOtros = new QToolBar(this);
        barOtros->setObjectName(QStringLiteral("barOtros"));
    }

    int exec() override
    {
        // The factory stored the registered name as the object name, which is how records of
        // different windows are told apart.
        vista.clase = objectName();
        vista.nomMenu = NomMenu();
        // isHidden() rather than isVisible(): the dialog is never shown, so isVisible() would be
        // false even for a bar nobody hid.
        vista.barOtrosOculta = barOtros->isHidden();
        // Copied before the action runs: the action finds its own opening last in the list, and
        // nested openings follow it.
        vistas.append(vista);
        return accion ? accion(*this) : int(QDialog::Rejected);
    }

    // The charge form's "Modo" is of its own type.
    static core::Registration registra(const QString& clase)
    {
        using D = DialogoRegistrado;
        RegistroVentana<D> registro([clase] {
            auto* d = TfFormBase::Nuevo<D>();
            d->setObjectName(clase);
            return d;
        });
        // Only one of the two modes can be filled: under "TfCargos" modo stays empty, under other
        // names modoCargos does.
        if (clase == u"TfCargos")
            registro.propiedad(props::ModoCargos, [](D& d, TModoAperturaCargos m) { d.vista.modoCargos = m; });
        else
            registro.propiedad(props::Modo, [](D& d, TModoDatos m) { d.vista.modo = m; });
        // DataSource and Tabla both write vista.tabla, so if an opening sets both, the later one
        // stays.
        return RegistroVentanas::global().registra(
            clase, registro.propiedad(props::DataSource, [](D& d, dataset::MemTable* t) { d.vista.tabla = t; })
                       .propiedad(props::EnvioAnulado, [](D& d, bool a) { d.vista.anulado = a; })
                       .propiedad(props::Modal, [](D& d, bool m) { d.vista.modal = m; })
                       .propiedad(props::Envio, [](D& d, const QString& v) { d.vista.envio = v; })
                       .propiedad(props::Recogida, [](D& d, const QString& v) { d.vista.recogida = v; })
                       .propiedad(props::TablaRecogida, [](D& d, dataset::MemTable* t) { d.vista.tablaRecogida = t; })
                       .propiedad(props::CodCargo, [](D& d, const QString& v) { d.vista.codCargo = v; })
                       .propiedad(props::AgeCarga, [](D& d, const QString& v) { d.vista.ageCarga = v; })
                       .propiedad(props::AgeSop, [](D& d, const QString& v) { d.vista.ageSop = v; })
                       .propiedad(props::ValorGuidRel, [](D& d, const QString& v) { d.vista.guidRel = v; })
                       .propiedad(props::Tabla, [](D& d, dataset::MemTable* t) { d.vista.tabla = t; }));
    }
    static void limpia()
    {
        vistas.clear();
        accion = {};
        cierres = 0;
    }

    Vista vista;
    QToolBar* barOtros = nullptr;
    static inline QList<Vista> vistas;
    static inline std::function<int(DialogoRegistrado&)> accion;
    static inline int cierres = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Counted before the base class handles the event, so a close it refuses counts too.
        ++cierres;
        TfFormBase::closeEvent(event);
    }
};

} // namespace shipmentstest
