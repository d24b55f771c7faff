#pragma once

#include "framework/forms/TfEdBase.h"
#include "platform/core/Variant.h"

class QCheckBox;
class QLabel;

namespace widgets {
class ButtonEdit;
class CheckBox;
class DateEdit;
class Memo;
class TextEdit;
} // namespace widgets

// "Edición de actuaciones": one action on an incident of the shipment open in TfEnvios (or an
// action that opens a new incident), saved by GrabaActuacionEnvio. The row is the current one of
// tbEnvIncActuaciones; the server's answer is mirrored into the form's tables without logging.
// Types with a new destination address or schedule ask for it on Aceptar.
class TfEnviosAct : public TfEdBase {
    Q_OBJECT

public:
    explicit TfEnviosAct(QWidget* parent = nullptr);
    ~TfEnviosAct() override;

    bool GenerarActuacionSinIncidencia() const { return m_generarSinIncidencia; }
    void setGenerarActuacionSinIncidencia(bool generar) { m_generarSinIncidencia = generar; }
    bool AnadirIncidencia() const { return m_anadirIncidencia; }

    bool GrabaRegistro() override;
    bool NuevoRegistro() override;
    bool PrimerRegistro() override;
    bool RegistroAnterior() override;
    bool RegistroSiguiente() override;
    bool UltimoRegistro() override;

    void bebdCodAgeExit();
    void bebdCodAgePropertiesButtonClick();
    void bebdCodTipoActuExit();
    void bebdCodTipoActuPropertiesButtonClick();

    // The agencies the action may go to: the shipment's charge, origin and destination agencies.
    QString FiltroAgencias() const;
    // The action types the session may choose for this shipment.
    QString FiltroTiposActuacion();

    widgets::ButtonEdit* bebdCodAge = nullptr;
    widgets::TextEdit* cdbeNomAge = nullptr;
    QLabel* lbCodAge = nullptr;
    widgets::ButtonEdit* bebdCodTipoActu = nullptr;
    widgets::TextEdit* cdbeDesTipoActu = nullptr;
    widgets::Memo* mdbObs = nullptr;
    widgets::CheckBox* chbdbInclEmailCli = nullptr;
    widgets::DateEdit* cdbdeFecHoraConcertada = nullptr;
    QLabel* lbFecHoraConcertada = nullptr;
    widgets::CheckBox* chbdbLeida = nullptr;
    widgets::DateEdit* cdbdeFecHoraLeida = nullptr;
    widgets::TextEdit* bebdCodUsuLeida = nullptr;
    widgets::TextEdit* cdbeNomUsuLeida = nullptr;
    widgets::DateEdit* cdbdeFecHoraAlta = nullptr;
    widgets::TextEdit* bebdCodUsuAlta = nullptr;
    widgets::TextEdit* cdbeNomUsuAlta = nullptr;
    QLabel* lbTipoAlta = nullptr;

protected:
    void FormShow() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    bool FormCloseQuery(bool aceptar) override;
    void done(int result) override;

private:
    // The concerted date after the chosen type; porLista: chosen from the list.
    void AplicaTipoActuacion(bool porLista);
    void ProponeSiguienteDiaHabil();
    void MuestraTipoAlta();
    // False when the address is refused or the dialog cancelled: the action dialog stays open.
    bool PideNuevaDireccion();
    bool PideNuevoHorario();
    bool CambiaEstadoIncidencia();
    void RestauraIncidencias();

    bool m_generarSinIncidencia = false;
    bool m_anadirIncidencia = false;
    QStringList m_estadosEntregado;
    bool m_nuevaDireccion = false;
    // Postcode, town, street, street type, number, floor, contact, telephone, recipient name.
    QString m_cp, m_pob, m_dir, m_tipoVia, m_num, m_piso, m_contacto, m_telefono, m_nomDes, m_destinatarioPUDO;
    bool m_nuevoHorario = false;
    core::Variant m_horaIni, m_horaFin;
    bool m_scrollAparcado = false;
    dataset::MemTable::TableHandler m_scrollIncidencias;
};

inline TfEnviosAct* fEnviosAct = nullptr;
