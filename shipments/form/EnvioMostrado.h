#pragma once

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/RegistroMostrado.h"
#include "framework/forms/TModoApertura.h"
#include "platform/core/Variant.h"
#include "shipments/routines/CodigosEnvio.h"

#include <QtCore/QStringList>

// The shipment the form shows (its row in tbEnvios): its key, its opening and data modes, the rights
// the form found for it, whether it is cancelled or split among several destinations, the tables it
// shows and the shipment saved last.
class EnvioMostrado : public RegistroMostrado {
    Q_OBJECT

public:
    enum class TModoDatos { modInsercion, modEdicion, modBorrado };

    EnvioMostrado(TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas, QObject* padre = nullptr);

    dataset::MemTable& TablaRegistro() const override;
    // A shipment row is there (tbEnvios open with a row).
    bool Cargado() const override;
    // The key of the shipment row; empty parts without one.
    TClaveEnvio Clave() const;

    // The terms of the command rules: the form's editing right on a shipment not cancelled; the
    // shipment's charge, origin or destination branch is the session's (false without a shipment).
    bool Editable() const { return m_permisoEdicion && !m_anulado; }
    bool CargoPropio() const;
    bool OrigenPropio() const;
    bool DestinoPropio() const;
    // The last state (tbEnvEstados is left on it) is final (tbConsTipoEstados) without being one of
    // the delivered states; false without states.
    bool EstadoFinalBloqueante() const;
    // The type code of the shipment's last state (B_ULT), which the states table is left on; empty
    // without one.
    QString UltimoEstado() const;

    TModoApertura ModoApertura() const { return m_modoApertura; }
    void setModoApertura(TModoApertura modo);
    TModoDatos ModoDatos() const { return m_modoDatos; }
    void setModoDatos(TModoDatos modo);
    // The shipment's entry or edit is under way (ActivaEdicionEnvio).
    void setEditando(bool editando) override;

    // The rights of the form's profile entry, read by its permission step.
    bool PermisoEdicion() const { return m_permisoEdicion; }
    bool PermisoSeguimiento() const { return m_permisoSeguimiento; }
    bool PermisoMantAux() const { return m_permisoMantAux; }
    bool PermisoPenaEnvio() const { return m_permisoPenalizar; }
    void setPermisos(bool edicion, bool seguimiento, bool mantAux);
    void setPermisoPenaEnvio(bool permiso) { m_permisoPenalizar = permiso; }

    bool Anulado() const { return m_anulado; }
    void setAnulado(bool anulado);
    bool DestinosMultiples() const { return m_destinosMultiples; }
    void setDestinosMultiples(bool multiples);

    // The delivered states ("EstEntregado", "EstEntrRep", "EstEntrRepPar"), read when shown.
    const QStringList& EstadosEntregado() const { return m_estadosEntregado; }
    void setEstadosEntregado(QStringList estados) { m_estadosEntregado = std::move(estados); }
    // Reads them from the general variables.
    void LeeEstadosEntregado();

    // The key parameters of a tab's table for the shown shipment.
    void AsignaParametros(dataset::MemTable& tabla) const;
    // The branch of the user who created the shown shipment (V_COD_USU_ALTA's in tbConsUsuarios),
    // else the shipment's creating branch; empty without a shipment.
    QString AgenciaUsuarioAlta() const;
    // The condition on the service types a customer or department login may use: not the ones the
    // general variables close, and its own ones when it has any (empty for staff).
    QString FiltroTiposServicioCliente() const;
    // The regional centre of the shipment's charge, origin or destination branch is the session's.
    bool CentroRegionalPropio() const;
    // The session may change the shown shipment: a customer or department of its creating or
    // origin branch, a branch user of the same by user type (1 its branch, 2 its regional centre, 3
    // any). When not, the message is said (as information) if muestra.
    bool PuedeModificar(const QString& mensaje, bool muestra) const;

    // The shipment saved last (for the returns follow-up, which opens the form modally).
    const TEnvioGuardado& Guardado() const { return m_guardado; }
    // Takes the shown shipment as the one saved last.
    void RecuerdaGuardado(const QString& estadoAlta);
    // The same with the state of a new shipment of the general variables ("EstAltaEnv").
    void RecuerdaGuardado();
    void LimpiaGuardado() { m_guardado = {}; }

private:
    TModoApertura m_modoApertura = TModoApertura::moaEnvio;
    TModoDatos m_modoDatos = TModoDatos::modEdicion;
    bool m_permisoEdicion = false;
    bool m_permisoSeguimiento = false;
    bool m_permisoMantAux = false;
    bool m_permisoPenalizar = false;
    bool m_anulado = false;
    bool m_destinosMultiples = false;
    QStringList m_estadosEntregado;
    TEnvioGuardado m_guardado;
};
