#pragma once

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// "Incidencia del envío": a new incident of the shipment, recorded on the server by its save
// ("GrabaIncidenciaEnvio") and mirrored into the incidents table; in edition it only shows the
// focused incident.
class TfEnviosInc : public TfFormBase {
    Q_OBJECT

public:
    explicit TfEnviosInc(QWidget* parent = nullptr);

    void setDataSource(dataset::MemTable* tabla) { m_incidencias = tabla; }
    void setTablaActu(dataset::MemTable* tabla) { m_actuaciones = tabla; }
    void setModo(TModoDatos modo) { m_modo = modo; }
    void setCodAgeCargo(const QString& v) { m_ageCargo = v; }
    void setCodAgeOri(const QString& v) { m_ageOri = v; }
    void setAlbaran(const QString& v) { m_albaran = v; }
    void setCodAgeDes(const QString& v) { m_ageDes = v; }
    void setCodAgeActu(const QString& v) { m_ageActu = v; }
    void setCodUltEst(const QString& v) { m_ultEst = v; }
    void setResIncAbiertas(bool v) { m_resIncAbiertas = v; }

    QComboBox* cbTipoInc = nullptr;
    QPlainTextEdit* memObs = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormShow() override;

private:
    void bAceptaClick();
    // Records the incident; false when the server refused it.
    bool graba();

    dataset::MemTable* m_incidencias = nullptr;
    dataset::MemTable* m_actuaciones = nullptr;
    TModoDatos m_modo = TModoDatos::moConsulta;
    QString m_ageCargo, m_ageOri, m_albaran, m_ageDes, m_ageActu, m_ultEst;
    bool m_resIncAbiertas = false;
};
