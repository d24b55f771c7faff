#pragma once

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/Variant.h"

class CampoLectura;
class EditsCodigoEnvio;
class QCheckBox;
class QLabel;
class QPushButton;

namespace widgets {
class DateEdit;
class TextEdit;
} // namespace widgets

enum class TModoAsignacion { moaSimple, moaMultiple };

template <>
struct NombresEnum<TModoAsignacion> {
    static constexpr std::array<QStringView, 2> nombres{u"moaSimple", u"moaMultiple"};
};

namespace props {
inline constexpr Propiedad<TModoAsignacion> ModoAsignacion{u"ModoAsignacion"};
} // namespace props

// "Cambio de fecha de entrega por envío": in multiple mode each shipment keyed or scanned gets the
// date at once ("PA_CAMBIA_FEC_ENTR_ENVIO"); in single mode it asks the date for one shipment on
// behalf of another window, and either only returns it (GrabaDatosServidor) or changes it.
class TfCambiaFechaRepEnv : public TfFormBase {
    Q_OBJECT

public:
    explicit TfCambiaFechaRepEnv(QWidget* parent = nullptr);

    TModoAsignacion ModoAsignacion() const { return m_modo; }
    void setModoAsignacion(TModoAsignacion modo) { m_modo = modo; }
    void setCodAgeCargoSimple(const QString& v) { m_ageCargoSimple = v; }
    void setCodAgeOriSimple(const QString& v) { m_ageOriSimple = v; }
    void setAlbaranSimple(const QString& v) { m_albaranSimple = v; }
    // As the callers fill it; the date change does not use it.
    void setCodAgeDesSimple(const QString& v) { m_ageDesSimple = v; }
    // The Modal property (QDialog's own setModal is another thing): a modal window has no minimise
    // button. Set before the window shows.
    bool EsModal() const { return m_modal; }
    void setEsModal(bool modal);
    void setBorraRep(bool borra) { m_borraRep = borra; }
    void setIncidencia(bool incidencia) { m_incidencia = incidencia; }
    void setGrabaDatosServidor(bool graba) { m_grabaDatosServidor = graba; }
    void setDiaHoy(bool hoy) { m_diaHoy = hoy; }
    bool CambiaFecEntr() const { return m_cambiaFecEntr; }
    const core::Variant& NuevaFecEntr() const { return m_nuevaFecEntr; }
    bool CheckBorrarRep() const { return m_checkBorrarRep; }

    QLabel* lbEnvio = nullptr;
    widgets::TextEdit* meCodAgeCargo = nullptr;
    widgets::TextEdit* meCodAgeOri = nullptr;
    widgets::TextEdit* meAlbaran = nullptr;
    widgets::DateEdit* cdeFechaEntrega = nullptr;
    QCheckBox* chbBorraRep = nullptr;
    QCheckBox* chbMensaje = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCerrar = nullptr;

    // Enter in the delivery-note edit of the multiple mode.
    std::optional<int> meAlbaranEnter();
    void bAceptaClick();
    void bCerrarClick();

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;

private:
    // "PA_CAMBIA_FEC_ENTR_ENVIO" for the shipment; the code, 0 on success.
    int CambiaFecha(const QString& ageCargo, const QString& ageOri, const QString& albaran, bool porCargoAlbaran);
    bool fechaIndicada(bool avisa);

    TModoAsignacion m_modo = TModoAsignacion::moaMultiple;
    QString m_ageCargoSimple, m_ageOriSimple, m_albaranSimple, m_ageDesSimple;
    bool m_modal = false;
    bool m_borraRep = true;
    bool m_incidencia = false;
    bool m_grabaDatosServidor = false;
    bool m_diaHoy = false;
    bool m_cambiaFecEntr = false;
    core::Variant m_nuevaFecEntr;
    bool m_checkBorrarRep = false;
    EditsCodigoEnvio* m_codigo = nullptr;
    CampoLectura* m_campo = nullptr;
};
