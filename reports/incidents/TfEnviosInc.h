#pragma once

#include "base/appGlobales.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"

class CampoCodigo;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// "Edición de incidencias de envíos": a new incident of the shipment, recorded by
// "GrabaIncidenciaEnvio" with its automatic action (and the open incidents resolved when asked), the
// server's answer written into the caller's incident and action tables without logging; in edition
// it only shows the focused incident.
class TfEnviosInc : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnviosInc(QWidget* parent = nullptr);

    void setDataSource(dataset::MemTable* tabla) { m_incidencias = tabla; }
    void setTablaActu(dataset::MemTable* tabla) { m_actuaciones = tabla; }
    void setModo(TModoDatos modo) { m_modo = modo; }
    TModoDatos Modo() const { return m_modo; }
    void setCodAgeCargo(const QString& v) { m_ageCargo = v; }
    void setCodAgeOri(const QString& v) { m_ageOri = v; }
    void setAlbaran(const QString& v) { m_albaran = v; }
    void setCodAgeDes(const QString& v) { m_ageDes = v; }
    void setCodAgeActu(const QString& v) { m_ageActu = v; }
    void setCodUltEst(const QString& v) { m_ultEst = v; }
    void setResIncAbiertas(bool v) { m_resIncAbiertas = v; }

    // The filter of the incident types the session may choose: codIncGenActu is the type the server
    // records by itself (excluded when set).
    static QString FiltroTipos(const QString& codIncGenActu, bool adminOPlataforma);

    // A new incident with something typed asks before it is dropped.
    void done(int resultado) override;

    QWidget* pnDatosEdit = nullptr;
    QWidget* pnDatosNoEdit = nullptr;
    widgets::ButtonEdit* bebdCodTipoInc = nullptr;
    widgets::TextEdit* cdbeDesTipoInc = nullptr;
    QPlainTextEdit* mdbObs = nullptr;
    QLabel* lbFecHoraConcert = nullptr;
    QDateEdit* cdbdeFecHoraConcert = nullptr;
    QLabel* lbFechaInc = nullptr;
    QTimeEdit* cdbdeFecHoraInc = nullptr;
    QGroupBox* rgdbMotivos = nullptr;
    QCheckBox* chbdbResuelta = nullptr;
    QLineEdit* cdbdeFecHoraCierre = nullptr;
    QLineEdit* bebdCodUsuRes = nullptr;
    QLineEdit* cdbeNomUsuRes = nullptr;
    QLineEdit* cdbdeFecHoraAlta = nullptr;
    QLabel* lbTipoAlta = nullptr;
    QLineEdit* bebdCodUsuAlta = nullptr;
    QLineEdit* cdbeNomUsuAlta = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCerrar = nullptr;

    // The remarks' length the server stores.
    static constexpr int MaxObs = 1000;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

    // Aceptar enabled with the write right, for other than an administrator only on a shipment of
    // the session's branch, and only on a new incident.
    void CompruebaPermisos() override;

private:
    // The type looked up on leaving its code changed, or chosen in its list.
    void tipoElegido(bool lista);
    // The time and the agreed date the type allows.
    void aplicaRequisitos(const QString& tipo);
    // The next-day layout (reasons shown, 450 and 221) or the other (380 and 151).
    void aplicaMotivos(bool siguienteDia, bool habilitados);
    void muestraFila();
    void bAceptaClick();
    // The save: false keeps the dialog open.
    bool GrabaRegistro();
    // The server's answer written into the tables without logging; false when the dialog stays open.
    bool aplicaRespuesta(int codError, int codErrorRes, const core::Variant& id, const core::Variant& alta, bool resuelta,
                         const core::Variant& idActu, const core::Variant& codTipoActu, const core::Variant& desTipoActu,
                         const core::Variant& codAgeAct, const core::Variant& cierreAbiertas);

    dataset::MemTable* m_incidencias = nullptr;
    dataset::MemTable* m_actuaciones = nullptr;
    TModoDatos m_modo = TModoDatos::moConsulta;
    QString m_ageCargo, m_ageOri, m_albaran, m_ageDes, m_ageActu, m_ultEst;
    bool m_resIncAbiertas = false;
    bool m_escritura = false;
    bool m_requiereHora = false;
    // The reason's caption last written into the remarks.
    QString m_obsMotivo;
    QButtonGroup* m_motivos = nullptr;
    QString m_tipoSigDia;
    CampoCodigo* m_tipo = nullptr;
    QString m_filtroTipos;
    QString m_tipoAplicado;
};
