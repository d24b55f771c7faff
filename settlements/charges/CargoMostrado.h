#pragma once

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroMostrado.h"
#include "platform/core/Variant.h"
#include "settlements/charges/ReglasCargo.h"

#include <QtCore/QList>

// The charge the charge window shows: its opening (mode, modal, the shipment or pickup it was
// opened for), the form's writing right, the related branches and their relation letter, and the
// row's values when it was last shown, by which proposed values count as changes.
class CargoMostrado : public RegistroMostrado {
    Q_OBJECT

public:
    using RegistroMostrado::RegistroMostrado;

    dataset::MemTable& TablaRegistro() const override;
    bool Cargado() const override;
    // A row, stored or being inserted.
    bool ConFila() const override;

    TModoAperturaCargos Modo() const { return m_modo; }
    void setModo(TModoAperturaCargos modo);
    bool Modal() const { return m_modal; }
    void setModal(bool modal) { m_modal = modal; }
    const QString& Envio() const { return m_envio; }
    void setEnvio(const QString& envio) { m_envio = envio; }
    const QString& Recogida() const { return m_recogida; }
    void setRecogida(const QString& recogida) { m_recogida = recogida; }
    // The pickup window's pickup table, for a charge of its pickup.
    dataset::MemTable* TablaRecogida() const { return m_tablaRecogida; }
    void setTablaRecogida(dataset::MemTable* tabla) { m_tablaRecogida = tabla; }
    // Opened for the shipment window's current cover report or guarantee.
    bool PartesSeguro() const { return m_partesSeguro; }
    void setPartesSeguro(bool partes) { m_partesSeguro = partes; }
    bool Garantias() const { return m_garantias; }
    void setGarantias(bool garantias) { m_garantias = garantias; }
    // Opened for a shipment or a pickup.
    bool ParaRegistro() const { return !m_envio.isEmpty() || !m_recogida.isEmpty(); }
    bool PermisoEscritura() const { return m_permisoEscritura; }
    void setPermisoEscritura(bool permiso) { m_permisoEscritura = permiso; }

    // The profile's "ResCargos" and "CarConAgeEnvRec" (for a regional user or an administrator),
    // and the central branch of "CodAgeCentral".
    bool ResCargos() const { return m_resCargos; }
    void setResCargos(bool res) { m_resCargos = res; }
    bool PermiteAgenciasEnvRec() const { return m_permiteAgenciasEnvRec; }
    void setPermiteAgenciasEnvRec(bool permite) { m_permiteAgenciasEnvRec = permite; }
    const QString& CodAgeCentral() const { return m_codAgeCentral; }
    void setCodAgeCentral(const QString& codigo) { m_codAgeCentral = codigo; }

    const cargos::AgenciasRelacion& Relacion() const { return m_relacion; }
    const QString& TipoRelacion() const { return m_tipoRelacion; }
    void setRelacion(const cargos::AgenciasRelacion& relacion);
    void LimpiaRelacion();

    // Every column of the row, remembered; HayCambios answers whether one differs now.
    void RecuerdaValores();
    bool HayCambios() const;

private:
    TModoAperturaCargos m_modo = TModoAperturaCargos::moacConsulta;
    bool m_modal = false;
    QString m_envio;
    QString m_recogida;
    dataset::MemTable* m_tablaRecogida = nullptr;
    bool m_partesSeguro = false;
    bool m_garantias = false;
    bool m_permisoEscritura = false;
    bool m_resCargos = false;
    bool m_permiteAgenciasEnvRec = false;
    QString m_codAgeCentral;
    cargos::AgenciasRelacion m_relacion;
    QString m_tipoRelacion;
    QList<core::Variant> m_valoresIniciales;
};
