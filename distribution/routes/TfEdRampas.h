#pragma once

#include "framework/forms/TfEdBase.h"

#include <memory>

class ComandosFormulario;
class QTabWidget;
class RampaMostrada;
template <class Modelo>
struct ContextoPagina;

namespace distribucion {
class PaginaAgenciasRampa;
class PaginaRutasRampa;
} // namespace distribucion

namespace widgets {
class ComboBox;
class TextEdit;
} // namespace widgets

// "Creación/edición de rampas": a ramp of the branch with its code and operation, its description
// and the tabs of its distribution-branch ranges and routes; accepting saves the ramp with the
// rows added and removed in one GrabaRampas.
class TfEdRampas : public TfEdBase {
    Q_OBJECT

public:
    // The tables of the session's data modules unless given (tests).
    struct Tablas {
        dataset::MemTable* agencias = nullptr;
        dataset::MemTable* rutas = nullptr;
        dataset::MemTable* consAgencias = nullptr;
        dataset::MemTable* consRutas = nullptr;
    };
    explicit TfEdRampas(QWidget* parent = nullptr);
    explicit TfEdRampas(const Tablas& tablas, QWidget* parent = nullptr);
    ~TfEdRampas() override;

    bool GrabaRegistro() override;
    void CancelaCambios() override;
    bool HayCambios() override;

    RampaMostrada& Modelo() const { return *m_modelo; }
    distribucion::PaginaAgenciasRampa& Agencias() const { return *m_agencias; }
    distribucion::PaginaRutasRampa& Rutas() const { return *m_rutas; }

    widgets::ComboBox* cbOperativa = nullptr;
    widgets::TextEdit* edDescripcion = nullptr;
    QTabWidget* pcDetalles = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void RegistraDetalles() override;
    void InicializaFormulario(bool habilitaCodigo) override;
    // Closing puts the data module's handlers back.
    void hideEvent(QHideEvent* event) override;

private:
    // The ramp's key as the window shows it: the code (a single blank when empty) and the operation.
    QString codigoRampa() const;

    Tablas m_tablas;
    RampaMostrada* m_modelo = nullptr;
    std::unique_ptr<ContextoPagina<RampaMostrada>> m_contexto;
    ComandosFormulario* m_comandos = nullptr;
    distribucion::PaginaAgenciasRampa* m_agencias = nullptr;
    distribucion::PaginaRutasRampa* m_rutas = nullptr;
};
