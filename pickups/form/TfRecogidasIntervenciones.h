#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"

#include <QtCore/QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace dataset {
class MemTable;
}

// "Solicitud de intervención": one customer-service request of a pickup, on the pickup form's
// tables: its reason (reasons "M" for pickups), observations and the previous steps taken
// (kinds "G"; the one of "TipoGestionOtra" with its text), stored through
// GrabaIntervencionRecogida. The server's answer is written into the request row unlogged and the
// steps' rows rebuilt from the checked kinds. Who may change what follows the state, the charge
// branch and the session's manager switch.
class TfRecogidasIntervenciones : public TfFormBase {
    Q_OBJECT

public:
    explicit TfRecogidasIntervenciones(QWidget* parent = nullptr);

    void setDataSource(dataset::MemTable* tabla) { m_intervenciones = tabla; }
    void setTablaTiposGestion(dataset::MemTable* tabla) { m_tipos = tabla; }
    void setTablaRecogidas(dataset::MemTable* tabla) { m_recogidas = tabla; }
    void setModo(TModoDatos modo) { m_modo = modo; }

    // The label of a changed reason: who changed it and when ("dd/MM/yy hh:mm").
    static QString TextoMotivoModificado(const core::Variant& fecha, const QString& original, const QString& usuario);

    QGroupBox* rgMotivo = nullptr;
    QButtonGroup* motivos = nullptr;
    QGroupBox* pnDatosIntervencion = nullptr;
    QPlainTextEdit* memObs = nullptr;
    QListWidget* clbGestiones = nullptr;
    QPlainTextEdit* memGestionesOtras = nullptr;
    QLabel* lbMotivoModificado = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;

private:
    void bAceptaClick();
    bool graba();
    void tipoCambiado(int fila);
    bool cargoPropio() const;

    dataset::MemTable* m_intervenciones = nullptr;
    dataset::MemTable* m_tipos = nullptr;
    dataset::MemTable* m_recogidas = nullptr;
    TModoDatos m_modo = TModoDatos::moConsulta;
    QStringList m_codigos;
    QStringList m_borrados;
    QString m_codigoOtra;
    bool m_llenando = false;
};
