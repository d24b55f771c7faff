#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class TfEnvios;

namespace dataset {
class MemTable;
}

// The shipment form's tab loaders (each fetches its tab's tables again for the shown shipment in
// one server call), its amount displays, the rights to change the shipment or its proof of
// delivery and the proof-of-delivery address.
class CargasPestanasEnvio {
public:
    explicit CargasPestanasEnvio(TfEnvios& form);

    void CargaBultosEnvio();

    // The key parameters of a tab's table for the shown shipment.
    void AsignaParametros(dataset::MemTable& tabla) const;

    // A step run after a loader (by its operation's name, "CargaIncidenciasEnvio"), after its own:
    // the button refreshers of the tabs.
    void setDespues(const QString& cargador, std::function<void()> paso);
    // A tab sheet's load when shown: the loader (by its operation's name) runs when any of its
    // tables is closed; with them all open only the steps after it run.
    void CargaSiCerrada(const QString& cargador);

    void MuestraImportesEnvio();
    bool PuedeModificarEnvio(const QString& mensaje, bool muestra) const;
    bool PuedeModificarPOD(const QString& mensaje) const;

    // The proof-of-delivery page of the shown shipment for the address template; empty without a
    // template or a shipment. Every value put into it is percent-encoded.
    QString DireccionComprobantePOD(const QString& plantilla) const;
    // Opens that page in the browser when it is a web address.
    void MuestraComprobantePOD(const QString& plantilla);

    // The shown shipment becomes the model's shipment saved last.
    void RecuerdaEnvioGuardado();

private:
    struct Entrada {
        dataset::MemTable* tabla;
        dataset::MemTable* maestro;
        QString fragmento;
    };
    struct Cargador {
        QString nombre;
        bool saltaAnulado;
        std::function<QList<Entrada>()> entradas;
        std::function<void()> despues;
    };

    void carga(const QString& nombre);
    bool cargado() const;
    void informa(const QString& mensaje) const;
    QString variableGeneral(const QString& nombre) const;

    TfEnvios& m_form;
    QHash<QString, Cargador> m_cargadores;
    QHash<QString, QList<std::function<void()>>> m_despues;
};
