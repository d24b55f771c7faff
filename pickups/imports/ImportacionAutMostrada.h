#pragma once

#include "framework/forms/RegistroMostrado.h"
#include "pickups/imports/GrabacionImportacionAut.h"
#include "pickups/imports/PasadaImportacion.h"

#include <QtCore/QString>

// The model of the automatic pickup import: the settings of its pages, the defaults typed in and
// the running state, over the refused pickups it lists (tbRecogidasNoImp). The pages read and
// write it and follow its state; the host runs the passes.
class ImportacionAutMostrada : public RegistroMostrado {
    Q_OBJECT

public:
    ImportacionAutMostrada(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre = nullptr);

    // The refused pickups of the session.
    dataset::MemTable& TablaRegistro() const override;
    // A refused pickup is listed.
    bool Cargado() const override;

    AjustesImportacionAut& Ajustes() { return m_ajustes; }
    const AjustesImportacionAut& Ajustes() const { return m_ajustes; }
    ValoresDefectoImp& Valores() { return m_valores; }
    const ValoresDefectoImp& Valores() const { return m_valores; }

    bool EnMarcha() const { return m_enMarcha; }
    // Running or stopped: the pages lock or unlock their settings.
    void MuestraEstadoProceso(bool enMarcha)
    {
        m_enMarcha = enMarcha;
        Q_EMIT estadoCambiado(enMarcha);
    }

    // The file being imported; empty between files.
    const QString& FicheroActual() const { return m_fichero; }
    void setFicheroActual(const QString& fichero) { m_fichero = fichero; }

Q_SIGNALS:
    void estadoCambiado(bool enMarcha);

private:
    AjustesImportacionAut m_ajustes;
    ValoresDefectoImp m_valores;
    bool m_enMarcha = false;
    QString m_fichero;
};
