#pragma once

#include "framework/forms/TfEdBase.h"
#include "platform/core/Variant.h"

#include <QtCore/QPointer>

#include <memory>

class QLabel;
class QWidget;
class TfEdSegDir;

namespace widgets {
class ButtonEdit;
class CheckBox;
class DateEdit;
class Memo;
class TextEdit;
class TimeEdit;
} // namespace widgets

// "Edición de actuaciones": one action on the current incident of the pickup form (or an action
// that opens a new incident), saved by GrabaActuacionRecogida. The opener hands over the pickup
// row's table, the actions (the data source) and the incidents, plain or Tralvo; the server's
// answer goes into them without logging. The addressee is one of the pickup's four branches; the
// types are those the session's role on the pickup may use; a second address, a new pickup
// window and a corrected origin (refused when another branch would collect it) go with the save.
class TfRecogidasAct : public TfEdBase {
    Q_OBJECT

public:
    explicit TfRecogidasAct(QWidget* parent = nullptr);
    ~TfRecogidasAct() override;

    bool GenerarActuacionSinIncidencia() const { return m_generarSinIncidencia; }
    void setGenerarActuacionSinIncidencia(bool generar) { m_generarSinIncidencia = generar; }
    void setTablaRecogida(dataset::MemTable* tabla) { m_recogida = tabla; }
    void setTablaIncidencias(dataset::MemTable* tabla) { m_incidencias = tabla; }
    bool AnadirIncidencia() const { return m_anadirIncidencia; }

    bool GrabaRegistro() override;
    bool PrimerRegistro() override;
    bool RegistroAnterior() override;
    bool RegistroSiguiente() override;
    bool UltimoRegistro() override;

    void bebdCodAgeExit();
    void bebdCodAgePropertiesButtonClick();
    void bebdCodTipoActuExit();
    void bebdCodTipoActuPropertiesButtonClick();
    // "Segundas direcciones": the second-address dialog, kept until the save or the close.
    void bbtnAniadirSegDirClick();

    // The pickup's charge, origin, destination and requesting branches, joined by " OR ".
    QString FiltroAgencias() const;
    // The action types the session's role on the pickup may choose.
    QString FiltroTiposActuacion() const;

    widgets::ButtonEdit* bebdCodAge = nullptr;
    widgets::TextEdit* cdbeNomAge = nullptr;
    QLabel* lbCodAge = nullptr;
    widgets::ButtonEdit* bebdCodTipoActu = nullptr;
    widgets::TextEdit* cdbeDesTipoActu = nullptr;
    widgets::Memo* mdbObs = nullptr;
    widgets::CheckBox* chbdbInclEmailCli = nullptr;
    widgets::DateEdit* cdbdeFecHoraConcertada = nullptr;
    QLabel* lbFecHoraConcertada = nullptr;
    QWidget* pnHorario = nullptr;
    widgets::TimeEdit* tedbHoraRecIni = nullptr;
    widgets::TimeEdit* tedbHoraRecFin = nullptr;
    widgets::TimeEdit* tedbHoraRecIniTarde = nullptr;
    widgets::TimeEdit* tedbHoraRecFinTarde = nullptr;
    widgets::CheckBox* chbdbLeida = nullptr;
    widgets::DateEdit* cdbdeFecHoraLeida = nullptr;
    widgets::TextEdit* bebdCodUsuLeida = nullptr;
    widgets::TextEdit* cdbeNomUsuLeida = nullptr;
    widgets::DateEdit* cdbdeFecHoraAlta = nullptr;
    widgets::TextEdit* bebdCodUsuAlta = nullptr;
    widgets::TextEdit* cdbeNomUsuAlta = nullptr;
    QLabel* lbTipoAlta = nullptr;
    QAction* bbtnAniadirSegDir = nullptr;

protected:
    void FormShow() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    void CompruebaPermisos() override;
    void CargaAyudasTeclado() override;
    bool FormCloseQuery(bool aceptar) override;
    void done(int result) override;

private:
    QString campoRecogida(const QString& campo) const;
    // The type's row in tbConsTipoActu, located; false when the action names none.
    bool localizaTipo() const;
    // The agreed date and the pickup window after the chosen type.
    void AplicaTipoActuacion();
    // False when the address is refused or its dialog cancelled: the action dialog stays open.
    bool PideNuevaDireccionOrigen();
    // The ids and time of a stored action, then the second address sent.
    void EscribeRespuesta(const core::Variant& idInc, const core::Variant& id, const core::Variant& alta, int codigoSegDir,
                          const core::Variant& idSegDir);
    void EscribeHorario(bool original, const QList<core::Variant>& horas);
    void MuestraTipoAlta();
    void RestauraIncidencias();

    dataset::MemTable* m_recogida = nullptr;
    dataset::MemTable* m_incidencias = nullptr;
    bool m_generarSinIncidencia = false;
    bool m_anadirIncidencia = false;
    std::unique_ptr<TfEdSegDir> m_segDir;
    bool m_segDirAceptada = false;
    bool m_segDirEnviada = false;
    // The second address sent: address, street type, number, floor, postcode.
    QList<core::Variant> m_segDirValores;
    bool m_nuevaDireccionOrigen = false;
    // Postcode, town, address, street type, number, floor, telephone; the origin name kept aside.
    QStringList m_origen;
    QString m_nomOri;
    bool m_scrollAparcado = false;
    dataset::MemTable::TableHandler m_scrollIncidencias;
};
