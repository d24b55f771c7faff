#pragma once

#include "framework/forms/TfActBase.h"
#include "platform/core/Variant.h"

// "Edición de actuaciones": one action on an incident of the shipment open in TfEnvios (or an
// action that opens a new incident), saved by GrabaActuacionEnvio. The row is the current one of
// tbEnvIncActuaciones; the server's answer is mirrored into the form's tables without logging.
// The addressee is one of the shipment's three branches. Types with a new destination address or
// schedule ask for it on Aceptar.
class TfEnviosAct : public TfActBase {
    Q_OBJECT

public:
    explicit TfEnviosAct(QWidget* parent = nullptr);
    ~TfEnviosAct() override;

    bool GrabaRegistro() override;
    bool NuevoRegistro() override;

    // The action types the session may choose for this shipment.
    QString FiltroTiposActuacion() override;

protected:
    QString CampoRegistro(const QString& campo) const override;
    dataset::MemTable* TablaIncidencias() const override;
    void AplicaTipoActuacion(bool porLista) override;
    void FormShow() override;
    bool FormCloseQuery(bool aceptar) override;

private:
    void ProponeSiguienteDiaHabil();
    // False when the address is refused or the dialog cancelled: the action dialog stays open.
    bool PideNuevaDireccion();
    bool PideNuevoHorario();
    bool CambiaEstadoIncidencia();

    QStringList m_estadosEntregado;
    bool m_nuevaDireccion = false;
    // Postcode, town, street, street type, number, floor, contact, telephone, recipient name.
    QString m_cp, m_pob, m_dir, m_tipoVia, m_num, m_piso, m_contacto, m_telefono, m_nomDes, m_destinatarioPUDO;
    bool m_nuevoHorario = false;
    core::Variant m_horaIni, m_horaFin;
};

inline TfEnviosAct* fEnviosAct = nullptr;
