#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"

class CampoCodigo;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
class TextEdit;
} // namespace widgets

// "Resolución de intervención": one resolution of a pickup's customer-service request, with its
// type (resolution types "T" or "I"), stored through PA_GRABA_INTERV_RESOLUCION_RECOGIDA; the
// server's answer is written into the resolution and request rows unlogged. A text needs a known
// type; an empty one goes without.
class TfRecogidasResoluciones : public TfFormBase {
    Q_OBJECT

public:
    explicit TfRecogidasResoluciones(QWidget* parent = nullptr);

    void setDataSource(dataset::MemTable* tabla) { m_resoluciones = tabla; }
    void setTablaIntervenciones(dataset::MemTable* tabla) { m_intervenciones = tabla; }
    void setTablaRecogidas(dataset::MemTable* tabla) { m_recogidas = tabla; }
    void setModo(TModoDatos modo) { m_modo = modo; }

    QWidget* pnDatosResolucion = nullptr;
    QPlainTextEdit* memResolucion = nullptr;
    // The type's code, looked up on leaving it changed; F3 or its button opens TfManConsTipoResoluciones.
    widgets::ButtonEdit* cdbeCodTipoResol = nullptr;
    widgets::TextEdit* cdbeDesTipoResol = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void CargaAyudasTeclado() override;
    void FormShow() override;

private:
    void bAceptaClick();
    bool graba();
    // The description of a type for interventions; none when it is not one.
    std::optional<QString> tipoResolucion(const QString& codigo) const;

    CampoCodigo* m_tipo = nullptr;
    dataset::MemTable* m_resoluciones = nullptr;
    dataset::MemTable* m_intervenciones = nullptr;
    dataset::MemTable* m_recogidas = nullptr;
    TModoDatos m_modo = TModoDatos::moConsulta;
};
