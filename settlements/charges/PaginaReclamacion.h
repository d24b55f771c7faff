#pragma once

#include "framework/forms/PaginaFormularioRegistro.h"

class CargoMostrado;
class QLabel;

namespace widgets {
class CheckBox;
class Memo;
class TextEdit;
} // namespace widgets

// "&Reclamación": the claim of the bearing branch and the administrator's resolution. It owns who
// may claim, who may resolve and the tab's icon.
class PaginaReclamacion : public PaginaFormularioRegistro {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsReclamacion";
    static constexpr auto Reclamado = u"cbReclamado";
    static constexpr auto DesReclam = u"meDesReclam";
    static constexpr auto Anulado = u"cbAnulado";
    static constexpr auto DesResol = u"meDesResol";

    explicit PaginaReclamacion(ContextoPagina<CargoMostrado>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    // The claim's and resolution's controls by mode, user and type; the users' names; the icon.
    // reclamable: the row's type is claimable.
    using PaginaFormularioRegistro::Muestra;
    void Muestra(bool reclamable);
    // The tab's icon: none, 0 claimed, 1 resolved; shown on the tab bar.
    std::optional<int> Icono() const { return m_icono; }
    void MarcaPestana();

private:
    CargoMostrado& m_cargo;
    widgets::CheckBox* m_reclamado = nullptr;
    QLabel* m_lbDesReclam = nullptr;
    widgets::Memo* m_desReclam = nullptr;
    widgets::TextEdit* m_usuReclam = nullptr;
    widgets::TextEdit* m_fechaReclam = nullptr;
    widgets::TextEdit* m_horaReclam = nullptr;
    widgets::CheckBox* m_anulado = nullptr;
    QLabel* m_lbDesResol = nullptr;
    widgets::Memo* m_desResol = nullptr;
    widgets::TextEdit* m_usuResol = nullptr;
    widgets::TextEdit* m_fechaResol = nullptr;
    widgets::TextEdit* m_horaResol = nullptr;
    bool m_puedeReclamar = false;
    std::optional<int> m_icono;
};
