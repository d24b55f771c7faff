#pragma once

#include "framework/forms/TfActBase.h"
#include "platform/core/Variant.h"

#include <memory>

class QWidget;
class TfEdSegDir;

namespace widgets {
class TimeEdit;
} // namespace widgets

// "Edición de actuaciones": one action on the current incident of the pickup form (or an action
// that opens a new incident), saved by GrabaActuacionRecogida. The opener hands over the pickup
// row's table, the actions (the data source) and the incidents, plain or Tralvo; the server's
// answer goes into them without logging. The addressee is one of the pickup's four branches; the
// types are those the session's role on the pickup may use; a second address, a new pickup
// window and a corrected origin (refused when another branch would collect it) go with the save.
class TfRecogidasAct : public TfActBase {
    Q_OBJECT

public:
    explicit TfRecogidasAct(QWidget* parent = nullptr);
    ~TfRecogidasAct() override;

    void setTablaRecogida(dataset::MemTable* tabla) { m_recogida = tabla; }
    void setTablaIncidencias(dataset::MemTable* tabla) { m_incidencias = tabla; }

    bool GrabaRegistro() override;

    // "Segundas direcciones": the second-address dialog, kept until the save or the close.
    void bbtnAniadirSegDirClick();

    // The action types the session's role on the pickup may choose.
    QString FiltroTiposActuacion() override;

    QWidget* pnHorario = nullptr;
    widgets::TimeEdit* tedbHoraRecIni = nullptr;
    widgets::TimeEdit* tedbHoraRecFin = nullptr;
    widgets::TimeEdit* tedbHoraRecIniTarde = nullptr;
    widgets::TimeEdit* tedbHoraRecFinTarde = nullptr;
    QAction* bbtnAniadirSegDir = nullptr;

protected:
    QString CampoRegistro(const QString& campo) const override;
    dataset::MemTable* TablaIncidencias() const override;
    // The agreed date and the pickup window after the chosen type.
    void AplicaTipoActuacion(bool porLista) override;
    void FormShow() override;
    void CompruebaPermisos() override;
    bool FormCloseQuery(bool aceptar) override;
    void done(int result) override;

private:
    // The type's row in tbConsTipoActu, located; false when the action names none.
    bool localizaTipo() const;
    // False when the address is refused or its dialog cancelled: the action dialog stays open.
    bool PideNuevaDireccionOrigen();
    // The ids and time of a stored action, then the second address sent.
    void EscribeRespuesta(const core::Variant& idInc, const core::Variant& id, const core::Variant& alta, int codigoSegDir,
                          const core::Variant& idSegDir);
    void EscribeHorario(bool original, const QList<core::Variant>& horas);

    dataset::MemTable* m_recogida = nullptr;
    dataset::MemTable* m_incidencias = nullptr;
    std::unique_ptr<TfEdSegDir> m_segDir;
    bool m_segDirAceptada = false;
    bool m_segDirEnviada = false;
    // The second address sent: address, street type, number, floor, postcode.
    QList<core::Variant> m_segDirValores;
    bool m_nuevaDireccionOrigen = false;
    // Postcode, town, address, street type, number, floor, telephone; the origin name kept aside.
    QStringList m_origen;
    QString m_nomOri;
};
