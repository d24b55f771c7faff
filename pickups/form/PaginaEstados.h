#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"

class QObject;
class RejillasFormulario;

namespace recogidas {

// "&Estados": the pickup's states (dsRecEstados), latest first and equal times by I_ID, the
// creator column drawn with its picture. "Nuevo" (and the keypad's + on the grid) records a state
// type picked from the pickups' active types, with the charge data of a web-scheduled pickup for
// the finishing states and the question when the type resolves open incidents of types resolved
// automatically; "Refrescar" fetches the states again.
class PaginaEstados : public PaginaFormularioRecogida {
    Q_OBJECT

public:
    static constexpr auto Nombre = u"tsEstados";
    static constexpr auto Titulo = u"pbxEstados";
    static constexpr auto Rejilla = u"grdRecEstados";
    static constexpr auto Barra = u"tbarEstados";
    static constexpr auto Nuevo = u"tbtnNuevoEstado";
    static constexpr auto Refrescar = u"tbtnRefrescarEstados";
    static constexpr auto Perfil = u"PesRecEstados";
    // The state types' list.
    static constexpr auto Lista = u"TfManConsTipoEstados";

    explicit PaginaEstados(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre = nullptr);

    void Crea(ComandosFormulario& comandos) override;
    void Muestra() override;
    void PasoPerfil(const OpcionPerfil& opcion) override;
    void CompruebaPermisos(bool tienePerfil) override;
    void HabilitaBotones() override;

    // The states fetched again for the shown pickup, then the rule of "Nuevo".
    void RefrescaEstados();
    // "Nuevo": a pickup shown, the form's writing right, an administrator or the pickup's origin
    // branch and, but for an administrator, a last state that is not final.
    void HabilitaNuevoEstado();
    // The pickup's last state (B_ULT) is of a final type; false while the states are closed or empty.
    bool UltimoEstadoFinal() const;

    // The state list's filter: the active types of pickups ("A" or "R").
    static QString FiltroEstados();
    // The states whose type resolves open incidents ask first when one of the pickup's open
    // incidents is of a type resolved automatically; false when the user does not go on.
    bool ConfirmaIncidencias(const QString& estado);

    void tbtnNuevoEstadoClick();

private:
    RejillasFormulario* m_familia = nullptr;
    // The key of the incidents' loader, which fetches the incidents and their actions.
    QObject* m_incidencias = nullptr;
};

} // namespace recogidas
