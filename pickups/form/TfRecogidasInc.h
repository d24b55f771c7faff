#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"

class CampoCodigo;
class QButtonGroup;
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

// "Edición de incidencias de recogidas": a new incident of the pickup, recorded by
// "GrabaIncidenciaRecogida" with what its type requires (the time, an agreed date, a name or
// identity number in the pickup's proof, the failure reason), the server's answer written back
// without logging; in edition it shows the focused incident. The name and identity editors write
// into the proof row handed over.
class TfRecogidasInc : public TfFormBase {
    Q_OBJECT

public:
    explicit TfRecogidasInc(QWidget* parent = nullptr);

    void setDataSource(dataset::MemTable* tabla) { m_incidencias = tabla; }
    void setTablaActu(dataset::MemTable* tabla) { m_actuaciones = tabla; }
    void setTablaRecogida(dataset::MemTable* tabla) { m_recogidas = tabla; }
    void setTablaPod(dataset::MemTable* tabla) { m_pod = tabla; }
    void setModo(TModoDatos modo) { m_modo = modo; }
    TModoDatos Modo() const { return m_modo; }
    void setResIncAbiertas(bool v) { m_resIncAbiertas = v; }

    // A new incident with something typed asks the base edit form's question before it is dropped.
    void done(int resultado) override;

    // The filter of the types the session may choose.
    static QString FiltroTipos(bool adminOPlataforma);

    // The type's code, looked up on leaving it changed; F3 or its button opens TfManConsTipoInc.
    widgets::ButtonEdit* bedCodTipoInc = nullptr;
    widgets::TextEdit* edDesTipoInc = nullptr;
    QLabel* lbHoraInc = nullptr;
    QTimeEdit* teHoraInc = nullptr;
    QLabel* lbFecConcert = nullptr;
    QDateTimeEdit* deFecConcert = nullptr;
    QLabel* lbNomPOD = nullptr;
    QLineEdit* edNomPOD = nullptr;
    QLabel* lbDNIPOD = nullptr;
    QLineEdit* edDNIPOD = nullptr;
    QGroupBox* rgdbMotivos = nullptr;
    QPlainTextEdit* mObs = nullptr;
    QLabel* lbTipoAlta = nullptr;
    QWidget* pnEdicion = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    enum class EstadoPod { SinTocar, Anadido, Editado };

    // The type looked up on leaving its code changed, or chosen in its list.
    void tipoElegido(bool lista);
    // The type's requirements: the time, the agreed date and the proof's name and identity.
    void aplicaRequisitos(const QString& tipo);
    // The failed-pickup layout (reasons shown, 520 and 250) or the other (380 and 187).
    void aplicaMotivos(bool fallida, bool habilitados);
    bool requiere(const QString& tipo, const QString& campo) const;
    QString variable(const QString& nombre) const;
    void bAceptaClick();
    // Records the incident; false when the dialog stays open.
    bool graba();

    dataset::MemTable* m_incidencias = nullptr;
    dataset::MemTable* m_actuaciones = nullptr;
    dataset::MemTable* m_recogidas = nullptr;
    dataset::MemTable* m_pod = nullptr;
    TModoDatos m_modo = TModoDatos::moConsulta;
    bool m_resIncAbiertas = false;
    bool m_escritura = false;
    EstadoPod m_estadoPod = EstadoPod::SinTocar;
    QButtonGroup* m_motivos = nullptr;
    QString m_tipoFallida;
    CampoCodigo* m_tipo = nullptr;
    QString m_filtroTipos;
    // The type whose requirements are applied.
    QString m_tipoAplicado;
};
